# Runs the host build's skin generator into the win32 program folder; does nothing when the
# staged skin is newer than the generator. Stops with a clear message when there is none.
#   -DGENERATOR=<path> -DSKINS=<folder> -DICONS=<folder> -DSTAMP=<file>
if(NOT EXISTS "${GENERATOR}")
  message(FATAL_ERROR "skin generator not found at ${GENERATOR}: build the host preset first "
    "(cmake --build build/host --target skin_generator) or point TAVRIN_HOST_BUILD_DIR at a "
    "host build")
endif()
if(EXISTS "${STAMP}" AND EXISTS "${SKINS}" AND NOT "${GENERATOR}" IS_NEWER_THAN "${STAMP}")
  return()
endif()
file(REMOVE_RECURSE "${SKINS}" "${ICONS}" "${STAMP}")
execute_process(COMMAND "${GENERATOR}" --skins "${SKINS}" --icons "${ICONS}"
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "skin generator failed (${result})")
endif()
file(TOUCH "${STAMP}")
