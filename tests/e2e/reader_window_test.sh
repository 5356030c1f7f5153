#!/usr/bin/env bash
# The built reader under Xvfb: the about page at start, a chapter from each
# page, and the error box for a missing chapter folder.
source "$(dirname "$0")/lib.sh"
app=$1
src=$2
start_xvfb

start_app "$app" "$src"
about=$(view_text)
grep -q "ИЗДАНИЕ ВТОРОЕ" <<<"$about" || fail "the about page is not shown at start"

# "Циклы" on page 1: panel at 8,8, its client inside the 2-pixel edge, the entry at 8,360.
click $((8 + 2 + 8 + 12)) $((8 + 2 + 360 + 7))
[ "$(view_text)" = "$(chapter_text "$src/Data/d3d8thk.dll")" ] || fail "Циклы does not show Data/d3d8thk.dll"

# The right arrow shows page 2; its first entry " События актёров" loads its chapter.
click $((8 + 25)) $((8 + 8))
click $((8 + 2 + 5 + 14)) $((8 + 2 + 24 + 7))
[ "$(view_text)" = "$(chapter_text "$src/Data/ClickEvents.dll")" ] || fail "page 2 chapter not shown"
stop_app

# Without Data/ the click reports the failure in an error box and the view keeps its text.
empty=$(mktemp -d)
start_app "$app" "$empty"
sleep 0.3
click $((8 + 2 + 8 + 12)) $((8 + 2 + 360 + 7))
box=$(find_window "^vexlo-manual$") && [ -n "$box" ] || fail "no error box"
xdotool windowactivate --sync "$box" 2>/dev/null || true
press Return
sleep 0.3
grep -q "ИЗДАНИЕ ВТОРОЕ" <<<"$(view_text)" || fail "the view lost its text after the failed load"
stop_app
rm -rf "$empty"
echo "1 passed, 0 failed"
