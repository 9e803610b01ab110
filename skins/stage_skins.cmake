# Runs the host build's skin generator into the win32 program folder; does nothing when the
# staged skin is newer than the generator. Stops with a clear message when there is none.
#   -DGENERATOR=<path> -DSKINS=<folder> -DICONS=<folder> -DSTAMP=<file>
# or, for the plain skin that tests hold the staged one against:
#   -DGENERATOR=<path> -DPLAIN_SKINS=<folder> -DSTAMP=<file>
if(NOT EXISTS "${GENERATOR}")
  message(FATAL_ERROR "skin generator not found at ${GENERATOR}: build the host preset first "
    "(cmake --build build/host --target skin_generator) or point TAVRIN_HOST_BUILD_DIR at a "
    "host build")
endif()
if(DEFINED PLAIN_SKINS)
  set(outputs "${PLAIN_SKINS}")
  set(arguments --plain-skins "${PLAIN_SKINS}")
else()
  set(outputs "${SKINS}" "${ICONS}")
  set(arguments --skins "${SKINS}" --icons "${ICONS}")
endif()
list(GET outputs 0 first)
if(EXISTS "${STAMP}" AND EXISTS "${first}" AND NOT "${GENERATOR}" IS_NEWER_THAN "${STAMP}")
  return()
endif()
file(REMOVE_RECURSE ${outputs} "${STAMP}")
execute_process(COMMAND "${GENERATOR}" ${arguments} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "skin generator failed (${result})")
endif()
file(TOUCH "${STAMP}")
