#!/usr/bin/env bash
# Searching in the Windows program under Wine, with the system's Find
# dialog and message box: Ctrl+F opens the dialog at its place, Find Next
# (Enter in the dialog, F3 in the window) steps over distinct occurrences
# with a person's key timing, the not-found question with Yes and No, the
# Search button taking the selected word, Match case, and Tab and Enter
# reaching the Search button.
source "$(dirname "$0")/lib.sh"

# One chapter: a term in three spellings at offsets 0, 11 and 22.
chapters=$SCRATCH/chapters
rm -rf "$chapters"
mkdir -p "$chapters/Data"
printf 'Vexlo one, VEXLO two; vexlo three.\r\n\xca\xee\xed\xe5\xf6.\r\n' >"$chapters/Data/d3d8thk.dll"  # "Конец."

# expect_question TERM: the not-found question for TERM is up.
expect_question() {
  expect_not_found "$1"
  grep -qxF '&Yes' <<<"$QUESTION" && grep -qxF '&No' <<<"$QUESTION" && grep -qxF 'Cancel' <<<"$QUESTION" ||
    fail "the question's buttons are [$QUESTION]"
}

start_display
start_app "$chapters"
click_entry "${CYCLES[@]}"

# Ctrl+F with nothing selected: the dialog opens with its frame's corner at
# the screen point the window description gives (FIND_AT), its field empty.
press ctrl+f
FIND=$(find_window '^Find$' 10) || true
[ -n "$FIND" ] || fail "Ctrl+F opened no Find dialog"
read -r left top _ <<<"$(probe frame Find)"
[ "$left $top" == "$FIND_AT" ] || fail "the Find dialog stands at $left,$top, not $FIND_AT"
[ "$(probe texts Find | sed -n 3p)" == "" ] || fail "the field is not empty: $(probe texts Find)"
# Dragged elsewhere, the open dialog stays there when Search is pressed again.
xdotool windowmove --sync "$FIND" 600 400
sleep 0.3
click "${SEARCH_BUTTON[@]}"
read -r moved_left moved_top _ <<<"$(probe frame Find)"
[ "$moved_left $moved_top" != "$FIND_AT" ] || fail "Search moved the open dialog back to $FIND_AT"
xdotool windowactivate --sync "$FIND"

# Enter in the dialog, again in the dialog, then F3: three distinct
# occurrences, in order. Each Enter's release comes after the program gave
# the focus to the text view, and must not move the search start.
type_text vexlo
press Return
soon "0 5" "first Find Next selected" selection
xdotool windowactivate --sync "$FIND"
press Return
soon "11 5" "second Find Next selected" selection
to_main
press F3
soon "22 5" "F3 selected" selection

# Nothing after the last one: the question, centred on the screen. Yes (the
# default button) keeps the dialog open and the search start where it was,
# so the next step asks again; No closes the dialog.
to_main
press F3
expect_question vexlo
read -r left top width height _ <<<"$(probe frame Confirm)"
read -r screen_width screen_height <<<"$(probe screen)"
(( left == (screen_width - width) / 2 && top == (screen_height - height) / 2 )) ||
  fail "the question stands at $left,$top, not centred"
press Return
wait_gone '^Confirm$' || fail "Enter did not answer the question"
xdotool search --onlyvisible --name '^Find$' >/dev/null || fail "Yes closed the Find dialog"
to_main
press F3
expect_question vexlo
press n
wait_gone '^Confirm$' || fail "N did not answer the question"
wait_gone '^Find$' || fail "No left the Find dialog open"

# The Search button takes the selected word; the first step selects that
# same occurrence, the next one the following occurrence.
open_find_on_first_word Find
grep -qxF Vexlo <<<"$(probe texts Find)" || fail "the dialog's field does not press the selected word: $(probe texts Find)"
read -r left top _ <<<"$(probe frame Find)"
[ "$left $top" == "$FIND_AT" ] || fail "after being closed where it was dragged, the dialog opened at $left,$top, not $FIND_AT"
press Return
soon "0 5" "the first step from the selection selected" selection
xdotool windowactivate --sync "$FIND"
press Return
soon "11 5" "the next step selected" selection

# Match case (Alt+C): "Vexlo" does not occur after offset 17 in that spelling.
xdotool windowactivate --sync "$FIND"
press alt+c Return
expect_question Vexlo
press Escape
wait_gone '^Confirm$' || fail "Escape did not answer the question"
wait_gone '^Find$' || fail "Cancel (Escape) left the Find dialog open"

# From the text view, Tab reaches the Search button and Enter presses it;
# Tab there goes back to the text view (the arrows and entries never take the
# focus).
click "${MEMO_POINT[@]}"
press Tab
soon "Button" "Tab from the text view went to a" probe focus
press Tab
soon "Edit" "Tab from the Search button went to a" probe focus
press Tab Return
find_window '^Find$' 10 >/dev/null || fail "Tab, Enter did not press the Search button"
press Escape
wait_gone '^Find$' || fail "Escape did not close the Find dialog"

stop_app
echo "search checked"
