# Converts the Windows tests' screenshots (FOLDER/*.bmp) into PNG copies beside them, for people
# to look at: every BMP without a PNG, or with one older than itself.
#   cmake -DFOLDER=<screenshots folder>[|<another folder>...] -P screenshots_to_png.cmake
# A copy is written under another name first, so a conversion cut short leaves no PNG that would
# pass for a finished one.
if(NOT FOLDER)
  message(FATAL_ERROR "FOLDER: the screenshots folder")
endif()
string(REPLACE "|" ";" folders "${FOLDER}")
set(shots)
foreach(folder IN LISTS folders)
  file(GLOB in_folder "${folder}/*.bmp")
  list(APPEND shots ${in_folder})
endforeach()
foreach(shot IN LISTS shots)
  string(REGEX REPLACE "\\.bmp$" ".png" png "${shot}")
  if(NOT "${shot}" IS_NEWER_THAN "${png}")
    continue()
  endif()
  set(partial "${png}.partial")
  execute_process(COMMAND convert "${shot}" "PNG:${partial}" RESULT_VARIABLE failed)
  if(failed)
    file(REMOVE "${partial}")
    message(FATAL_ERROR "convert failed on ${shot}")
  endif()
  file(RENAME "${partial}" "${png}")
endforeach()
