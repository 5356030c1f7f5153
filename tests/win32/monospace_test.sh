#!/usr/bin/env bash
# The monospace choice in the Windows program under Wine, driven as a person
# drives it: Ctrl+M on the about page (which keeps the window's font), on the
# chapter "Подусловия (проверки)" (every character of a row as wide as the
# next), with the text size, and the context menu's check item. Read back as
# the left edges of the first visible row's characters and the rows' pitch.
source "$(dirname "$0")/lib.sh"

# steps: the distinct distances between neighbouring characters of the first
# visible row (one number for a fixed-pitch font).
steps() { probe columns | tr ' ' '\n' | awk 'NR > 1 { print $1 - prev } { prev = $1 }' | sort -un | tr '\n' ' '; }
monospaced() { [ "$(steps | wc -w)" -eq 1 ]; }
wait_steps() {  # wait_steps mono|proportional
  for _ in $(seq 50); do
    if monospaced; then [ "$1" == mono ] && return 0; else [ "$1" == proportional ] && return 0; fi
    sleep 0.2
  done
  fail "the first row's character steps are [$(steps)], expected $1"
}
pitch() { probe pitch | cut -d' ' -f1; }

start_display
start_app "$SRC"
read -r x y _ _ <<<"$(place Label8)"
TABLE_ENTRY=("$x" "$y")  # "Подусловия (проверки)", Data/OverWrite.dll

# On the about page Ctrl+M is taken, but the page keeps the window's font.
about_pitch=$(pitch)
press ctrl+m
sleep 0.5
probe rows | python3 "$SRC/tests/win32/about_page.py" || fail "the about page after Ctrl+M"
[ "$(pitch)" == "$about_pitch" ] || fail "Ctrl+M changed the about page's rows to $(pitch) px"
echo "ok: Ctrl+M on the about page leaves it as it was"

# The chapter opens in the monospace font, at 100 %.
click_entry "${TABLE_ENTRY[@]}"
wait_steps mono
p100=$(pitch)
echo "ok: the chapter opens monospaced: every character $(steps)px wide, rows $p100 px"

# Ctrl+M again: the window's font, the same size.
press ctrl+m
wait_steps proportional
[ "$(pitch)" -le $((p100 + 2)) ] && [ "$(pitch)" -ge $((p100 - 2)) ] ||
  fail "the window's font at 100 % has rows of $(pitch) px against $p100"
echo "ok: Ctrl+M again: the window's font (steps $(steps)px)"

# With the size: 150 %, monospaced again by Ctrl+M.
press ctrl+plus ctrl+plus
press ctrl+m
wait_steps mono
[ "$(pitch)" -gt "$p100" ] || fail "at 150 % the rows are $(pitch) px, not more than $p100"
echo "ok: at 150 % monospaced: steps $(steps)px, rows $(pitch) px"

# The context menu's check item, chosen by its access key "М".
click "${MEMO_POINT[@]}" 3
for _ in $(seq 25); do [ "$(probe menu)" == yes ] && break; sleep 0.2; done
[ "$(probe menu)" == yes ] || fail "no context menu"
press Cyrillic_em
wait_steps proportional
echo "ok: the context menu's «Моноширинный шрифт» turns it off"
stop_app
