# The one version number of the suite. The version resources of Option.exe and OSD.exe and the
# installer (its file version, its name and its entry in the installed programs) all take it
# from here: the resource scripts include tavrin_version.h, written below.
set(TAVRIN_VERSION_MAJOR 1)
set(TAVRIN_VERSION_MINOR 0)
set(TAVRIN_VERSION_PATCH 0)
set(TAVRIN_VERSION "${TAVRIN_VERSION_MAJOR}.${TAVRIN_VERSION_MINOR}.${TAVRIN_VERSION_PATCH}")

set(TAVRIN_VERSION_HEADER "${CMAKE_BINARY_DIR}/generated/tavrin_version.h")
file(CONFIGURE OUTPUT "${TAVRIN_VERSION_HEADER}" CONTENT
"#pragma once
// Written by cmake/TavrinVersion.cmake; change the version there.
#define TAVRIN_VERSION_BINARY ${TAVRIN_VERSION_MAJOR}, ${TAVRIN_VERSION_MINOR}, ${TAVRIN_VERSION_PATCH}, 0
// With its terminator spelled out, as the resource scripts write their other values.
#define TAVRIN_VERSION_TEXT \"${TAVRIN_VERSION}.0\\0\"
")

# The resource compiler finds it in every folder; the scripts that include it name it in
# OBJECT_DEPENDS, since windres reports no header dependencies to the build.
add_compile_options("$<$<COMPILE_LANGUAGE:RC>:-I${CMAKE_BINARY_DIR}/generated>")
