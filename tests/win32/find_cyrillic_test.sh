#!/usr/bin/env bash
# Cyrillic terms in the system's Find dialog under Wine, as a person types
# and picks them. Called with "russian" in a Russian session (LC_ALL
# ru_RU.UTF-8: Wine's ANSI code page is 1251, as on a Russian Windows):
# a word taken from the view, a term typed in capitals found in small
# letters, Ё apart from Е, and Match case. Called with "latin" in a Latin
# session (ANSI code page 1252), where Wine's Find dialog would take a
# starting text through that code page: the word the Search button puts in
# its field keeps its Cyrillic letters all the same, is found, and is the
# term F3 searches once the dialog is closed.
source "$(dirname "$0")/lib.sh"
mode=${5:?russian or latin}

# "Гараж с таймером; ГАРАЖ. Ёлка и ёлка. ЁЛКА!" and "Елка." in Windows-1251:
# Гараж at 0, ГАРАЖ at 18, Ёлка at 25, ёлка at 32, ЁЛКА at 38, Елка at 45.
chapters=$SCRATCH/chapters
rm -rf "$chapters"
mkdir -p "$chapters/Data"
printf '\xc3\xe0\xf0\xe0\xe6 \xf1 \xf2\xe0\xe9\xec\xe5\xf0\xee\xec; \xc3\xc0\xd0\xc0\xc6. ' >"$chapters/Data/d3d8thk.dll"
printf '\xa8\xeb\xea\xe0 \xe8 \xb8\xeb\xea\xe0. \xa8\xcb\xca\xc0!\r\n\xc5\xeb\xea\xe0.\r\n' >>"$chapters/Data/d3d8thk.dll"

if [ "$mode" == russian ]; then FIND_TITLE=Поиск; else FIND_TITLE=Find; fi

# expect_question TERM: the not-found question for TERM is up; Escape
# (Cancel) answers it and closes the Find dialog.
expect_question() {
  expect_not_found "$1"
  press Escape
  wait_gone '^Confirm$' || fail "Escape did not answer the question"
  wait_gone "^$FIND_TITLE\$" || fail "Cancel left the Find dialog open"
}

# search_selected_word: a double click on the view's first word, then the
# Search button; the dialog opens with that word. Sets FIND.
search_selected_word() {
  to_main
  open_find_on_first_word "$FIND_TITLE"
}

start_display
start_app "$chapters"
click_entry "${CYCLES[@]}"

if [ "$mode" == latin ]; then
  search_selected_word
  field=$(probe texts "$FIND_TITLE" | sed -n 3p)
  [ "$field" == Гараж ] || fail "the Latin session's Find dialog holds [$field], not the selected Гараж"
  press Return
  soon "0 5" "the first step from the selection selected" selection
  xdotool windowactivate --sync "$FIND"
  press Return
  soon "18 5" "Гараж did not find ГАРАЖ: the step selected" selection
  xdotool windowactivate --sync "$FIND"
  press Escape
  wait_gone "^$FIND_TITLE\$" || fail "Escape left the Find dialog open"
  to_main
  press F3
  expect_not_found Гараж
  press Escape
  wait_gone '^Confirm$' || fail "Escape did not answer the question"
  stop_app
  echo "Cyrillic from the Search button checked in a Latin session"
  exit 0
fi

# The selected word goes into the dialog as it is, and Find Next finds it,
# then the same word in capitals.
search_selected_word
grep -qxF Гараж <<<"$(probe texts "$FIND_TITLE")" || fail "the dialog's field does not hold Гараж: $(probe texts "$FIND_TITLE")"
press Return
soon "0 5" "the first step from the selection selected" selection
xdotool windowactivate --sync "$FIND"
press Return
soon "18 5" "Гараж did not find ГАРАЖ: the step selected" selection

# A term typed in capitals, with Ё: every spelling of ёлка in turn (from
# where the last step ended), never Елка.
xdotool windowactivate --sync "$FIND"
press End shift+Home
type_unicode ЁЛКА
[ "$(probe texts "$FIND_TITLE" | sed -n 3p)" == ЁЛКА ] || fail "typing left [$(probe texts "$FIND_TITLE" | sed -n 3p)] in the field"
press Return
soon "25 4" "ЁЛКА did not find Ёлка: the step selected" selection
xdotool windowactivate --sync "$FIND"
press Return
soon "32 4" "ЁЛКА did not find ёлка: the step selected" selection
to_main
press F3
soon "38 4" "F3 selected" selection
to_main
press F3
expect_question ЁЛКА

# Match case (Tab to the box, Space ticks it, Enter is Find Next): Гараж
# finds itself and not ГАРАЖ.
search_selected_word
press Tab space Return
soon "0 5" "with Match case the first step selected" selection
xdotool windowactivate --sync "$FIND"
press Return
expect_question Гараж

stop_app
echo "Cyrillic search checked"
