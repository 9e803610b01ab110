# Converts screenshots of the Windows tests (BMP) in FOLDER into PNGs beside them, for people to
# look at: those NAMES lists (without extension), or every one when NAMES is not given. A test
# whose screenshots share the folder with areas still running names its own.
#   cmake -DFOLDER=<screenshots folder> [-DNAMES=a;b] -P screenshots_to_png.cmake
if(DEFINED NAMES)
  set(shots "")
  foreach(name IN LISTS NAMES)
    list(APPEND shots "${FOLDER}/${name}.bmp")
  endforeach()
else()
  file(GLOB shots "${FOLDER}/*.bmp")
endif()
foreach(shot IN LISTS shots)
  string(REGEX REPLACE "\\.bmp$" ".png" png "${shot}")
  execute_process(COMMAND convert "${shot}" "${png}" RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "convert failed for ${shot}")
  endif()
endforeach()
