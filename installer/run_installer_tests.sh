#!/usr/bin/env bash
# The installer's tests run in a Wine prefix made fresh for the run, so that the installer meets
# a machine on which nothing of the suite was ever installed.
#   run_installer_tests.sh prepare PREFIX             makes the prefix anew (no display needed)
#   run_installer_tests.sh run PREFIX TESTS.exe [...] runs the tests in it, on the display of the
#                                                     session that runs the other Windows tests
set -uo pipefail
mode=$1 prefix=$2
shift 2

export WINEARCH=win32 WINEDEBUG=-all LC_ALL=C.UTF-8
# No Mono or Gecko prompts; and no menu entries on this machine's own desktop for the
# shortcuts the installer makes.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
stop() { wineserver -k >/dev/null 2>&1 || true; wineserver -w >/dev/null 2>&1 || true; }

case "$mode" in
prepare)
  # A server of an earlier, interrupted run would keep the old prefix alive.
  if [ -d "$prefix" ]; then WINEPREFIX=$prefix stop; fi
  rm -rf "$prefix"
  mkdir -p "$prefix"
  export WINEPREFIX
  WINEPREFIX=$(cd "$prefix" && pwd)
  trap stop EXIT
  wineboot --init >/dev/null 2>&1 || true
  wineserver -w
  wineserver -p
  # As the session's prefix: a crash fails instead of waiting on a dialog, and windows are
  # unmanaged, since no window manager runs on the display.
  wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1 &&
  wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null 2>&1 &&
  wine reg add 'HKCU\Software\Wine\X11 Driver' /v Decorated /t REG_SZ /d N /f >/dev/null 2>&1 &&
  touch "$WINEPREFIX/.installer-tests-ready"
  ;;
run)
  tests=$1
  shift
  if [ -z "${DISPLAY:-}" ]; then
    echo "run_installer_tests: no DISPLAY (scripts/test starts one)" >&2
    exit 1
  fi
  if [ ! -f "$prefix/.installer-tests-ready" ]; then
    echo "run_installer_tests: $prefix was not prepared" >&2
    exit 1
  fi
  export WINEPREFIX
  WINEPREFIX=$(cd "$prefix" && pwd)
  trap stop EXIT
  wineserver -p
  wine "$tests" "$@"
  ;;
*)
  echo "run_installer_tests: prepare or run" >&2
  exit 2
  ;;
esac
