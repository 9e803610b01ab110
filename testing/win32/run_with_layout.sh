#!/usr/bin/env bash
# Runs the keys Windows test program with the X keyboard layout LAYOUT, on a display and in a
# Wine prefix of its own, so that no other test sees that layout. Wine takes its layout from the
# X map, so the map is set before the prefix's first Wine process.
#   run_with_layout.sh LAYOUT PREFIX_DIR TEST_PROGRAM [gtest arguments]
set -uo pipefail
layout=$1 prefix=$2 program=$3
shift 3
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../../scripts/lib/wine-session.sh"
trap wine_session_stop EXIT

wine_session_start "$prefix" "$layout" || { echo "run_with_layout: could not start a Wine session" >&2; exit 1; }

active=$(setxkbmap -display "$DISPLAY" -query | sed -n 's/^layout: *//p')
[ "$active" = "$layout" ] || { echo "run_with_layout: display has layout '$active'" >&2; exit 1; }

# Wine reads the X key map in the process's locale; under UTF-8 it gives the keys that type a
# non-ASCII Latin-1 letter (French e acute, German umlauts) no virtual key at all.
LC_ALL=C TAVRIN_KEYS_LAYOUT=$layout wine "$program" "$@"
