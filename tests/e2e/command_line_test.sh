#!/usr/bin/env bash
# The reader takes no command line: the toolkit's own options given to it
# change nothing. With -platform offscreen it still opens its window on the X
# server, -qwindowgeometry does not move it from the middle of the screen, and
# -reverse does not mirror it (the text view's scroll bar stays at its right).
# Settings by environment variable still work: the high-resolution test
# scales the window with QT_SCALE_FACTOR.
#   command_line_test.sh PROGRAM REPO_ROOT
source "$(dirname "$0")/lib.sh"
app=$1
src=$2
layout_beside "$app"
size=$(place Form1)
read -r _ _ client_w client_h <<<"$size"
start_xvfb

(cd "$src" && exec "$app" -platform offscreen -qwindowgeometry 300x200+0+0 -reverse -style fusion) >/dev/null 2>&1 &
APP_PID=$!
WIN=$(find_window "BORQUIMEL" 20) && [ -n "$WIN" ] || fail "no window on the X server: -platform was obeyed"
sleep 0.5
read -r WX WY WIDTH HEIGHT < <(window_geometry "$WIN")
[ "$WIDTH $HEIGHT" = "$client_w $client_h" ] || fail "window ${WIDTH}x$HEIGHT: -qwindowgeometry was obeyed"
[ "$WX $WY" = "$(((1280 - client_w) / 2)) $(((1024 - client_h) / 2))" ] || fail "window at $WX,$WY: -qwindowgeometry was obeyed"

# The text view (at 200,8, 553 wide, framed) shows its text area just inside
# its left edge and its scroll bar just inside its right edge.
shot=$(mktemp --suffix=.png)
import -window "$WIN" "$shot"
pixel() { convert "$shot" -format "%[pixel:p{$1,$2}]" info:; }
text_area=$(pixel $((200 + 6)) 300)
scroll_bar=$(pixel $((200 + 553 - 8)) 300)
rm -f "$shot"
case "$text_area" in *255,255,225*) ;; *) fail "no text at the text view's left ($text_area): -reverse was obeyed" ;; esac
case "$scroll_bar" in *255,255,225*) fail "no scroll bar at the text view's right: -reverse was obeyed" ;; esac
stop_app
echo "1 passed, 0 failed"
