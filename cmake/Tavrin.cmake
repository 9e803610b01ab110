# Building blocks for the subsystem folders. Include paths are rooted at the source tree:
# #include "option/settings/settings_block.h".
#
#   tavrin_library(<name> [SOURCES ...] [WIN32_SOURCES ...] [DEPS ...] [WIN32_LIBS ...])
#       A static library. SOURCES are portable and build in both presets; WIN32_SOURCES
#       (files under a win32/ folder) and WIN32_LIBS (system import libraries) only in win32.
#   tavrin_host_test(<name> SOURCES ... [DEPS ...])
#       A GoogleTest program of portable tests, built and run natively (host preset).
#   tavrin_win32_test(<name> SOURCES ... [DEPS ...] [WIN32_LIBS ...] [SERIAL] [TIMEOUT s]
#                     [DPI dpi ...])
#       One Windows test program of an area, one ctest entry, run through Wine (win32 preset).
#       SERIAL: it starts processes or uses the shared display, pointer, named objects or
#       window titles, so it holds the desktop lock and runs alone among such tests.
#       DPI: the program also runs at each of these display scales (96, 120, 144, 192), as the
#       entry <name>_dpi<dpi>, in the scale's own Wine session (prefix, wineserver and display:
#       testing/win32/run_at_scale.sh) with TAVRIN_TEST_DPI set; SERIAL entries hold that
#       session's desktop lock, not the shared one. With 96 in the list there is no entry
#       <name>: the program runs at exactly the scales listed.
#
# In the win32 preset every program, DLL and test lands in ${CMAKE_BINARY_DIR}/bin, so a test
# finds the deliverables (lan.dll, OSD.exe, Option.exe) in its own folder, as a user has them.

if(TAVRIN_WIN32)
  set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
  set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
endif()

function(tavrin_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wconversion
    -Wno-sign-conversion)
endfunction()

function(tavrin_sanitize target)
  if(TAVRIN_SANITIZE AND NOT TAVRIN_WIN32)
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-omit-frame-pointer
      -fno-sanitize-recover=undefined)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
endfunction()

function(tavrin_library name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;WIN32_SOURCES;DEPS;WIN32_LIBS")
  set(sources ${arg_SOURCES})
  if(TAVRIN_WIN32)
    list(APPEND sources ${arg_WIN32_SOURCES})
  endif()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${arg_DEPS})
    if(TAVRIN_WIN32)
      target_link_libraries(${name} PUBLIC ${arg_WIN32_LIBS})
    endif()
    tavrin_warnings(${name})
    tavrin_sanitize(${name})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${arg_DEPS})
  endif()
endfunction()

function(tavrin_host_test name)
  if(TAVRIN_WIN32)
    return()
  endif()
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;DEPS")
  add_executable(${name} ${arg_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${arg_DEPS} GTest::gmock GTest::gtest_main)
  tavrin_warnings(${name})
  tavrin_sanitize(${name})
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR} DISCOVERY_TIMEOUT 30)
endfunction()

function(tavrin_win32_test name)
  if(NOT TAVRIN_WIN32)
    return()
  endif()
  cmake_parse_arguments(PARSE_ARGV 1 arg "SERIAL" "TIMEOUT" "SOURCES;DEPS;WIN32_LIBS;DPI")
  add_executable(${name} ${arg_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${arg_DEPS} ${arg_WIN32_LIBS} GTest::gmock GTest::gtest_main)
  tavrin_warnings(${name})
  if(NOT arg_TIMEOUT)
    set(arg_TIMEOUT 300)
  endif()
  set(entries)
  if(NOT "96" IN_LIST arg_DPI)
    add_test(NAME ${name} COMMAND ${name} WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
    if(arg_SERIAL)
      set_tests_properties(${name} PROPERTIES RESOURCE_LOCK wine_desktop)
    endif()
    list(APPEND entries ${name})
  endif()
  foreach(dpi IN LISTS arg_DPI)
    if(NOT dpi MATCHES "^(96|120|144|192)$")
      message(FATAL_ERROR "tavrin_win32_test(${name}): DPI ${dpi} has no session (96, 120, 144, 192)")
    endif()
    add_test(NAME ${name}_dpi${dpi}
      COMMAND bash ${PROJECT_SOURCE_DIR}/testing/win32/run_at_scale.sh ${dpi} ${CMAKE_BINARY_DIR}/wineprefix
        $<TARGET_FILE:${name}>
      WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
    if(arg_SERIAL)
      # Another display and wineserver: it shares nothing with the tests of the shared desktop.
      set_tests_properties(${name}_dpi${dpi} PROPERTIES RESOURCE_LOCK wine_desktop_dpi${dpi})
    endif()
    list(APPEND entries ${name}_dpi${dpi})
  endforeach()
  set_tests_properties(${entries} PROPERTIES TIMEOUT ${arg_TIMEOUT} LABELS win32)
  # Every entry of the program, for properties set after this call (set_property(TEST ...)).
  set(TAVRIN_TEST_ENTRIES ${entries} PARENT_SCOPE)
endfunction()

#   tavrin_fuzz_target(<name> SOURCES ... [DEPS ...] CORPUS <folder>)
#       A libFuzzer target over a parser of outside input (host preset only). Normally it is
#       built with a replay driver and its seed corpus (CORPUS, beside the sources) runs as one
#       ctest entry, every seed under the sanitizers; with TAVRIN_FUZZ (clang) it is a real
#       fuzzer, which scripts/fuzz runs.
option(TAVRIN_FUZZ "Build the fuzz targets as libFuzzer programs (needs clang)" OFF)

function(tavrin_fuzz_target name)
  if(TAVRIN_WIN32)
    return()
  endif()
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "CORPUS" "SOURCES;DEPS")
  set(corpus ${CMAKE_CURRENT_SOURCE_DIR}/${arg_CORPUS})
  add_executable(${name} ${arg_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${arg_DEPS})
  tavrin_warnings(${name})
  if(TAVRIN_FUZZ)
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
    set_property(GLOBAL APPEND PROPERTY TAVRIN_FUZZ_TARGETS
      "${name} ${CMAKE_CURRENT_BINARY_DIR}/${name} ${corpus}")
  else()
    target_sources(${name} PRIVATE ${PROJECT_SOURCE_DIR}/fuzz/fuzz_replay_main.cpp)
    tavrin_sanitize(${name})
    add_test(NAME ${name}_seeds COMMAND ${name} ${corpus})
    set_tests_properties(${name}_seeds PROPERTIES LABELS fuzz_seeds)
  endif()
endfunction()
