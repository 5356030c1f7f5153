#!/usr/bin/env bash
# While a box is open the main window takes no clicks: with the error box of
# a chapter that cannot be read on screen, a click on the page arrow and one
# on another entry do nothing (no second box, the same page once the box is
# closed); once it is closed, the arrow flips the page again.
source "$(dirname "$0")/lib.sh"
app=$1
start_xvfb
empty=$(mktemp -d)  # no Data/: every chapter fails
start_app "$app" "$empty"

# The chapter panel's pixels (looked at with no box open: one may stand over it).
panel() { import -window "$WIN" -crop 170x530+8+8 rgb:- | md5sum; }
entry() { click $((8 + 2 + 8 + 12)) $((8 + 2 + $1 + 7)); }
box_open() { xdotool search --onlyvisible --name '^vexlo-manual$' >/dev/null 2>&1; }

page1=$(panel)
entry 360  # "Циклы"
until_ok 10 box_open || fail "no error box"
click 32 13  # the arrow's right half
entry 24
sleep 0.5
xdotool search --onlyvisible --name '^vexlo-manual$' | wc -l | grep -qx 1 || fail "not one error box but $(xdotool search --onlyvisible --name '^vexlo-manual$' | wc -l)"
press Return
wait_gone '^vexlo-manual$' || fail "Enter did not close the box"
sleep 0.3
[ "$(panel)" = "$page1" ] || fail "the page changed once the box was closed"
click 32 13
sleep 0.3
[ "$(panel)" != "$page1" ] || fail "the arrow does not flip the page once the box is closed"
stop_app
rm -rf "$empty"
echo "1 passed, 0 failed"
