#!/usr/bin/env bash
# The reader on a high-resolution screen: the window at device pixel ratios 1,
# 1.5 and 2 (QT_SCALE_FACTOR), shot at start (the about page) and after a
# double-click on a word of it. shot_check.py compares the shots with the one
# at 1.0: window size, panel and text view edges, arrows and Search button at
# the scaled places, text and picture at the device resolution, the selection
# on the word's glyphs and the about page's rows unchanged.
# HIDPI_SHOTS=folder keeps the screenshots there; otherwise they are kept
# only when a check fails.
source "$(dirname "$0")/lib.sh"
app=$1
src=$2
here=$(cd "$(dirname "$0")" && pwd)
shots=${HIDPI_SHOTS:-$(mktemp -d)}
mkdir -p "$shots"
scales=(1 1.5 2)
layout_beside "$app"
size=$(place Form1)
read -r _ _ client_w client_h <<<"$size"

# An X server with room for the window at 2x (1528x1092 for a 764x546 one).
start_xvfb 2000x1400x24
unset QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR QT_ENABLE_HIGHDPI_SCALING

shoot() { import -window "$WIN" "$shots/$1.png" || fail "no screenshot $1"; }

for s in "${scales[@]}"; do
  QT_SCALE_FACTOR=$s start_app "$app" "$src"
  want_w=$(python3 -c "import math; print(math.floor($client_w * $s + 0.5))")
  want_h=$(python3 -c "import math; print(math.floor($client_h * $s + 0.5))")
  [ "$WIDTH" = "$want_w" ] && [ "$HEIGHT" = "$want_h" ] ||
    fail "at $s the window is ${WIDTH}x$HEIGHT device pixels, not ${want_w}x$want_h"
  sleep 0.5  # the about page is written on the timer's first tick
  shoot "about-$s"
  if [ "$s" = 1 ]; then
    read -r word_x word_y < <(python3 "$here/shot_check.py" click "$shots/about-1.png")
  fi
  x=$(python3 -c "import math; print(math.floor(($word_x + 0.5) * $s))")
  y=$(python3 -c "import math; print(math.floor(($word_y + 0.5) * $s))")
  xdotool mousemove --sync $((WX + x)) $((WY + y)) click --repeat 2 --delay 60 1
  xdotool mousemove --sync 5 5  # away from the window: no hover look in the shot
  sleep 0.3
  shoot "selected-$s"
  for i in 1 2 3; do sleep 0.25; shoot "blink$i-$s"; done  # the caret blinks: one of them shows it
  stop_app
done

python3 "$here/shot_check.py" check "$shots" "$src/resources/background.jpg" "${scales[@]}" ||
  fail "screenshots differ from the scaled 1.0 window (see $shots)"
if [ -n "${HIDPI_SHOTS:-}" ]; then echo "screenshots: $shots"; else rm -rf "$shots"; fi
echo "1 passed, 0 failed"
