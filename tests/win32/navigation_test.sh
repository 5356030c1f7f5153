#!/usr/bin/env bash
# Back and forward, a chapter's sections and the index of the commands in the
# Windows program under Wine, as a person drives them: "Транспорт" scrolled
# down, "Циклы", then Alt+Left back to the caret and the first visible row
# left; Alt+Right; the mouse's back button; the keyboard's browser keys
# (WM_APPCOMMAND); back and forward across the two pages; Ctrl+T and a
# heading chosen with the arrow keys, Alt+Down / Alt+Up; Ctrl+I, the first
# letters of a command, Enter, then F3. Positions are the program's own
# (CR LF counts two), read through the probe.
source "$(dirname "$0")/lib.sh"

INDEX="Указатель команд"
chapters=$SCRATCH/chapters
rm -rf "$chapters"
mkdir -p "$chapters"
cp -r "$SRC/Data" "$chapters/Data"

# expect WHAT FILE [NAME]: offsets in FILE as the view holds it.
#   headings          the start of every heading, one a line
#   places NAME       the command NAME's places, one a line
expect() { python3 "$(dirname "$0")/navigation_expect.py" "$@"; }
first_visible() { probe pitch | cut -d' ' -f2; }
wait_selection() {
  for _ in $(seq 50); do [ "$(selection)" == "$1" ] && return 0; sleep 0.1; done
  fail "$2: the selection is $(selection), not $1"
}

start_display
start_app "$chapters"
read -r x y _ _ <<<"$(place Label6)"; TRANSPORT=("$x" "$y")  # "Транспорт (машины...)", Data/Background.jpg

click_entry "${TRANSPORT[@]}"
click "${MEMO_POINT[@]}"
press Next Next Next
left_selection=$(selection) left_top=$(first_visible)
[ "$left_top" -gt 0 ] || fail "three PageDowns left the view at its top"
click_entry "${CYCLES[@]}"
[ "$(first_visible)" == 0 ] || fail "Циклы does not open at its top"
press alt+Left
wait_selection "$left_selection" "Alt+Left"
[ "$(first_visible)" == "$left_top" ] || fail "Alt+Left: first visible character $(first_visible), not $left_top"
echo "ok: Транспорт -> Циклы -> Alt+Left: selection $left_selection and first visible character $left_top restored"
press alt+Right
wait_selection "0 0" "Alt+Right"
[ "$(first_visible)" == 0 ] || fail "Alt+Right: Циклы not at its top"

# The mouse's back button (X button 8, the system's first extra button).
xdotool mousemove --sync $((WX + MEMO_POINT[0])) $((WY + MEMO_POINT[1])) click 8
wait_selection "$left_selection" "the mouse's back button"
[ "$(first_visible)" == "$left_top" ] || fail "back button: first visible character $(first_visible), not $left_top"
echo "ok: the mouse's back button goes back to Транспорт, place restored"

# The keyboard's browser keys (WM_APPCOMMAND): forward to Циклы, back again.
press XF86Forward
wait_selection "0 0" "the browser's forward key"
press XF86Back
wait_selection "$left_selection" "the browser's back key"
echo "ok: the keyboard's browser keys go forward and back"

# Back across the two pages: the arrows to page 2, " Интерьеры" clicked;
# back shows page 1 with Транспорт, forward page 2 again.
shown_page() { if probe texts "$MAIN_TITLE" | grep -x ' Интерьеры' >/dev/null; then echo 2; else echo 1; fi; }
click "${RIGHT_ARROW[@]}"
read -r x y _ _ <<<"$(place Label27)"
click_entry "$x" "$y"
wait_selection "0 0" "a click on Интерьеры"
[ "$(shown_page)" == 2 ] || fail "page 2 is not shown with Интерьеры"
press alt+Left
wait_selection "$left_selection" "Alt+Left from page 2"
[ "$(shown_page)" == 1 ] || fail "Alt+Left to Транспорт left page 2 shown"
[ "$(first_visible)" == "$left_top" ] || fail "Alt+Left from page 2: first visible character $(first_visible)"
press alt+Right
wait_selection "0 0" "Alt+Right to Интерьеры"
[ "$(shown_page)" == 2 ] || fail "Alt+Right to Интерьеры left page 1 shown"
press alt+Left
wait_selection "$left_selection" "Alt+Left to Транспорт again"
echo "ok: back and forward across the two pages show the page holding the chapter"

# Ctrl+T: the popup menu of the headings; the third chosen.
mapfile -t heads < <(expect headings "$chapters/Data/Background.jpg")
press ctrl+t
for _ in $(seq 30); do [ "$(probe menu)" == yes ] && break; sleep 0.1; done
[ "$(probe menu)" == yes ] || fail "Ctrl+T opened no menu"
press Down Down Down Return  # the first Down lights the first heading
wait_selection "${heads[2]} 0" "a heading chosen"
[ "$(first_visible)" == "${heads[2]}" ] || fail "the heading's line is not at the top: $(first_visible)"
press alt+Down
wait_selection "${heads[3]} 0" "Alt+Down"
press alt+Up
wait_selection "${heads[2]} 0" "Alt+Up"
echo "ok: Ctrl+T and a heading chosen, Alt+Down, Alt+Up"

# Ctrl+I, "text.sh", Enter: the explaining place; F3 the next one.
press ctrl+i
WINDOW=$(find_window "^$INDEX\$" 20) || true
[ -n "$WINDOW" ] || fail "Ctrl+I opened no index window"
press t e x t period s h
for _ in $(seq 50); do [ "$(probe list "$INDEX" | sed -n 2p)" != "" ] && [ "$(probe list "$INDEX" | wc -l)" -eq 3 ] && break; sleep 0.1; done
rows=$(probe list "$INDEX")
[ "$(sed -n 2p <<<"$rows" | cut -d' ' -f1)" == text.show ] || fail "the filtered commands: [$rows]"
# Down and Up in the field choose another command.
press Down
soon "1" "Down in the field: current command" current_row "$INDEX"
press Up
soon "0" "Up in the field: current command" current_row "$INDEX"
read -r file places < <(expect explaining "$chapters" text.show)
press Return
read -r first second _ <<<"$places"
wait_selection "$first 9" "Enter on text.show"
press F3
wait_selection "$second 9" "F3 after the index"
echo "ok: Ctrl+I, text.sh, Enter: text.show selected in $file; F3 the next one"
stop_app
echo "1 passed, 0 failed"
