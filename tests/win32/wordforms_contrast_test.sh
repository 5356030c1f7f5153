#!/usr/bin/env bash
# The marked occurrence in the rows of "Поиск по всем главам" under a dark
# colour scheme, set in the Wine prefix's registry as the system's colours
# (HKCU\Control Panel\Colors): on a screenshot, its letters against what is
# behind them on the current row and on the rows around it keep at least
# 4.5:1 (tests/e2e/mark_contrast.py measures them). The prefix is shared
# with the other tests: the colours it had are put back at the end.
source "$(dirname "$0")/lib.sh"
command -v import >/dev/null || skip "ImageMagick's import is not installed"

TITLE="Поиск по всем главам"

start_display

system_colours Window "24 27 31" WindowText "232 233 235" Highlight "52 118 178" HighlightText "255 255 255"

# Four chapters with the word, the others without it.
chapters=$SCRATCH/chapters
rm -rf "$chapters"
mkdir -p "$chapters/Data"
for file in $(sed -n 's/.*"\([Dd]ata\/[^"]*\)"}.*/\1/p' "$SRC/src/reader/chaptertable.h"); do
  mkdir -p "$chapters/$(dirname "$file")"
  printf 'Nothing here.\r\n' >"$chapters/$file"
done
for file in mss32 d3d8thk NextSearch ActPanel; do
  printf 'The call actor.near waits for the actor.\r\n' >"$chapters/Data/$file.dll"
done

start_app "$chapters"
press ctrl+shift+f
find_window "^$TITLE\$" 20 >/dev/null || fail "Ctrl+Shift+F opened no search window"
press ctrl+a Delete
xdotool type --delay 120 actor.near
for _ in $(seq 100); do [ "$(probe list "$TITLE" | wc -l)" -eq 5 ] && break; sleep 0.1; done
[ "$(probe list "$TITLE" | wc -l)" -eq 5 ] || fail "the list reads [$(probe list "$TITLE")], not four rows"
tab_to_list
press Down Down
soon "1" "Down Down made row" current_row "$TITLE"
xdotool mousemove --sync 1 1
sleep 0.3
import -window root "$SCRATCH/rows.png" || fail "no screenshot"
result=$(probe listrows "$TITLE" | python3 "$SRC/tests/e2e/mark_contrast.py" "$SCRATCH/rows.png" 4.5 2>&1) ||
  fail "$result (see $SCRATCH/rows.png)"
echo "$result"
press Escape
stop_app
echo "1 passed, 0 failed"
