#!/usr/bin/env bash
# Runs the keys Windows test program with the X keyboard layout LAYOUT, on a display and in a
# Wine prefix of its own, so that no other test sees that layout. Wine takes its layout from the
# X map, so the map is set before the prefix's first Wine process.
#   run_with_layout.sh LAYOUT PREFIX_DIR TEST_PROGRAM [gtest arguments]
set -uo pipefail
layout=$1 prefix=$2 program=$3
shift 3
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../../../scripts/lib/wine-session.sh"
trap wine_session_stop EXIT

# Another session may take the same free display between our check and our server's start;
# then the display's lock names someone else's server, and we try again on another.
owns_display() {
  local lock="/tmp/.X${DISPLAY#:}-lock"
  [ -f "$lock" ] && [ "$(tr -d ' \n' <"$lock")" = "$_wine_session_xvfb_pid" ]
}

started=0
for attempt in 1 2 3; do
  if wine_session_start "$prefix" "$layout" && owns_display; then started=1; break; fi
  echo "run_with_layout: session attempt $attempt failed" >&2
  wine_session_stop
  sleep 1
done
[ "$started" -eq 1 ] || { echo "run_with_layout: could not start a Wine session" >&2; exit 1; }

active=$(setxkbmap -display "$DISPLAY" -query | sed -n 's/^layout: *//p')
[ "$active" = "$layout" ] || { echo "run_with_layout: display has layout '$active'" >&2; exit 1; }

# Wine reads the X key map in the process's locale; under UTF-8 it gives the keys that type a
# non-ASCII Latin-1 letter (French e acute, German umlauts) no virtual key at all.
LC_ALL=C TAVRIN_KEYS_LAYOUT=$layout wine "$program" "$@"
