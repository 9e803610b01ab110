#!/usr/bin/env bash
# Runs a Windows test program at the display scale DPI: in that scale's Wine session, the one
# scripts/test started, or one of its own (started and ended here) when none runs, as in a
# ctest run by hand. TAVRIN_TEST_DPI tells the program which scale it should find.
#   run_at_scale.sh DPI BASE_PREFIX TEST_PROGRAM [gtest arguments]
set -uo pipefail
dpi=$1 base=$2 program=$3
shift 3
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../../scripts/lib/wine-session.sh"

prefix=$(wine_scale_prefix "$base" "$dpi")
if ! wine_scale_session_join "$prefix"; then
  trap wine_scale_sessions_stop EXIT
  wine_scale_session_start "$base" "$dpi" || { echo "run_at_scale: could not start a $dpi DPI session" >&2; exit 1; }
  wine_scale_session_join "$prefix" || exit 1
fi
TAVRIN_TEST_DPI=$dpi wine "$program" "$@"
