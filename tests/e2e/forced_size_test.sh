#!/usr/bin/env bash
# The reader's window forced to another size than its fixed one, as a tiling
# desktop does: on the bare X server, where nothing stops xdotool windowsize,
# or in sway (VEXLO_E2E_DESKTOP=sway), where swaymsg resizes it. The controls
# keep their places and the rest of the client area shows the window's
# colour, past the background picture. forced_size_check.py reads the
# screenshots; they are kept only when a check fails.
#   forced_size_test.sh PROGRAM REPO_ROOT
source "$(dirname "$0")/lib.sh"
app=$1
src=$2
here=$(cd "$(dirname "$0")" && pwd)
shots=$(mktemp -d)
desktop=${VEXLO_E2E_DESKTOP:-bare}
start_desktop

start_app "$app" "$src"
input mousemove --sync 5 5  # away from the window: no hover look in the shots
sleep 0.5                   # the about page is written on the timer's first tick
import -window "$WIN" "$shots/before.png" || fail "no screenshot"

# Larger, as a tiling desktop makes it (sway counts its border in).
if [ "$desktop" = sway ]; then
  swaymsg "[class=\"vexlo-manual\"] resize set 900 700" >/dev/null || fail "swaymsg refused the resize"
else
  xdotool windowsize "$WIN" 900 700
fi
until_ok 10 sh -c "xwininfo -id $WIN | grep -q 'Width: [89][0-9][0-9]'" || fail "the window was not resized"
sleep 0.5
read -r _ _ width height < <(window_geometry "$WIN")
[ "$desktop" = sway ] || [ "${width}x$height" = 900x700 ] || fail "the window is ${width}x$height, not 900x700"
echo "window forced to ${width}x$height on $desktop"
sleep 0.5
import -window "$WIN" "$shots/after.png" || fail "no screenshot"
python3 "$here/forced_size_check.py" "$shots/before.png" "$shots/after.png" "$src/resources/background.jpg" "$width" "$height" ||
  fail "the forced window is not whole (see $shots)"
kill -0 "$APP_PID" 2>/dev/null || fail "the program ended"
stop_app
rm -rf "$shots"
echo "1 passed, 0 failed"
