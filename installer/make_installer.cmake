# Runs makensis over installer/tavrin.nsi when the installer is older than anything it ships or
# is made from; otherwise does nothing, so that a build without changes costs no compression.
#   -DMAKENSIS=<program> -DNSI=<script> -DBIN=<program folder> -DICON=<icon> -DOUTFILE=<exe>
#   -DVERSION=<x.y.z> -DCOMPRESSOR=lzma|zlib [-DGERMAN_LAN=<dll>]
#   [-DGERMAN_MANUAL=<pdf>]
set(inputs "${NSI}" "${ICON}" "${BIN}/Option.exe" "${BIN}/OSD.exe" "${BIN}/lan.dll"
  "${BIN}/Monitor.exe" "${BIN}/User Manual.pdf")
# The skin set of every display scale; each folder is an input of its own, so that a set the
# build has not staged stops here and not in makensis.
foreach(set skins skins_125 skins_150 skins_200)
  list(APPEND inputs "${BIN}/${set}")
  file(GLOB_RECURSE skin_files "${BIN}/${set}/*")
  list(APPEND inputs ${skin_files})
endforeach()
set(defines "-DVERSION=${VERSION}" "-DVERSION4=${VERSION}.0" "-DBIN=${BIN}" "-DICON=${ICON}"
  "-DOUTFILE=${OUTFILE}" "-DCOMPRESSOR=${COMPRESSOR}")
foreach(optional GERMAN_LAN GERMAN_MANUAL)
  if(${optional})
    list(APPEND inputs "${${optional}}")
    list(APPEND defines "-D${optional}=${${optional}}")
  endif()
endforeach()

set(stale FALSE)
if(NOT EXISTS "${OUTFILE}")
  set(stale TRUE)
endif()
foreach(input IN LISTS inputs)
  if(NOT EXISTS "${input}")
    message(FATAL_ERROR "the installer ships ${input}, which the build has not made")
  endif()
  if("${input}" IS_NEWER_THAN "${OUTFILE}")
    set(stale TRUE)
  endif()
endforeach()
# A build with other options (a language added or dropped) makes it anew too.
set(options_file "${OUTFILE}.options")
string(JOIN "\n" options_text ${defines})
if(EXISTS "${options_file}")
  file(READ "${options_file}" old_options)
  if(NOT old_options STREQUAL options_text)
    set(stale TRUE)
  endif()
else()
  set(stale TRUE)
endif()
if(NOT stale)
  return()
endif()

get_filename_component(out_dir "${OUTFILE}" DIRECTORY)
file(MAKE_DIRECTORY "${out_dir}")
file(REMOVE "${OUTFILE}")
execute_process(COMMAND "${MAKENSIS}" -V2 -WX ${defines} "${NSI}" RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  file(REMOVE "${OUTFILE}")
  message(FATAL_ERROR "makensis failed (${result})")
endif()
file(WRITE "${options_file}" "${options_text}")
