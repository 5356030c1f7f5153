#!/usr/bin/env bash
# The reader as a native Wayland program, in weston: where it runs there and
# what it then does. The protocol between it and the compositor is read from
# its own Wayland debug output (WAYLAND_DEBUG).
#   - With no X server it falls back to Wayland, and with QT_QPA_PLATFORM=
#     wayland the user's choice is taken even though an X server is there.
#   - Its app id is its desktop entry's name.
#   - The maximise button of the title bar the toolkit draws there has no
#     lasting effect: the compositor's maximised state is taken for a moment
#     and left again, and the window is back at its size; the program does
#     not end.
#   wayland_test.sh PROGRAM REPO_ROOT
source "$(dirname "$0")/lib.sh"
app=$1
src=$2
start_weston
work=$(mktemp -d)
trap 'cleanup; rm -rf "$work"' EXIT

# run_wayland LOG [VAR=VALUE...]: the program in the chapters' folder, its
# Wayland protocol in LOG; waits for its window on the compositor.
run_wayland() {
  local log=$1
  shift
  (cd "$src" && exec env "$@" WAYLAND_DEBUG=1 "$app") >/dev/null 2>"$log" &
  APP_PID=$!
  until_ok 20 grep -q 'xdg_toplevel@[0-9]*\.set_app_id' "$log" || fail "no Wayland window ($*)"
  until_ok 10 grep -q 'set_window_geometry' "$log" || fail "the window never took its size ($*)"
}

# No X server: Wayland.
run_wayland "$work/fallback.log" -u DISPLAY
grep -q 'set_app_id("org.vexlo.Manual")' "$work/fallback.log" || fail "app id is not org.vexlo.Manual"
stop_app

# Wayland chosen by the user, with XWayland there too.
run_wayland "$work/chosen.log" QT_QPA_PLATFORM=wayland
log=$work/chosen.log
[ -z "$(xdotool search --name BORQUIMEL 2>/dev/null || true)" ] || fail "the window went to the X server"

# Its window geometry request: "X Y WIDTH HEIGHT" of the last one.
last_geometry() {
  grep -o 'xdg_surface@[0-9]*\.set_window_geometry([^)]*)' "$log" | tail -n1 | sed 's/.*(//; s/[,)]//g'
}
read -r _ _ fw fh < <(last_geometry)
echo "window ${fw}x$fh with its title bar"

# Where the window lies: the pointer, moved to the middle of the output
# (which a window this size placed anywhere on it covers), enters the surface
# at surface coordinates that tell.
input mousemove --sync $((INPUT_X + 640)) $((INPUT_Y + 512))
until_ok 5 grep -q 'wl_pointer@[0-9]*\.enter' "$log" || fail "the pointer never entered the window"
read -r sx sy < <(grep -o 'wl_pointer@[0-9]*\.enter([^)]*)' "$log" | tail -n1 |
  sed 's/.*, *\([0-9.-]*\), *\([0-9.-]*\))/\1 \2/' | awk '{printf "%d %d\n", $1, $2}')
ox=$((640 - sx)) oy=$((512 - sy))
echo "window at $ox,$oy on the output"

# The maximise button: the title bar's buttons stand at its right end,
# close, maximise, minimise, 18 pixels wide, 5 apart, in the 30-pixel bar.
maximise_x=$((ox + fw - 2 * 18 - 3 * 5 + 9)) maximise_y=$((oy + 15))
back_at_size() { [ "$(last_geometry)" = "0 0 $fw $fh" ]; }
configures() { grep -c 'xdg_toplevel@[0-9]*\.configure(' "$log" || true; }
for attempt in 1 2; do
  before=$(configures)
  click_at "$maximise_x" "$maximise_y"
  # The compositor configured the maximised size (larger than the window)...
  until_ok 5 sh -c "grep -o 'xdg_toplevel@[0-9]*\.configure([0-9]*, [0-9]*' '$log' | tail -n +$((before + 1)) |
    sed 's/.*(//' | awk -F', ' '\$1 > $fw { found = 1 } END { exit !found }'" ||
    fail "the maximise button was not pressed (no maximised configure; attempt $attempt)"
  # ...and the window is back at its own size, still running.
  until_ok 5 back_at_size || 
    fail "the window did not come back to ${fw}x$fh after maximise (attempt $attempt)"
  sleep 0.5
  kill -0 "$APP_PID" 2>/dev/null || fail "the program ended after maximise: $(grep -i error "$log" | tail -n2)"
done
grep -q 'Protocol error\|error [0-9]*:' "$log" && fail "protocol error: $(grep -i error "$log" | tail -n2)"
stop_app
echo "1 passed, 0 failed"
