# The Wayland desktops of the big desktop families, each run headless on a
# 1280x1024 virtual output with its XWayland server, for the end-to-end tests
# (sourced by lib.sh):
#   start_compositor mutter   GNOME's compositor
#   start_compositor kwin     KDE's compositor
#   start_compositor sway     a tiling compositor (wlroots)
# Each exports WAYLAND_DISPLAY, XDG_RUNTIME_DIR (a folder of our own), DISPLAY
# (its XWayland, with XAUTHORITY where the compositor sets a cookie) and
# INPUT_DISPLAY, the same X server: input given there with XTEST reaches the
# program's X11 windows straight from XWayland. A compositor that does not
# come up is a failure, with the end of its log. mutter's session bus is kept
# in MUTTER_BUS, sway's control socket in SWAYSOCK.
# stop_compositor ends it and removes the folder (cleanup calls it).

COMPOSITOR_PID="" COMPOSITOR_RUNTIME="" COMPOSITOR_USER=""

# compositor_failed WHAT: fails with the end of the compositor's log.
compositor_failed() {
  local log=$COMPOSITOR_RUNTIME/compositor.log
  fail "$1$( [ -s "$log" ] && printf '\n--- its log:\n%s' "$(tail -n 15 "$log")")"
}

# compositor_runtime: a fresh runtime folder (the compositor's socket, its
# log, the cookie), private as the Wayland libraries want it.
compositor_runtime() {
  COMPOSITOR_RUNTIME=$(mktemp -d)
  chmod 700 "$COMPOSITOR_RUNTIME"
  export XDG_RUNTIME_DIR=$COMPOSITOR_RUNTIME
  export WAYLAND_DISPLAY=wayland-e2e
  unset QT_QPA_PLATFORM DISPLAY XAUTHORITY
  # No session bus of the test's own: the compositor brings one
  # (dbus-run-session), which the program must not autolaunch around.
  export DBUS_SESSION_BUS_ADDRESS="${DBUS_SESSION_BUS_ADDRESS:-unix:path=/nonexistent/vexlo-test-bus}"
  INPUT_X=0 INPUT_Y=0
}

# compositor_ready SECONDS: waits for the Wayland socket and for an X server
# on $DISPLAY that a window manager manages.
compositor_ready() {
  until_ok "$1" test -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" || compositor_failed "no Wayland socket"
  until_ok "$1" sh -c 'xprop -root -notype _NET_SUPPORTING_WM_CHECK | grep -q "window id"' ||
    compositor_failed "XWayland on $DISPLAY has no window manager"
  export INPUT_DISPLAY=$DISPLAY
}

# GNOME: mutter with a virtual monitor, in a session bus of its own. XWayland's
# display is the public one its log names; the cookie is in the runtime folder.
start_mutter() {
  compositor_runtime
  local log=$COMPOSITOR_RUNTIME/compositor.log
  # Its session bus is where its remote-desktop service (virtual input) is.
  dbus-run-session -- sh -c 'echo "$DBUS_SESSION_BUS_ADDRESS" >"$1" && shift && exec "$@"' sh \
    "$COMPOSITOR_RUNTIME/bus" mutter --wayland --headless --virtual-monitor 1280x1024 \
    --wayland-display="$WAYLAND_DISPLAY" >"$log" 2>&1 &
  COMPOSITOR_PID=$!
  until_ok 40 grep -q 'Using public X11 display' "$log" || compositor_failed "mutter started no XWayland"
  DISPLAY=$(sed -n 's/.*Using public X11 display \(:[0-9]*\).*/\1/p' "$log" | tail -n1)
  export DISPLAY
  local cookie
  cookie=$(find "$COMPOSITOR_RUNTIME" -maxdepth 1 -name '.mutter-Xwaylandauth.*' | head -n1)
  [ -n "$cookie" ] && export XAUTHORITY=$cookie
  MUTTER_BUS=$(cat "$COMPOSITOR_RUNTIME/bus")
  compositor_ready 40
}

# KDE: kwin_wayland's virtual backend. The packaged binary carries a file
# capability that a container cannot grant, which stops it at once; a copy
# has none. KWin starts the given command once XWayland is up, with DISPLAY
# and XAUTHORITY set: the command writes them down.
start_kwin() {
  compositor_runtime
  local log=$COMPOSITOR_RUNTIME/compositor.log env=$COMPOSITOR_RUNTIME/x11-env
  cp "$(command -v kwin_wayland)" "$COMPOSITOR_RUNTIME/kwin_wayland"
  dbus-run-session -- "$COMPOSITOR_RUNTIME/kwin_wayland" --virtual --xwayland --width 1280 --height 1024 \
    --socket "$WAYLAND_DISPLAY" --no-lockscreen --no-global-shortcuts --no-kactivities \
    --exit-with-session "sh -c 'printf \"%s %s\\n\" \"\$DISPLAY\" \"\${XAUTHORITY:-}\" >$env.tmp && mv $env.tmp $env && exec sleep infinity'" \
    >"$log" 2>&1 &
  COMPOSITOR_PID=$!
  until_ok 60 test -s "$env" || compositor_failed "kwin_wayland started no XWayland"
  local auth
  read -r DISPLAY auth <"$env"
  export DISPLAY
  [ -n "$auth" ] && export XAUTHORITY=$auth
  compositor_ready 40
}

# sway refuses to run as root: where the tests run as root it runs as the
# unprivileged user "nobody", in a runtime folder and home of its own, and
# lets root's X clients in (xhost) once XWayland is up. Headless, with no
# input devices and software rendering.
start_sway() {
  compositor_runtime
  local log=$COMPOSITOR_RUNTIME/compositor.log env=$COMPOSITOR_RUNTIME/x11-env
  local config=$COMPOSITOR_RUNTIME/config home=$COMPOSITOR_RUNTIME/home
  mkdir -p "$home"
  cat >"$config" <<EOF
xwayland enable
output * mode 1280x1024 position 0 0
exec sh -c 'echo "\$DISPLAY" >$env.tmp && mv $env.tmp $env'
EOF
  local run=()
  if [ "$(id -u)" = 0 ]; then
    COMPOSITOR_USER=nobody
    chown -R nobody "$COMPOSITOR_RUNTIME"
    run=(setpriv --reuid=nobody --regid="$(id -g nobody)" --clear-groups --reset-env --)
  fi
  "${run[@]}" env HOME="$home" XDG_RUNTIME_DIR="$COMPOSITOR_RUNTIME" WAYLAND_DISPLAY= DISPLAY= \
    PATH=/usr/local/bin:/usr/bin:/bin \
    WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
    sway --config "$config" >"$log" 2>&1 &
  COMPOSITOR_PID=$!
  until_ok 40 test -s "$env" || compositor_failed "sway started no XWayland"
  DISPLAY=$(cat "$env")
  export DISPLAY
  # sway names its socket itself (wayland-1 ...).
  local socket
  until_ok 20 sh -c "ls '$COMPOSITOR_RUNTIME' | grep -q '^wayland-[0-9]*$'" || compositor_failed "sway has no socket"
  socket=$(ls "$COMPOSITOR_RUNTIME" | grep '^wayland-[0-9]*$' | head -n1)
  export WAYLAND_DISPLAY=$socket
  export SWAYSOCK
  SWAYSOCK=$(ls "$COMPOSITOR_RUNTIME"/sway-ipc.*.sock 2>/dev/null | head -n1)
  if [ -n "$COMPOSITOR_USER" ]; then
    # XWayland starts with the first client: xhost is that client.
    until_ok 30 setpriv --reuid=nobody --regid="$(id -g nobody)" --clear-groups \
      env DISPLAY="$DISPLAY" HOME="$home" xhost +si:localuser:root || compositor_failed "XWayland did not let root in"
  fi
  compositor_ready 40
}

start_compositor() {
  case "$1" in
    mutter) start_mutter ;;
    kwin) start_kwin ;;
    sway) start_sway ;;
    *) fail "unknown compositor $1" ;;
  esac
}

# stop_compositor: the compositor with its session bus and XWayland, and
# its folder.
stop_compositor() {
  [ -n "$COMPOSITOR_PID" ] || return 0
  # dbus-run-session (or setpriv) is the parent: end its children first.
  pkill -TERM -P "$COMPOSITOR_PID" 2>/dev/null || true
  kill "$COMPOSITOR_PID" 2>/dev/null || true
  wait "$COMPOSITOR_PID" 2>/dev/null || true
  COMPOSITOR_PID=""
  rm -rf "$COMPOSITOR_RUNTIME"
}
