#!/usr/bin/env bash
# The text size and the text view's context menu in the Windows program
# under Wine, driven as a person drives them: Ctrl+Plus twice, Ctrl with the
# wheel, Ctrl+0, each read back as the edit control's row pitch (the font's
# line height) and on a screenshot at 100, 200 and 300 %; the menu, which
# replaces the edit's own, by a right-click (Select all, Copy) and by
# Shift+F10 (Escape, Find).
source "$(dirname "$0")/lib.sh"

# pitch: the text view's row pitch in pixels.
pitch() { probe pitch | cut -d' ' -f1; }
# wait_pitch TEST: until the pitch passes [ "$(pitch)" TEST ] (10 s at most).
wait_pitch() {
  for _ in $(seq 50); do
    [ "$(pitch)" "$@" ] && return 0
    sleep 0.2
  done
  fail "the rows' pitch is $(pitch), expected $*"
}
wait_menu() {
  for _ in $(seq 50); do
    [ "$(probe menu)" == "$1" ] && return 0
    sleep 0.2
  done
  fail "a context menu on the screen: $(probe menu), expected $1"
}
# shot NAME: the text view on a screenshot.
shot() { import -window root -crop 553x529+$((WX + 200))+$((WY + 8)) "$SCRATCH/$1.png"; }

start_display
start_app "$SRC"
click_entry "${CYCLES[@]}"
text=$(chapter_text "$SRC/Data/d3d8thk.dll")
p100=$(pitch)
[ "$p100" -gt 0 ] || fail "no row pitch at 100 % ($p100)"
shot size-100

press ctrl+plus ctrl+plus
wait_pitch -gt "$p100"
p150=$(pitch)
echo "ok: Ctrl+Plus twice: rows $p100 -> $p150 px"

# Ctrl with the wheel over the text: two notches up.
xdotool mousemove --sync $((WX + MEMO_POINT[0])) $((WY + MEMO_POINT[1]))
xdotool keydown ctrl
sleep 0.1
xdotool click 4
sleep 0.15
xdotool click 4
sleep 0.1
xdotool keyup ctrl
wait_pitch -gt "$p150"
p200=$(pitch)
echo "ok: Ctrl+wheel two notches: rows $p200 px"
shot size-200
press ctrl+plus ctrl+plus ctrl+plus
wait_pitch -gt "$p200"
p300=$(pitch)
shot size-300
press ctrl+plus
sleep 0.5
[ "$(pitch)" == "$p300" ] || fail "Ctrl+Plus at 300 % changed the rows to $(pitch) px"
echo "ok: 300 %: rows $p300 px; Ctrl+Plus there does nothing"

# The about page with 300 % chosen: written at 100 %, one text a row; the
# next chapter opens at 300 % again.
click "${RIGHT_ARROW[@]}"
click_entry "${ABOUT[@]}"
sleep 1
probe rows | python3 "$SRC/tests/win32/about_page.py" || fail "the about page with 300 % chosen"
[ "$(pitch)" == "$p100" ] || fail "the about page's rows are $(pitch) px, not $p100"
click "${LEFT_ARROW[@]}"
click_entry "${CYCLES[@]}"
wait_pitch == "$p300"
echo "ok: the about page with 300 % chosen shows at 100 %, one text a row; the next chapter at 300 %"
press ctrl+0
wait_pitch == "$p100"
echo "ok: Ctrl+0: rows $p100 px again"
expect_same "the text after the sizes" "$text" "$(view_text)"

# A right-click: the program's menu; Select all (the second item), then Copy (the first).
press ctrl+Home
click "${MEMO_POINT[@]}" 3
wait_menu yes
press Down Down Return
wait_menu no
read -r start length <<<"$(selection)"
[ "$start" == 0 ] && [ "$length" -gt 1000 ] || fail "right-click, Выделить всё selected $start $length"
clear_clipboard
click "${MEMO_POINT[@]}" 3
wait_menu yes
press Down Return
wait_menu no
expect_same "right-click, Копировать" "$text" "$(clipboard)"
echo "ok: right-click: Выделить всё selects $length characters, Копировать copies the chapter"

# Shift+F10 with a word selected; Escape gives the focus back to the text.
press ctrl+Home shift+ctrl+Right
before=$(selection)
press shift+F10
wait_menu yes
press Escape
wait_menu no
[ "$(probe focus)" == "Edit" ] || fail "after Escape the focus is on $(probe focus)"
[ "$(selection)" == "$before" ] || fail "the menu moved the selection: $(selection), was $before"
# Shift+F10, Найти… (the third item): the Find dialog with the selected word.
press shift+F10
wait_menu yes
press Down Down Down Return
FIND=$(find_window '^Find$' 10) || true
[ -n "$FIND" ] || fail "Найти… opened no Find dialog"
word=$(probe texts Find | sed -n 3p)
# Wine's Find dialog passes its field through the ANSI code page, which in
# this prefix has no Cyrillic letters: the word's length is what is compared.
read -r _ selected <<<"$before"
[ "${#word}" == "$selected" ] || fail "the Find dialog holds [$word], the selection is $before"
echo "ok: Shift+F10: Escape leaves the focus in the text; Найти… opens the Find dialog with [$word]"
press Escape
wait_gone '^Find$'

python3 - "$SCRATCH" "$p100" "$p200" "$p300" <<'PY' || fail "the screenshots' rows do not grow with the size"
import subprocess, sys
folder, *pitches = sys.argv[1:]
def ink_pitch(path):
    pgm = subprocess.run(["convert", path, "-colorspace", "gray", "-depth", "8", "pgm:-"], capture_output=True,
                         check=True).stdout
    parts = pgm.split(maxsplit=4)
    w, h, data = int(parts[1]), int(parts[2]), parts[4]
    inked = [any(data[y * w + x] < 100 for x in range(6, w - 24)) for y in range(4, h - 4)]
    tops = [y for y in range(1, len(inked)) if inked[y] and not inked[y - 1]]
    gaps = sorted(b - a for a, b in zip(tops, tops[1:]))
    return gaps[len(gaps) // 2] if gaps else 0
found = [ink_pitch(f"{folder}/size-{s}.png") for s in (100, 200, 300)]
print("rows' pitch on the screenshots: 100 %%: %d px, 200 %%: %d px, 300 %%: %d px (probe: %s)" % (*found, " ".join(pitches)))
sys.exit(0 if 0 < found[0] < found[1] < found[2] else 1)
PY
stop_app
echo "1 passed, 0 failed"
