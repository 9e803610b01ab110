# Runs the host build's skin generator: the skin sets of every display scale into a program
# folder (its skins, skins_125, skins_150 and skins_200 folders) and the icons; or the plain skin.
# Does nothing when the stamp is newer than the generator and every folder it makes is there.
# Stops with a clear message when there is no generator.
#   -DGENERATOR=<path> -DSKIN_SETS=<program folder> -DICONS=<folder> -DSTAMP=<file>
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
  # The folders of common/display_scale.h's SkinSetFolderName.
  set(outputs "${SKIN_SETS}/skins" "${SKIN_SETS}/skins_125" "${SKIN_SETS}/skins_150"
    "${SKIN_SETS}/skins_200" "${ICONS}")
  set(arguments --skin-sets "${SKIN_SETS}" --icons "${ICONS}")
endif()
set(complete TRUE)
foreach(output IN LISTS outputs)
  if(NOT EXISTS "${output}")
    set(complete FALSE)
  endif()
endforeach()
if(complete AND EXISTS "${STAMP}" AND NOT "${GENERATOR}" IS_NEWER_THAN "${STAMP}")
  return()
endif()
file(REMOVE_RECURSE ${outputs} "${STAMP}")
execute_process(COMMAND "${GENERATOR}" ${arguments} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "skin generator failed (${result})")
endif()
file(TOUCH "${STAMP}")
