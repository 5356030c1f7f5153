#!/usr/bin/env bash
# The reader on a high-resolution screen: the window at device pixel ratios 1,
# 1.5 and 2 (QT_SCALE_FACTOR), shot at start (the about page) and after a
# double-click on a word of it. shot_check.py compares the shots with the one
# at 1.0: window size, panel and text view edges, arrows and Search button at
# the scaled places, text and picture at the device resolution, the selection
# on the word's glyphs and the about page's rows unchanged.
# HIDPI_SHOTS=folder keeps the screenshots there; otherwise they are kept
# only when a check fails, with the whole screen as it was at the failure.
# Every step that waits (for the pointer, a screenshot, a check, the program
# to end) has a deadline of its own and fails with what it waited for.
source "$(dirname "$0")/lib.sh"
app=$1
src=$2
here=$(cd "$(dirname "$0")" && pwd)
shots=${HIDPI_SHOTS:-$(mktemp -d)}
mkdir -p "$shots"
scales=(1 1.5 2)

# A failure keeps the shots taken so far and a picture of the whole screen
# (of our own X server, once it runs).
fail() {
  echo "FAIL: $*" >&2
  if [ -n "${XVFB_PID:-}" ] &&
    within 20 "screenshot of the screen" import -silent -window root "$shots/failure.png" 2>/dev/null; then
    echo "the screen at the failure: $shots/failure.png" >&2
  fi
  echo "screenshots: $shots" >&2
  exit 1
}

layout_beside "$app"
size=$(place Form1)
read -r _ _ client_w client_h <<<"$size"

# An X server with room for the window at 2x (1528x1092 for a 764x546 one).
start_xvfb 2000x1400x24
unset QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR QT_ENABLE_HIGHDPI_SCALING

shoot() { within 30 "screenshot $1 of the window" import -silent -window "$WIN" "$shots/$1.png" || fail "no screenshot $1"; }
# pointer_to X Y [CLICKS...]: the pointer moved to X, Y on the screen and
# waited for there, then the given xdotool commands (a click).
pointer_to() {
  local x=$1 y=$2
  shift 2
  input mousemove --sync "$x" "$y" "$@" || fail "the pointer did not get to $x,$y${*:+ for $*}"
}

for s in "${scales[@]}"; do
  QT_SCALE_FACTOR=$s start_app "$app" "$src"
  want_w=$(python3 -c "import math; print(math.floor($client_w * $s + 0.5))")
  want_h=$(python3 -c "import math; print(math.floor($client_h * $s + 0.5))")
  [ "$WIDTH" = "$want_w" ] && [ "$HEIGHT" = "$want_h" ] ||
    fail "at $s the window is ${WIDTH}x$HEIGHT device pixels, not ${want_w}x$want_h"
  sleep 0.5  # the about page is written on the timer's first tick
  shoot "about-$s"
  if [ "$s" = 1 ]; then
    word=$(within 60 "word to click found on about-1.png" python3 "$here/shot_check.py" click "$shots/about-1.png") ||
      fail "no word to click on the about page at 1.0"
    read -r word_x word_y <<<"$word"
  fi
  x=$(python3 -c "import math; print(math.floor(($word_x + 0.5) * $s))")
  y=$(python3 -c "import math; print(math.floor(($word_y + 0.5) * $s))")
  pointer_to $((WX + x)) $((WY + y)) click --repeat 2 --delay 60 1
  pointer_to 5 5  # away from the window: no hover look in the shot
  sleep 0.3
  shoot "selected-$s"
  for i in 1 2 3; do sleep 0.25; shoot "blink$i-$s"; done  # the caret blinks: one of them shows it
  end_process "$APP_PID" 10 "the reader at $s" || fail "the reader at $s did not end on SIGTERM"
  APP_PID=""
done

within 120 "result of the screenshot checks" \
  python3 "$here/shot_check.py" check "$shots" "$src/resources/background.jpg" "${scales[@]}" ||
  fail "screenshots differ from the scaled 1.0 window (see $shots)"
if [ -n "${HIDPI_SHOTS:-}" ]; then echo "screenshots: $shots"; else rm -rf "$shots"; fi
echo "1 passed, 0 failed"
