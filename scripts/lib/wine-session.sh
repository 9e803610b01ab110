# Sourced by the scripts: a private Xvfb display and a persistent wineserver on a WINEPREFIX.
#   wine_session_start PREFIX_DIR [XKB_LAYOUT]   exports DISPLAY, WINEPREFIX and Wine's settings
#   wine_session_stop                             ends the wineserver and the Xvfb it started
# The layout, when given, is set on the display before the prefix's first Wine process starts,
# because Wine takes its keyboard layout from the X map at that moment.
#
# Display scales: beside the session above, one session per scale, each with a prefix of its
# own (a copy of the session's initialised prefix with the scale's LogPixels), its own
# wineserver and its own display, as large as the 1280x800 screen scaled.
#   wine_scale_session_start BASE_PREFIX DPI     after BASE_PREFIX is initialised; exports nothing
#   wine_scale_session_join PREFIX_DIR          exports the running scale session's DISPLAY,
#                                               WINEPREFIX and Wine's settings; false when none runs
#   wine_scale_sessions_stop                    ends every scale session this shell started
#   wine_scale_prefix BASE_PREFIX DPI           the scale's prefix folder
#
# TAVRIN_DESKTOP_KEEPER, when it names the built desktop_keeper.exe, is started in every session
# before its first test: the desktop's process then belongs to the session, not to the first test
# that makes a window (whose output it would hold open until the desktop ends).

_wine_session_xvfb_pid=""

# Xvfb picks a free display itself (-displayfd) and writes its number once it listens: lock
# files in /tmp cannot see an X server of another mount namespace that shares the abstract
# sockets, so choosing a number here could pick a taken one again and again.
# Sets _wine_session_new_pid and _wine_session_new_display (":N").
_wine_session_xvfb() {
  local geometry=$1 fifo n=""
  _wine_session_new_pid="" _wine_session_new_display=""
  fifo=$(mktemp -u "${TMPDIR:-/tmp}/wine-session-displayfd.XXXXXX")
  mkfifo "$fifo" || return 1
  Xvfb -displayfd 3 -screen 0 "$geometry" -nolisten tcp -noreset 3>"$fifo" >/dev/null 2>&1 &
  _wine_session_new_pid=$!
  # The read ends at the number's line, or at end of file when Xvfb dies without one.
  read -r -t 30 n <"$fifo" || true
  rm -f "$fifo"
  if [ -z "$n" ] || ! kill -0 "$_wine_session_new_pid" 2>/dev/null; then
    _wine_session_kill "$_wine_session_new_pid"
    _wine_session_new_pid=""
    return 1
  fi
  _wine_session_new_display=":$n"
}

_wine_session_kill() {
  [ -n "$1" ] || return 0
  kill "$1" >/dev/null 2>&1 || true
  wait "$1" 2>/dev/null || true
}

# A display that answers, in up to three attempts: sets the same variables as _wine_session_xvfb.
_wine_session_display() {
  local geometry=$1 attempt
  for attempt in 1 2 3; do
    if _wine_session_xvfb "$geometry" && xdpyinfo -display "$_wine_session_new_display" >/dev/null 2>&1; then
      return 0
    fi
    _wine_session_kill "$_wine_session_new_pid"
    _wine_session_new_pid=""
  done
  echo "wine-session: could not start an X display" >&2
  return 1
}

wine_session_start() {
  local prefix=$1 layout=${2:-}
  _wine_session_display 1280x800x24 || return 1
  _wine_session_xvfb_pid=$_wine_session_new_pid
  export DISPLAY=$_wine_session_new_display
  if [ -n "$layout" ]; then
    setxkbmap -display "$DISPLAY" "$layout" || { echo "wine-session: setxkbmap $layout failed" >&2; return 1; }
  fi

  mkdir -p "$prefix"
  export WINEPREFIX
  WINEPREFIX=$(cd "$prefix" && pwd)
  _wine_session_settings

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
  _wine_session_keep_desktop
}

# In the session that WINEPREFIX names: the desktop keeper started, and up.
_wine_session_keep_desktop() {
  local keeper=${TAVRIN_DESKTOP_KEEPER:-} ready="$WINEPREFIX/drive_c/tavrin-desktop-ready" waited
  [ -n "$keeper" ] && [ -f "$keeper" ] || return 0
  rm -f "$ready"
  wine "$keeper" 'C:\tavrin-desktop-ready' </dev/null >/dev/null 2>&1 &
  for waited in $(seq 1 300); do
    [ -f "$ready" ] && return 0
    sleep 0.1
  done
  echo "wine-session: the desktop keeper of $WINEPREFIX did not start" >&2
  return 1
}

_wine_session_settings() {
  export WINEARCH=win32
  export WINEDEBUG=${WINEDEBUG:--all}
  export WINEDLLOVERRIDES="mscoree,mshtml="
  export LC_ALL=C.UTF-8
}

wine_session_stop() {
  if [ -n "${WINEPREFIX:-}" ]; then
    wineserver -k >/dev/null 2>&1 || true
    wineserver -w >/dev/null 2>&1 || true
  fi
  _wine_session_kill "$_wine_session_xvfb_pid"
  _wine_session_xvfb_pid=""
}

wine_scale_prefix() { echo "${1%/}-dpi$2"; }

_wine_scale_sessions=()  # "PREFIX XVFB_PID" of each scale session this shell started

wine_scale_session_start() {
  local base dpi=$2 prefix
  base=$(cd "$1" && pwd) || return 1
  prefix=$(wine_scale_prefix "$base" "$dpi")
  [ -f "$base/.tavrin-ready" ] || { echo "wine-session: $base is not initialised (wine_session_start it once)" >&2; return 1; }
  if [ ! -f "$prefix/.tavrin-ready" ] || [ "$base/.tavrin-ready" -nt "$prefix/.tavrin-ready" ]; then
    # The prefix's Windows folder (nearly all of its 600 MB) is only read at run time, so the
    # copy links its files; what Wine writes (the registry, the user's folders) is copied.
    rm -rf "$prefix" "$prefix.partial"
    mkdir -p "$prefix.partial/drive_c" || return 1
    (cd "$base" && find . -mindepth 1 -maxdepth 1 ! -name drive_c ! -name wineserver ! -name .tavrin-session \
       -exec cp -a {} "$prefix.partial/" \;) || return 1
    (cd "$base/drive_c" && find . -mindepth 1 -maxdepth 1 ! -name windows -exec cp -a {} "$prefix.partial/drive_c/" \;) \
      || return 1
    cp -al "$base/drive_c/windows" "$prefix.partial/drive_c/windows" || return 1
    # Read by the wineserver when it loads the registry: the value of a later section wins.
    printf '\n[Control Panel\\\\Desktop] %s\n"LogPixels"=dword:%08x\n' "$(date +%s)" "$dpi" \
      >>"$prefix.partial/user.reg" || return 1
    rm -f "$prefix.partial/.tavrin-ready"
    mv "$prefix.partial" "$prefix" && touch "$prefix/.tavrin-ready" || return 1
  fi
  _wine_session_display "$((1280 * dpi / 96))x$((800 * dpi / 96))x24" || return 1
  if ! (export WINEPREFIX=$prefix DISPLAY=$_wine_session_new_display; _wine_session_settings
        wineserver -p && { wine cmd /c exit >/dev/null 2>&1 || true; } && _wine_session_keep_desktop); then
    _wine_session_kill "$_wine_session_new_pid"
    echo "wine-session: the wineserver of $prefix did not start" >&2
    return 1
  fi
  _wine_scale_sessions+=("$prefix $_wine_session_new_pid")
  printf 'DISPLAY=%s\nXVFB=%s\n' "$_wine_session_new_display" "$_wine_session_new_pid" >"$prefix/.tavrin-session"
}

wine_scale_session_join() {
  local prefix=$1 display pid
  [ -f "$prefix/.tavrin-session" ] || return 1
  display=$(sed -n 's/^DISPLAY=//p' "$prefix/.tavrin-session")
  pid=$(sed -n 's/^XVFB=//p' "$prefix/.tavrin-session")
  # A record left by a run that was killed may name a display number taken again since.
  [ -n "$pid" ] && grep -qa '^Xvfb' "/proc/$pid/cmdline" 2>/dev/null || return 1
  [ -n "$display" ] && xdpyinfo -display "$display" >/dev/null 2>&1 || return 1
  export DISPLAY=$display
  export WINEPREFIX
  WINEPREFIX=$(cd "$prefix" && pwd)
  _wine_session_settings
}

wine_scale_sessions_stop() {
  local entry prefix pid
  for entry in "${_wine_scale_sessions[@]}"; do
    prefix=${entry% *} pid=${entry##* }
    rm -f "$prefix/.tavrin-session"
    (export WINEPREFIX=$prefix; wineserver -k >/dev/null 2>&1 || true; wineserver -w >/dev/null 2>&1 || true)
    _wine_session_kill "$pid"
  done
  _wine_scale_sessions=()
}
