#!/usr/bin/env bash
# The Windows program under a high-contrast colour scheme, set in the Wine
# prefix's registry as the system's colours (HKCU\Control Panel\Colors): the
# chapter page and the text view take the tooltip colour (black here) and
# the text the window text colour (yellow here), read on a screenshot, with
# the text's contrast measured. The prefix is shared with the other tests:
# the colours it had are put back at the end.
source "$(dirname "$0")/lib.sh"
command -v import >/dev/null || skip "ImageMagick's import is not installed"

start_display

system_colours InfoWindow "0 0 0" InfoText "255 255 255" Window "0 0 0" WindowText "255 255 0" Scrollbar "0 0 0"

start_app "$SRC"
# The about page, written at the timer's first tick.
for _ in $(seq 60); do probe rows | python3 "$SRC/tests/win32/about_page.py" >/dev/null 2>&1 && break; sleep 0.5; done
probe rows | python3 "$SRC/tests/win32/about_page.py" >/dev/null || fail "no about page"
xdotool mousemove --sync 1 1
import -window root "$SCRATCH/screen.png" || fail "no screenshot"
convert "$SCRATCH/screen.png" -crop "${CLIENT_W}x$CLIENT_H+$WX+$WY" +repage "$SCRATCH/high-contrast.png"
result=$(python3 "$SRC/tests/e2e/colours_check.py" "$SCRATCH/high-contrast.png" "#000000" "#FFFF00" 7 2>&1) ||
  fail "$result (see $SCRATCH/high-contrast.png)"
echo "high contrast: $result"
stop_app
echo "1 passed, 0 failed"
