# Converts every screenshot of the Windows tests (BMP) into a PNG beside it, for people to look at.
#   cmake -DFOLDER=<screenshots folder> -P screenshots_png.cmake
file(GLOB shots "${FOLDER}/*.bmp")
foreach(shot IN LISTS shots)
  string(REGEX REPLACE "\\.bmp$" ".png" png "${shot}")
  execute_process(COMMAND convert "${shot}" "${png}" RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "convert failed for ${shot}")
  endif()
endforeach()
