# Converts the end-to-end tests' BMP screenshots (NAMES, without extension) into PNGs beside
# them, for looking at. Other areas' screenshots in the folder are theirs.
foreach(name IN LISTS NAMES)
  set(shot "${SHOTS}/${name}.bmp")
  set(png "${SHOTS}/${name}.png")
  execute_process(COMMAND convert "${shot}" "${png}" RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "convert failed on ${shot}")
  endif()
endforeach()
