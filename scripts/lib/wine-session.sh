# Sourced by the scripts: a private Xvfb display and a persistent wineserver on a WINEPREFIX.
#   wine_session_start PREFIX_DIR [XKB_LAYOUT]   exports DISPLAY, WINEPREFIX and Wine's settings
#   wine_session_stop                             ends the wineserver and the Xvfb it started
# The layout, when given, is set on the display before the prefix's first Wine process starts,
# because Wine takes its keyboard layout from the X map at that moment.

_wine_session_xvfb_pid=""

# Xvfb picks a free display itself (-displayfd) and writes its number once it listens: lock
# files in /tmp cannot see an X server of another mount namespace that shares the abstract
# sockets, so choosing a number here could pick a taken one again and again.
_wine_session_xvfb() {
  local fifo n=""
  fifo=$(mktemp -u "${TMPDIR:-/tmp}/wine-session-displayfd.XXXXXX")
  mkfifo "$fifo" || return 1
  Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp -noreset 3>"$fifo" >/dev/null 2>&1 &
  _wine_session_xvfb_pid=$!
  # The read ends at the number's line, or at end of file when Xvfb dies without one.
  read -r -t 30 n <"$fifo" || true
  rm -f "$fifo"
  if [ -z "$n" ] || ! kill -0 "$_wine_session_xvfb_pid" 2>/dev/null; then
    kill "$_wine_session_xvfb_pid" >/dev/null 2>&1 || true
    wait "$_wine_session_xvfb_pid" 2>/dev/null || true
    _wine_session_xvfb_pid=""
    return 1
  fi
  export DISPLAY=":$n"
}

wine_session_start() {
  local prefix=$1 layout=${2:-}
  local attempt
  for attempt in 1 2 3; do
    if _wine_session_xvfb && xdpyinfo -display "$DISPLAY" >/dev/null 2>&1; then break; fi
    if [ -n "$_wine_session_xvfb_pid" ]; then
      kill "$_wine_session_xvfb_pid" >/dev/null 2>&1 || true
      wait "$_wine_session_xvfb_pid" 2>/dev/null || true
      _wine_session_xvfb_pid=""
    fi
  done
  [ -n "$_wine_session_xvfb_pid" ] || { echo "wine-session: could not start an X display" >&2; return 1; }
  if [ -n "$layout" ]; then
    setxkbmap -display "$DISPLAY" "$layout" || { echo "wine-session: setxkbmap $layout failed" >&2; return 1; }
  fi

  mkdir -p "$prefix"
  export WINEPREFIX
  WINEPREFIX=$(cd "$prefix" && pwd)
  export WINEARCH=win32
  export WINEDEBUG=${WINEDEBUG:--all}
  export WINEDLLOVERRIDES="mscoree,mshtml="
  export LC_ALL=C.UTF-8

  if [ ! -f "$WINEPREFIX/.tavrin-ready" ]; then
    wineboot --init >/dev/null 2>&1 || true
    wineserver -w
    # A crash fails the test instead of waiting on a dialog; without a window manager Wine's
    # windows must be unmanaged, or every hide and destroy waits 2 s for one.
    wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1
    wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null 2>&1
    wine reg add 'HKCU\Software\Wine\X11 Driver' /v Decorated /t REG_SZ /d N /f >/dev/null 2>&1
    wineserver -w
    touch "$WINEPREFIX/.tavrin-ready"
  fi
  wineserver -p
  # The persistent server is up once a trivial program runs through it.
  wine cmd /c exit >/dev/null 2>&1 || true
}

wine_session_stop() {
  if [ -n "${WINEPREFIX:-}" ]; then
    wineserver -k >/dev/null 2>&1 || true
    wineserver -w >/dev/null 2>&1 || true
  fi
  if [ -n "$_wine_session_xvfb_pid" ]; then
    kill "$_wine_session_xvfb_pid" >/dev/null 2>&1 || true
    wait "$_wine_session_xvfb_pid" 2>/dev/null || true
    _wine_session_xvfb_pid=""
  fi
}
