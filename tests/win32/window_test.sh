#!/usr/bin/env bash
# The Windows program's window under Wine: caption, fixed client size, no
# maximising or resizing, centred, its icon and colours, the about page at
# start, a chapter shown by a click, the second page, the about page again
# from its entry, the keyboard's chapter order, and closing.
source "$(dirname "$0")/lib.sh"
command -v import >/dev/null || skip "ImageMagick's import is not installed"

start_display
start_app "$SRC"

# The window itself, as Windows has it: the client area of the description,
# no sizing border, no maximise box, the whole window centred on the screen.
read -r left top width height client_width client_height border maximise <<<"$(probe frame "$MAIN_TITLE")"
[ "$client_width $client_height" == "$CLIENT_W $CLIENT_H" ] ||
  fail "client area is ${client_width}x$client_height, not ${CLIENT_W}x$CLIENT_H"
[ "$border" == "fixed" ] && [ -z "$maximise" ] || fail "the window has a sizing border or a maximise box: $border $maximise"
read -r screen_width screen_height <<<"$(probe screen)"
(( left == (screen_width - width) / 2 && top == (screen_height - height) / 2 )) ||
  fail "the window stands at $left,$top, not centred on the ${screen_width}x$screen_height screen"
# And as the window manager has it: the caption, the size, no resizing or
# maximising, the icon.
[ "$(xdotool getwindowname "$WIN")" == "$MAIN_TITLE" ] || fail "caption is [$(xdotool getwindowname "$WIN")]"
[ "$GW" -eq "$CLIENT_W" ] && [ "$GH" -eq "$CLIENT_H" ] || fail "the X window is ${GW}x$GH, not ${CLIENT_W}x$CLIENT_H"
hints=$(xprop -id "$WIN" WM_NORMAL_HINTS)
grep -q "minimum size: $CLIENT_W by $CLIENT_H" <<<"$hints" && grep -q "maximum size: $CLIENT_W by $CLIENT_H" <<<"$hints" ||
  fail "the window can be resized: $hints"
actions=$(xprop -id "$WIN" _NET_WM_ALLOWED_ACTIONS)
grep -q MINIMIZE <<<"$actions" && grep -q CLOSE <<<"$actions" || fail "cannot minimise and close: $actions"
! grep -qE "MAXIMIZE|RESIZE" <<<"$actions" || fail "the window manager may maximise or resize it: $actions"
xprop -id "$WIN" -notype _NET_WM_ICON | grep -q "Icon (32 x 32)" ||
  fail "the window has no 32x32 icon: $(xprop -id "$WIN" _NET_WM_ICON | head -c 200)"

# Colours: the pages in the system's tooltip colour, the margins showing the
# picture (an orange evening: red above blue), not the plain window colour.
import -window root "$SCRATCH/window.png"
pixel() { convert "$SCRATCH/window.png" -crop "1x1+$((WX + $1))+$((WY + $2))" -depth 8 txt:- | tail -n1 | grep -o '#[0-9A-F]\{6\}'; }
[ "$(pixel 100 525)" == "#FFFFE1" ] || fail "page colour is $(pixel 100 525), not the tooltip colour #FFFFE1"
[ "$(pixel 400 525)" == "#FFFFE1" ] || fail "text view colour is $(pixel 400 525), not #FFFFE1"
margin=$(pixel 188 300)
[ "$margin" != "#D4D0C8" ] || fail "the margin shows the window colour: the picture is missing"
(( 16#${margin:1:2} > 16#${margin:5:2} + 40 )) || fail "the margin is $margin, not the orange picture"

# The text view has the keyboard focus at start.
[ "$(probe focus)" == "Edit" ] || fail "the focus is in a $(probe focus) at start, not the text view"

# The about page at start, without any click.
probe rows | python3 "$SRC/tests/win32/about_page.py" || fail "no about page at start"

# The left arrow at its lowest position does not flip the page: page 1's
# entries still take the clicks. A chapter entry shows its file.
click "${LEFT_ARROW[@]}"
click_entry "${CYCLES[@]}"
expect_same "Циклы" "$(chapter_text "$SRC/Data/d3d8thk.dll")" "$(view_text)"

# Page 2 and its entries; the about page comes back from its entry.
click "${RIGHT_ARROW[@]}"
xdotool search --onlyvisible --name '^vexlo-manual$' >/dev/null 2>&1 && fail "an error box: $(probe texts vexlo-manual)"
click_entry 5 96  # " Разное"
expect_same "Разное" "$(chapter_text "$SRC/Data/rtcdll.dll")" "$(view_text)"
click_entry "${ABOUT[@]}"
sleep 0.3
probe rows | python3 "$SRC/tests/win32/about_page.py" || fail "no about page from its entry"

# Ctrl+PageDown after the about entry: the first chapter of page 1, whose
# page is shown again (so that its entries take clicks); Ctrl+PageUp there
# has nowhere to go.
press ctrl+Next
expect_same "Ctrl+PageDown" "$(chapter_text "$SRC/Data/mss32.dll")" "$(view_text)"
press ctrl+Prior
expect_same "Ctrl+PageUp at the first chapter" "$(chapter_text "$SRC/Data/mss32.dll")" "$(view_text)"
click_entry "${CYCLES[@]}"
expect_same "Циклы on page 1 again" "$(chapter_text "$SRC/Data/d3d8thk.dll")" "$(view_text)"

stop_app
echo "window checked"
