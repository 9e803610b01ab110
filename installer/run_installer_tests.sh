#!/usr/bin/env bash
# Runs the installer's tests in a Wine prefix made fresh for the run, so that the installer meets
# a machine on which nothing of the suite was ever installed; on the display of the session
# that runs the other Windows tests (DISPLAY).
#   run_installer_tests.sh TESTS.exe PREFIX [gtest arguments]
set -uo pipefail
tests=$1 prefix=$2
shift 2
if [ -z "${DISPLAY:-}" ]; then
  echo "run_installer_tests: no DISPLAY (scripts/test starts one)" >&2
  exit 1
fi

# A server of an earlier, interrupted run of this prefix would keep the old files alive.
if [ -d "$prefix" ]; then WINEPREFIX=$prefix wineserver -k >/dev/null 2>&1 || true; fi
rm -rf "$prefix"
mkdir -p "$prefix"
export WINEPREFIX
WINEPREFIX=$(cd "$prefix" && pwd)
export WINEARCH=win32 WINEDEBUG=-all LC_ALL=C.UTF-8
# No Mono or Gecko prompts; and no menu entries on this machine's own desktop for the
# shortcuts the installer makes.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"

stop() { wineserver -k >/dev/null 2>&1 || true; wineserver -w >/dev/null 2>&1 || true; }
trap stop EXIT

wineboot --init >/dev/null 2>&1 || true
wineserver -w
wineserver -p
# As the session's prefix: a crash fails instead of waiting on a dialog, and windows are
# unmanaged, since no window manager runs on the display.
wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1
wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null 2>&1
wine reg add 'HKCU\Software\Wine\X11 Driver' /v Decorated /t REG_SZ /d N /f >/dev/null 2>&1

wine "$tests" "$@"
