#!/usr/bin/env bash
# After the not-found question is answered No or Cancel with the Find dialog
# open, the dialog closes and the program itself hands the keyboard back:
# its main window is the active one (for the window manager too) and the
# text view has the focus, so that Ctrl+End and Ctrl+Home work at once,
# with no click. Answered by key (N, Escape) and by a click on No, as a
# person answers it; each time the focus is read from outside.
source "$(dirname "$0")/lib.sh"

chapters=$SCRATCH/chapters
rm -rf "$chapters"
mkdir -p "$chapters/Data"
printf 'Vexlo one, VEXLO two; vexlo three.\r\n\xca\xee\xed\xe5\xf6.\r\n' >"$chapters/Data/d3d8thk.dll"  # "Конец."
length=44  # characters in the view: 34, CR LF, 6, CR LF

start_display
start_app "$chapters"
click_entry "${CYCLES[@]}"

# answer HOW: the Find dialog opened, a term found nowhere, Find Next, the
# question answered HOW; then where the focus went.
answer() {
  press ctrl+f
  find_window '^Find$' 10 >/dev/null || fail "Ctrl+F opened no Find dialog"
  sleep 0.3
  press ctrl+a
  type_text qqq
  press Return
  expect_not_found qqq
  case $1 in
  key-n) press n ;;
  escape) press Escape ;;
  click-no)
    local line
    line=$(probe controls Confirm | grep -P '^Button\t.*\t&No$') || fail "the question has no No button"
    read -r bx by bw bh <<<"$(cut -f2 <<<"$line")"
    click_at $((bx + bw / 2)) $((by + bh / 2))
    ;;
  esac
  wait_gone '^Confirm$' || fail "$1 did not answer the question"
  wait_gone '^Find$' || fail "$1 left the Find dialog open"
  sleep 0.5
  # The window manager's active window is the main one, and in it the
  # text view has the keyboard.
  local active
  active=$(xprop -root -notype _NET_ACTIVE_WINDOW | grep -o '0x[0-9a-f]*')
  (( active == WIN )) || fail "after $1 the active window is $active ($(xprop -id "$active" -notype WM_NAME 2>/dev/null)), not the main window $WIN"
  [ "$(probe focusroot | tr '\n' '|')" == "$MAIN_TITLE|Edit|" ] ||
    fail "after $1 the focus is in [$(probe focusroot | tr '\n' ' ')], not in the text view"
  press ctrl+End
  soon "$length 0" "after $1 Ctrl+End the selection is" selection
  press ctrl+Home
  soon "0 0" "after $1 Ctrl+Home the selection is" selection
}

for how in key-n escape click-no; do answer "$how"; done
stop_app
echo "3 passed, 0 failed"
