# Helpers for end-to-end tests: an Xvfb of our own, the program started in a
# given folder, clicks at window coordinates and the clipboard read back.
set -euo pipefail

fail() { echo "FAIL: $*" >&2; exit 1; }

# start_xvfb [WxHxDEPTH]: an X server of our own (default 1280x1024x24).
start_xvfb() {
  local fdfile
  fdfile=$(mktemp)
  Xvfb -displayfd 3 -screen 0 "${1:-1280x1024x24}" -nolisten tcp 3>"$fdfile" 2>/dev/null &
  XVFB_PID=$!
  for _ in $(seq 100); do [ -s "$fdfile" ] && break; sleep 0.1; done
  export DISPLAY=":$(head -n1 "$fdfile")"
  rm -f "$fdfile"
  [ "$DISPLAY" != ":" ] || fail "Xvfb did not start"
  unset QT_QPA_PLATFORM
  # No session bus unless a test brings its own: otherwise the program's
  # toolkit would autolaunch a bus daemon that outlives the test.
  export DBUS_SESSION_BUS_ADDRESS="${DBUS_SESSION_BUS_ADDRESS:-unix:path=/nonexistent/vexlo-test-bus}"
}

# start_app BINARY FOLDER: runs the program in FOLDER, waits for its window.
start_app() {
  (cd "$2" && exec "$1") >/dev/null 2>&1 &
  APP_PID=$!
  WIN=$(timeout 20 xdotool search --sync --onlyvisible --name "BORQUIMEL" | head -n1) || fail "no window"
  eval "$(xdotool getwindowgeometry --shell "$WIN")"
  WX=$X; WY=$Y
  sleep 0.3
}

stop_app() { kill "$APP_PID" 2>/dev/null || true; wait "$APP_PID" 2>/dev/null || true; }

cleanup() {
  [ -n "${APP_PID:-}" ] && kill "$APP_PID" 2>/dev/null || true
  [ -n "${XVFB_PID:-}" ] && kill "$XVFB_PID" 2>/dev/null || true
}
trap cleanup EXIT

# click X Y: a left click at window client coordinates.
click() {
  xdotool mousemove --sync $((WX + $1)) $((WY + $2)) click 1
  sleep 0.2
}

# The text view's whole text, as the clipboard gets it (Ctrl+A, Ctrl+C).
view_text() {
  click 400 300
  xdotool key --clearmodifiers ctrl+a ctrl+c
  sleep 0.3
  xclip -o -selection clipboard
}

# A chapter file as the view shows it: Windows-1251 decoded, one "\n" per line break.
chapter_text() {
  python3 - "$1" <<'PY'
import sys, re
raw = open(sys.argv[1], 'rb').read().split(b'\0')[0]
text = raw.decode('cp1251', errors='replace')
sys.stdout.write(re.sub(r'\r\n|\r|\n', '\n', text))
PY
}

# start_wm openbox: the window manager on $DISPLAY, with the system's own
# settings, as a user has it; returns once it manages windows. It ends with
# the X server.
start_wm() {
  [ "$1" = openbox ] || fail "unknown window manager $1"
  openbox --sm-disable >/dev/null 2>&1 &
  WM_PID=$!
  for _ in $(seq 200); do wm_running && return 0; sleep 0.1; done
  fail "openbox did not start"
}
wm_running() { xprop -root -notype _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
