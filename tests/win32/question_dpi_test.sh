#!/usr/bin/env bash
# The not-found question at 144 dots per inch is sized to its text as at 96:
# its frame is the 96-dpi frame scaled by about 1.5 (each side within 1.25
# to 1.75 times), neither a mostly empty box nor a cut one, and it stands
# in the middle of the screen. The X screen shows each box at the size Wine
# gives it. The error box is held to the same measure.
source "$(dirname "$0")/lib.sh"

chapters=$SCRATCH/chapters
rm -rf "$chapters"
mkdir -p "$chapters/Data"
printf 'Vexlo one, VEXLO two; vexlo three.\r\n' >"$chapters/Data/d3d8thk.dll"

restore_dpi() { wine reg delete 'HKCU\Control Panel\Desktop' /v LogPixels /f >/dev/null 2>&1 || true; }
trap 'restore_dpi; cleanup' EXIT

# on_screen NAME TITLE W H: the box's window on the X screen is as large as
# the client area Wine reports (W x H). GetWindowRect alone would not show a
# box that Wine has laid out while the screen still shows the window at the
# size it was created with (the message box template, 540x399 at 144 dpi).
on_screen() {
  local id x y w h
  id=$(find_window "^$2\$" 5) || true
  [ -n "$id" ] || fail "no window for $1"
  read -r x y w h <<<"$(window_geometry "$id")"
  [ "$w $h" == "$3 $4" ] || fail "$1 at $dpi dpi is ${w}x$h on the screen, but ${3}x$4 inside Wine"
}

# measure DPI: starts the program at DPI, brings up the question and then
# the error box; sets Q (question: left top width height, client width
# height), L (the same with a long term) and E (error box).
measure() {
  local dpi=$1
  if [ "$1" == 96 ]; then restore_dpi; else
    wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null 2>&1
  fi
  # A Wine session of its own, which reads the resolution as it begins (the
  # system's fonts and metrics included), as a Windows session would.
  wineserver -k >/dev/null 2>&1 || true
  wineserver -w
  start_app "$chapters"
  local scale=$(($1 * 100 / 96))
  click $(((10 + CYCLES[0] + 12) * scale / 100)) $(((10 + CYCLES[1] + 8) * scale / 100))
  sleep 0.5
  press ctrl+f
  find_window "^$FIND_TITLE\$" 10 >/dev/null || fail "Ctrl+F opened no Find dialog at $1 dpi"
  sleep 0.3
  type_text qqq
  press Return
  expect_not_found qqq
  read -r -a Q <<<"$(probe frame Confirm)"
  on_screen "the question" Confirm "${Q[4]}" "${Q[5]}"
  press Return  # Yes: the dialog stays, and the question comes again with a long term
  wait_gone '^Confirm$' || fail "Enter did not answer the question at $1 dpi"
  xdotool windowactivate --sync "$(find_window "^$FIND_TITLE\$" 10)"
  press ctrl+a
  type_unicode "$LONG_TERM"
  press Return
  expect_not_found "$LONG_TERM"
  read -r -a L <<<"$(probe frame Confirm)"
  on_screen "the question with a long term" Confirm "${L[4]}" "${L[5]}"
  press Escape
  wait_gone '^Confirm$' || fail "Escape did not answer the question at $1 dpi"
  wait_gone "^$FIND_TITLE\$" || fail "the Find dialog stayed at $1 dpi"
  # An entry whose file is missing: the error box.
  xdotool windowactivate --sync "$WIN"
  click $(((10 + CYCLES[0] + 12) * scale / 100)) $(((10 + CYCLES[1] + 8 - 24) * scale / 100))
  find_window '^vexlo-manual$' 10 >/dev/null || fail "no error box at $1 dpi"
  read -r -a E <<<"$(probe frame vexlo-manual)"
  on_screen "the error box" vexlo-manual "${E[4]}" "${E[5]}"
  press Return
  wait_gone '^vexlo-manual$' || fail "Enter did not close the error box at $1 dpi"
  stop_app
}

# scaled_by_half NAME SMALL LARGE: LARGE is SMALL times 1.25 to 1.75.
scaled_by_half() {
  (( $3 * 100 >= $2 * 125 && $3 * 100 <= $2 * 175 )) ||
    fail "$1 is $3 pixels at 144 dpi against $2 at 96: not about 1.5 times"
}

LONG_TERM="$(printf 'term%.0s' {1..30}) end"  # 124 characters: the question's text wraps
case "${LC_ALL:-}" in ru_RU*) FIND_TITLE=Поиск ;; *) FIND_TITLE=Find ;; esac
start_display
measure 96
q96=("${Q[@]}") l96=("${L[@]}") e96=("${E[@]}")
measure 144
echo "question ${q96[2]}x${q96[3]} at 96 dpi, ${Q[2]}x${Q[3]} at 144; with the long term ${l96[2]}x${l96[3]}," \
  "${L[2]}x${L[3]}; error box ${e96[2]}x${e96[3]}, ${E[2]}x${E[3]}"
scaled_by_half "the question's width" "${q96[2]}" "${Q[2]}"
scaled_by_half "the question's height" "${q96[3]}" "${Q[3]}"
scaled_by_half "the question's width with a long term" "${l96[2]}" "${L[2]}"
scaled_by_half "the question's height with a long term" "${l96[3]}" "${L[3]}"
scaled_by_half "the error box's width" "${e96[2]}" "${E[2]}"
scaled_by_half "the error box's height" "${e96[3]}" "${E[3]}"
read -r screen_width screen_height <<<"$(probe screen)"
(( Q[0] == (screen_width - Q[2]) / 2 && Q[1] == (screen_height - Q[3]) / 2 )) ||
  fail "the question at 144 dpi stands at ${Q[0]},${Q[1]}, not centred on the ${screen_width}x$screen_height screen"
echo "the boxes at 144 dpi checked"
