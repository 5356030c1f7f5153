#!/usr/bin/env bash
# The Windows program started where there is no Data folder: each chapter
# entry reports the open failure in the error box, with its own expanded
# path, and the view and the window carry on as before.
source "$(dirname "$0")/lib.sh"

empty=$SCRATCH/no-chapters
rm -rf "$empty"
mkdir -p "$empty"
# The folder as Windows sees it under Wine: drive Z: is the root.
winpath="Z:${empty//\//\\}"

# expect_error ENTRY-PATH: the error box for that entry is up, then closed
# with Enter.
expect_error() {
  find_window '^vexlo-manual$' 10 >/dev/null || fail "no error box for $1"
  local texts want
  texts=$(probe texts vexlo-manual)
  [ "$(head -n1 <<<"$texts")" == "vexlo-manual" ] || fail "the error box's title is [$(head -n1 <<<"$texts")]"
  want="Cannot open file \"$winpath\\${1//\//\\}\". "
  grep -qF "$want" <<<"$texts" || fail "the error box reads [$texts], not [$want...]"
  grep -F "$want" <<<"$texts" | grep -qE '\. [^ .][^.]*[^. ]\.$' ||
    fail "no system error text and final full stop: [$texts]"
  grep -qxF OK <<<"$texts" || fail "the error box has no OK button: [$texts]"
  press Return
  wait_gone '^vexlo-manual$' || fail "Enter did not close the error box"
}

start_display
start_app "$empty"
about=$(probe rows)
python3 "$SRC/tests/win32/about_page.py" <<<"$about" || fail "no about page at start"

click_entry "${CYCLES[@]}"
expect_error Data/d3d8thk.dll
click_entry 5 480  # " Зоны", whose path begins with "data/"
expect_error data/workgroup.dll
[ "$(probe rows)" == "$about" ] || fail "the view changed after the failures"

# The window carries on: page 2, and the about page from its entry.
click "${RIGHT_ARROW[@]}"
click_entry 5 24  # " События актёров"
expect_error Data/ClickEvents.dll
click_entry "${ABOUT[@]}"
sleep 0.3
probe rows | python3 "$SRC/tests/win32/about_page.py" || fail "no about page from its entry after the failures"

stop_app
echo "missing chapters checked"
