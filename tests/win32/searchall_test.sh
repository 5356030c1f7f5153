#!/usr/bin/env bash
# The search over every chapter in the Windows program under Wine, as a
# person drives it: Ctrl+Shift+F opens the window "Поиск по всем главам"
# (owned by the main window), a Cyrillic term typed into its field, Enter,
# the status line read, the list walked with the arrow keys, Enter on a row
# of a chapter on page 2 (the page, the chapter and the selected occurrence
# checked), F3 stepping on from there, F4 / Shift+F4 going to the next /
# previous row; a term found nowhere; a chapter missing from Data\ named in
# the status line. Run in a Latin session (the window speaks UTF-16 to the
# system, so it needs no Russian locale) and in a Russian one.
source "$(dirname "$0")/lib.sh"

TITLE="Поиск по всем главам"

# Every chapter holds a line without the term, except:
#   " Основы скриптинга в SA" (page 1): гараж at 7
#   "Циклы" (page 1): ГАРАЖ at 16
#   " Интерьеры" (page 2): гараж at 31, Гараж at 49 (after a line break)
# and " Зоны" is missing.
chapters=$SCRATCH/chapters
rm -rf "$chapters"
mkdir -p "$chapters/Data"
cp1251() { iconv -f UTF-8 -t CP1251 >"$chapters/$1"; }
for file in $(sed -n 's/.*"\([Dd]ata\/[^"]*\)"}.*/\1/p' "$SRC/src/reader/chaptertable.h"); do
  mkdir -p "$chapters/$(dirname "$file")"
  printf 'Глава без этого слова.\r\n' | cp1251 "$file"
done
[ "$(find "$chapters" -type f | wc -l)" == 25 ] || fail "the fixture has $(find "$chapters" -type f | wc -l) chapters, not 25"
printf 'Первый гараж стоит у моста.\r\n' | cp1251 Data/mss32.dll
printf 'Цикл ждёт, пока ГАРАЖ откроется.\r\n' | cp1251 Data/d3d8thk.dll
printf 'Строка один.\r\nВ интерьере есть гараж с таймером; Гараж закрыт.\r\n' | cp1251 Data/NextSearch.dll
rm "$chapters/data/workgroup.dll"

# status: the window's status line, once the search has put one there.
status() {
  local texts line
  for _ in $(seq 100); do
    texts=$(probe texts "$TITLE") || true
    # The controls in Tab order: ... the list (no text), the status, "Закрыть".
    line=$(tail -n 2 <<<"$texts" | head -n 1)
    [ -n "$line" ] && [ "$line" != "Найти" ] && { printf '%s' "$line"; return 0; }
    sleep 0.1
  done
  fail "no status line came: [$texts]"
}

start_display
start_app "$chapters"
# Reading a chapter, the reader wants to know where else a word stands.
click_entry "${CYCLES[@]}"
[ "$(probe rows | head -n 1)" == "Цикл ждёт, пока ГАРАЖ откроется." ] || fail "the click showed [$(probe rows | head -n 1)]"

# Opened from the main window; owned by it (stays above it, no task-bar
# button of its own).
press ctrl+shift+f
SEARCH=$(find_window "^$TITLE\$" 20) || true
[ -n "$SEARCH" ] || fail "Ctrl+Shift+F opened no search window"
xprop -id "$SEARCH" WM_TRANSIENT_FOR | grep -qi "$(printf '0x%x' "$WIN")" ||
  fail "the search window is not owned by the main window: $(xprop -id "$SEARCH" WM_TRANSIENT_FOR)"
expected_controls=$'Поиск по всем главам\n&Что:\n\nВсе &формы слова\nС &учётом регистра\n&Найти'
[ "$(probe texts "$TITLE" | head -n 6)" == "$expected_controls" ] ||
  fail "the window's controls read [$(probe texts "$TITLE")]"
[ "$(probe texts "$TITLE" | tail -n 1)" == "Закрыть" ] || fail "the last control is not Закрыть"
[ "$(probe focus)" == "Edit" ] || fail "the focus is on a $(probe focus), not the field"
# The terms as typed, as the find dialog matches them: the box "Все формы
# слова" cleared with the space bar, then back to the field.
press Tab space
[ "$(probe state "$TITLE" "Все &формы слова")" == "unchecked enabled" ] ||
  fail "the box reads [$(probe state "$TITLE" "Все &формы слова")] after the space bar"
[ "$(probe state "$TITLE" "С &учётом регистра")" == "unchecked enabled" ] || fail "the match-case box stays greyed"
press shift+Tab
soon "Edit" "Shift+Tab went to a" probe focus
# Dragged aside, off the text view (where the view is clicked to copy its text).
xdotool windowmove --sync "$SEARCH" 760 620
sleep 0.3

# A term found in three chapters, typed; Enter searches.
type_unicode гараж
press Return
want="Найдено 4 совпадения в 3 главах. Не прочитаны: Зоны."
[ "$(status)" == "$want" ] || fail "the status reads [$(status)], not [$want]"
rows=$(probe list "$TITLE")
expected_rows=$'-1
Основы скриптинга в SA: Первый гараж стоит у моста.
Циклы: Цикл ждёт, пока ГАРАЖ откроется.
Интерьеры: В интерьере есть гараж с таймером; Гараж закрыт.
Интерьеры: …ерьере есть гараж с таймером; Гараж закрыт.'
[ "$rows" == "$expected_rows" ] || fail "the list reads [$rows]"

# Tab to the list (past the two boxes and the button), down to the third
# row, the first one on page 2; Enter goes there.
press Tab Tab Tab Tab
soon "ListBox" "four Tabs from the field went to a" probe focus
for want_row in 0 1 2; do
  press Down
  soon "$want_row" "Down made row" current_row "$TITLE"
done
press Return
for _ in $(seq 50); do [ "$(selection)" == "31 5" ] && break; sleep 0.1; done
[ "$(selection)" == "31 5" ] || fail "Enter on the row selected $(selection), not 31 5"
probe texts "$MAIN_TITLE" | grep -qxF " Интерьеры" || fail "the page holding Интерьеры is not shown"
xdotool search --onlyvisible --name "^$TITLE\$" >/dev/null || fail "going to a row closed the search window"

# F3 in the main window steps on with the search's term: Гараж at 49. (Wine
# does not hand the program's own activation of its main window to the
# window manager: the main window is brought forward as a click would.)
to_main
press F3
soon "49 5" "F3 after going to the row selected" selection
# The view holds that chapter.
expect_same "the chapter's text" "$(chapter_text "$chapters/Data/NextSearch.dll")" "$(view_text)"

# F4 / Shift+F4: the next and the previous row, as Enter on them does.
to_main
press F4
soon "3" "F4 made row" current_row "$TITLE"
[ "$(selection)" == "49 5" ] || fail "F4 selected $(selection), not 49 5"
to_main
press shift+F4 shift+F4
soon "1" "two Shift+F4 made row" current_row "$TITLE"
[ "$(selection)" == "16 5" ] || fail "Shift+F4 to the Циклы row selected $(selection), not 16 5"
probe texts "$MAIN_TITLE" | grep -qxF "Циклы" || fail "the page holding Циклы is not shown"

# Opened again: it comes forward with the selected occurrence as its term;
# a term found nowhere empties the list.
to_main
press ctrl+shift+f
for _ in $(seq 50); do [ "$(probe focus)" == "Edit" ] && break; sleep 0.1; done
[ "$(probe texts "$TITLE" | sed -n 3p)" == "ГАРАЖ" ] || fail "the field holds [$(probe texts "$TITLE" | sed -n 3p)], not ГАРАЖ"
type_unicode ёжик
press Return
want="Не найдено ни в одной главе. Не прочитаны: Зоны."
[ "$(status)" == "$want" ] || fail "the status reads [$(status)], not [$want]"
[ "$(probe list "$TITLE")" == "-1" ] || fail "the list is not empty: [$(probe list "$TITLE")]"

# Escape closes it; the main window is still there.
press Escape
wait_gone "^$TITLE\$" || fail "Escape did not close the search window"
stop_app
echo "the search over every chapter checked"
