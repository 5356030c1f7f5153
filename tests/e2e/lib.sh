# Helpers for end-to-end tests: an X server of our own, bare, under a window
# manager or inside a Wayland compositor; the program started in a given
# folder. Clicks and keys given as a person gives them (held for about
# 100 ms) at window coordinates, windows found and measured and the clipboard
# read back come from tests/support/x11.sh.
#
# Desktops:
#   start_xvfb [WxHxDEPTH]   a bare Xvfb; with VEXLO_E2E_DESKTOP=openbox the
#                            window manager runs on it too, so a test written
#                            for the bare server runs on a desktop unchanged
#   start_wm openbox         a window manager on the X server started above
#   start_weston [WxH]       weston with XWayland, nested in an Xvfb of our own
#   start_desktop            the desktop VEXLO_E2E_DESKTOP names: bare (the
#                            default), openbox, weston, or mutter, kwin or
#                            sway (compositors.sh)
# The program's X11 windows live on $DISPLAY. Input is given on
# $INPUT_DISPLAY: the same server, or, under weston, the Xvfb that weston
# draws into, from where it reaches the program through the compositor.
set -euo pipefail

fail() { echo "FAIL: $*" >&2; exit 1; }

E2E_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$E2E_DIR/../support/openbox.sh"
source "$E2E_DIR/../support/x11.sh"
source "$E2E_DIR/../support/layout.sh"
source "$E2E_DIR/../support/colour_scheme.sh"
source "$E2E_DIR/compositors.sh"

# The X server itself, with nothing on it, and the environment the program
# gets there.
start_bare_x() {
  start_x_server "$@" || fail "Xvfb did not start"
  unset QT_QPA_PLATFORM WAYLAND_DISPLAY
  # No session bus unless a test brings its own: otherwise the program's
  # toolkit would autolaunch a bus daemon that outlives the test.
  export DBUS_SESSION_BUS_ADDRESS="${DBUS_SESSION_BUS_ADDRESS:-unix:path=/nonexistent/vexlo-test-bus}"
}

# start_xvfb [WxHxDEPTH]: an X server of our own (default 1280x1024x24), with
# openbox on it when VEXLO_E2E_DESKTOP=openbox.
start_xvfb() {
  start_bare_x "$@"
  case "${VEXLO_E2E_DESKTOP:-bare}" in
    bare) ;;
    openbox) start_wm openbox ;;
    *) fail "this test runs on an X server, bare or with openbox, not on ${VEXLO_E2E_DESKTOP}" ;;
  esac
}

# start_wm openbox: the window manager on $DISPLAY, with the system's own
# settings, as a user has it; returns once it manages windows.
start_wm() {
  [ "$1" = openbox ] || fail "unknown window manager $1"
  WM_LOG=$(mktemp)
  start_openbox 20 "$WM_LOG" || fail "openbox did not start"
}

# start_weston [WxH]: a Wayland desktop: weston (default 1280x1024) drawing
# into an Xvfb of our own, with its XWayland server. Exports WAYLAND_DISPLAY,
# DISPLAY (XWayland, started by weston when the first X11 program connects),
# INPUT_DISPLAY (the Xvfb) and a runtime folder of our own.
start_weston() {
  local size=${1:-1280x1024} log
  local width=${size%x*} height=${size#*x}
  # The Xvfb is a little larger than weston's output, so that the pointer
  # can leave the output and come in again (below).
  start_bare_x "$((width + 40))x$((height + 40))x24"
  WESTON_RUNTIME=$(mktemp -d)
  chmod 700 "$WESTON_RUNTIME"
  export XDG_RUNTIME_DIR=$WESTON_RUNTIME
  log=$WESTON_RUNTIME/weston.log
  weston --backend=x11-backend.so --use-pixman --xwayland --no-config --idle-time=0 \
    --width="$width" --height="$height" --socket=wayland-e2e --log="$log" >/dev/null 2>&1 &
  WESTON_PID=$!
  until_ok 30 grep -q 'xserver listening on display' "$log" || fail "weston or its XWayland did not start"
  until_ok 10 test -S "$WESTON_RUNTIME/wayland-e2e" || fail "weston has no socket"
  export WAYLAND_DISPLAY=wayland-e2e
  export DISPLAY
  DISPLAY=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$log" | tail -n1)
  # Where weston's output window lies on the Xvfb (its absolute position is
  # the last field of its line in the window tree).
  local output
  until_ok 20 weston_output_window || fail "no weston output window"
  output=$(weston_output_window)
  read -r INPUT_X INPUT_Y < <(sed 's/^+\(-\{0,1\}[0-9]*\)+\(-\{0,1\}[0-9]*\)$/\1 \2/' <<<"${output##* }")
  # weston follows the pointer from where it last entered the output: one
  # that was inside from the start leaves weston's pointer in the top-left
  # corner (on the panel's terminal launcher) whatever the motions. A hand
  # that comes in from outside is where the X server says it is.
  input mousemove --sync $((INPUT_X + width + 20)) $((INPUT_Y + height + 20))
  input mousemove --sync $((INPUT_X + width / 2)) $((INPUT_Y + height / 2))
}
weston_output_window() {
  DISPLAY=$INPUT_DISPLAY xwininfo -root -tree | grep '"Weston Compositor' | head -n1 | grep .
}

# start_desktop: the desktop VEXLO_E2E_DESKTOP names.
start_desktop() {
  case "${VEXLO_E2E_DESKTOP:-bare}" in
    weston) start_weston ;;
    mutter | kwin | sway) start_compositor "$VEXLO_E2E_DESKTOP" ;;
    *) start_xvfb ;;
  esac
}

# start_app BINARY FOLDER: runs the program in FOLDER, waits for its window;
# sets WIN, its client area's screen position WX, WY and size WIDTH, HEIGHT.
# With APP_LOG=FILE the program's error output is kept there.
start_app() {
  local log=${APP_LOG:-$(mktemp)}
  (cd "$2" && exec "$1") >/dev/null 2>"$log" &
  APP_PID=$!
  local started=$SECONDS
  WIN=$(find_window "BORQUIMEL" 20) && [ -n "$WIN" ] || {
    local state="still running"
    kill -0 "$APP_PID" 2>/dev/null || { wait "$APP_PID" && state="ended" || state="ended with status $?"; }
    fail "no window after $((SECONDS - started)) s; the program $state; its error output: $(tail -n 20 "$log")"
  }
  [ -n "${APP_LOG:-}" ] || rm -f "$log"
  # A window manager frames the window after it appears, and the program
  # then puts it in place: wait until it stands still.
  local was=""
  for _ in $(seq 30); do
    sleep 0.15
    read -r WX WY WIDTH HEIGHT < <(window_geometry "$WIN")
    [ "$WX $WY" = "$was" ] && break
    was="$WX $WY"
  done
  sleep 0.2
}

stop_app() {
  [ -n "${APP_PID:-}" ] || return 0
  end_process "$APP_PID" 10 "the reader" || fail "the reader did not end within 10 s of SIGTERM"
}

cleanup() {
  [ -n "${APP_PID:-}" ] && kill "$APP_PID" 2>/dev/null || true
  stop_compositor
  if [ -n "${WESTON_PID:-}" ]; then
    kill "$WESTON_PID" 2>/dev/null || true
    wait "$WESTON_PID" 2>/dev/null || true
    rm -rf "$WESTON_RUNTIME"
  fi
  [ -n "${WM_PID:-}" ] && kill "$WM_PID" 2>/dev/null || true
  [ -n "${WM_LOG:-}" ] && rm -f "$WM_LOG"
  [ -n "${XVFB_PID:-}" ] && kill "$XVFB_PID" 2>/dev/null || true
}
trap cleanup EXIT

# The text view's whole text, as the clipboard gets it (Ctrl+A, Ctrl+C).
view_text() {
  click 400 300
  press ctrl+a ctrl+c
  sleep 0.3
  clipboard
}
