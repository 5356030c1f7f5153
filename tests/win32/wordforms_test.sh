#!/usr/bin/env bash
# The search for every form of a word in the Windows program under Wine, as
# a person drives it: the box "Все формы слова" ticked at start, a word put
# into the field in one form finds its other forms without Enter, "актер"
# finds "актёр", a query typed key by key in the Latin layout finds the
# Russian word, a word one letter off offers the right one (reached with Tab,
# chosen with the space bar), and going to a row selects the form found,
# with the search window clear of the text view; a row deep in a long
# chapter is scrolled into the view's upper third, clear of the search
# window. Run in a Latin session and in a Russian one.
source "$(dirname "$0")/lib.sh"

TITLE="Поиск по всем главам"

# Every chapter holds a line without the words, except:
#   " Основы скриптинга в SA" (page 1): Машина at 0
#   "Циклы" (page 1): машины at 4, актёр at 15
#   " Интерьеры" (page 2): машину at 26
chapters=$SCRATCH/chapters
rm -rf "$chapters"
mkdir -p "$chapters/Data"
cp1251() { iconv -f UTF-8 -t CP1251 >"$chapters/$1"; }
for file in $(sed -n 's/.*"\([Dd]ata\/[^"]*\)"}.*/\1/p' "$SRC/src/reader/chaptertable.h"); do
  mkdir -p "$chapters/$(dirname "$file")"
  printf 'Глава без этого слова.\r\n' | cp1251 "$file"
done
printf 'Машина стоит у гаража.\r\n' | cp1251 Data/mss32.dll
printf 'Две машины и актёр.\r\n' | cp1251 Data/d3d8thk.dll
printf 'Строка один.\r\nТаймер ждёт машину.\r\n' | cp1251 Data/NextSearch.dll
# A chapter long enough to scroll: фонарь on row 150 of 300 (" Компоненты ActPanel").
{ for i in $(seq 149); do printf 'Строка %d.\r\n' "$i"; done
  printf 'Здесь горит фонарь.\r\n'
  for i in $(seq 151 300); do printf 'Строка %d.\r\n' "$i"; done; } | cp1251 Data/ActPanel.dll

# status: the window's status line, once a search has put one there (the
# controls in Tab order end with the status line and "Закрыть").
status() {
  local texts line
  texts=$(probe texts "$TITLE") || true
  line=$(tail -n 2 <<<"$texts" | head -n 1)
  printf '%s' "$line"
}
wait_status() {
  for _ in $(seq 100); do [ "$(status)" == "$1" ] && return 0; sleep 0.1; done
  fail "the status reads [$(status)], not [$1]"
}
clear_field() { press ctrl+a Delete; }

start_display
start_app "$chapters"
press ctrl+shift+f
SEARCH=$(find_window "^$TITLE\$" 20) || true
[ -n "$SEARCH" ] || fail "Ctrl+Shift+F opened no search window"
probe texts "$TITLE" | grep -qxF "Все &формы слова" || fail "no box Все формы слова: [$(probe texts "$TITLE")]"
[ "$(probe state "$TITLE" "Все &формы слова")" == "checked enabled" ] ||
  fail "the box reads [$(probe state "$TITLE" "Все &формы слова")], not ticked"
[ "$(probe state "$TITLE" "С &учётом регистра")" == "unchecked disabled" ] ||
  fail "the match-case box reads [$(probe state "$TITLE" "С &учётом регистра")], not greyed"

# Placed beside the main window where the screen has room, else over the
# lower part of its view: never over the view's upper third, where a row's
# occurrence is brought.
read -r SX SY SW SH < <(window_geometry "$SEARCH")
read -r mx my mw mh <<<"$(place Memo1)"
vx=$((WX + mx)) vy=$((WY + my)) vh=$((mh / 3 + 20))
if [ "$SX" -lt $((vx + mw)) ] && [ "$vx" -lt $((SX + SW)) ] && [ "$SY" -lt $((vy + vh)) ] && [ "$vy" -lt $((SY + SH)) ]; then
  fail "the search window ($SX $SY $SW $SH) covers the upper third of the text view ($vx $vy $mw $mh)"
fi

# One form pasted in, no Enter: every form is listed.
type_unicode машину
wait_status "Найдено 3 совпадения в 3 главах"
rows=$(probe list "$TITLE")
expected_rows=$'-1
Основы скриптинга в SA: Машина стоит у гаража.
Циклы: Две машины и актёр.
Интерьеры: Таймер ждёт машину.'
[ "$rows" == "$expected_rows" ] || fail "the list reads [$rows]"

# ё is е.
clear_field
type_unicode актер
wait_status "Найдено 1 совпадение в 1 главе"
[ "$(probe list "$TITLE" | sed -n 2p)" == "Циклы: Две машины и актёр." ] || fail "актер found [$(probe list "$TITLE")]"

# The Latin layout, typed key by key: the results follow the keys.
clear_field
xdotool type --delay 120 vfibyf
wait_status "Показаны результаты для «машина». Найдено 3 совпадения в 3 главах"

# One letter off: the word offered, reached with Tab, chosen with space.
clear_field
type_unicode таймор
wait_status "Не найдено ни в одной главе. Может быть, «таймер»?"
probe texts "$TITLE" | grep -qxF "таймер" || fail "no button offers таймер: [$(probe texts "$TITLE")]"
for _ in $(seq 8); do
  press Tab
  [ "$(probe focus)" == "Button" ] && [ "$(probe focustext)" == "таймер" ] && break
done
[ "$(probe focustext)" == "таймер" ] || fail "Tab did not reach the offered word"
press space
wait_status "Найдено 1 совпадение в 1 главе"

# Going to a row: the form found selected, handed on to F3.
clear_field
type_unicode машина
wait_status "Найдено 3 совпадения в 3 главах"
tab_to_list
press Down Down Down Return
for _ in $(seq 50); do [ "$(selection)" == "26 6" ] && break; sleep 0.1; done
[ "$(selection)" == "26 6" ] || fail "Enter on the third row selected $(selection), not 26 6"

# Going to a row deep in a long chapter: its row scrolled into the view's
# upper third, not on its last row, its place clear of the search window.
press ctrl+shift+f
for _ in $(seq 50); do [ "$(probe focus)" == "Edit" ] && [ "$(probe focustext)" == "машину" ] && break; sleep 0.1; done
[ "$(probe focustext)" == "машину" ] || fail "Ctrl+Shift+F did not bring the field back with the selection"
clear_field
type_unicode фонарь
wait_status "Найдено 1 совпадение в 1 главе"
tab_to_list
# Row 150 starts after 9 rows "Строка N." (11 characters with the line
# break), 90 of 12 and 50 of 13; фонарь stands 12 characters into it.
where="$((9 * 11 + 90 * 12 + 50 * 13 + 12)) 6"
press Down Return
for _ in $(seq 50); do [ "$(selection)" == "$where" ] && break; sleep 0.1; done
[ "$(selection)" == "$where" ] || fail "Enter on фонарь selected $(selection), not $where"
read -r first row shown px py <<<"$(probe seen)"
[ "$row" -eq 149 ] || fail "the selection ($(selection)) is on row $row, not 149 ($(probe seen))"
[ "$first" -gt 0 ] && [ "$row" -ge "$first" ] && [ $((row - first)) -lt $(((shown + 2) / 3)) ] ||
  fail "row $row with rows $first.. shown ($shown whole): not in the view's upper third"
echo "фонарь gone to: its row $row, rows from $first shown ($shown whole), at $px $py"
read -r SX SY SW SH < <(window_geometry "$SEARCH")
if [ "$px" -ge "$SX" ] && [ "$px" -lt $((SX + SW)) ] && [ "$py" -ge "$SY" ] && [ "$py" -lt $((SY + SH)) ]; then
  fail "the occurrence at $px $py is under the search window ($SX $SY $SW $SH)"
fi

press Escape
stop_app
echo "the search for every form of a word checked"
