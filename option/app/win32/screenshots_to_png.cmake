# Converts the end-to-end tests' BMP screenshots into PNGs beside them, for looking at.
file(GLOB shots "${SHOTS}/*.bmp")
foreach(shot IN LISTS shots)
  string(REGEX REPLACE "\\.bmp$" ".png" png "${shot}")
  execute_process(COMMAND convert "${shot}" "${png}" RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "convert failed on ${shot}")
  endif()
endforeach()
