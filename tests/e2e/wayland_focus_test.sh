#!/usr/bin/env bash
# The reader natively on Wayland in sway, after Find Next: it asks the
# compositor to activate its window with a token made from the key press that
# found the text (the activation protocol), and the reader sees the found text
# selected either way: in the text with the focus where the compositor grants
# the activation, as an inactive selection where it only marks the window
# urgent, as sway does by default. Keys come from a virtual keyboard (wtype),
# each held about 100 ms; the screen is read with grim. The protocol is read
# from the program's Wayland debug output.
#   wayland_focus_test.sh PROGRAM REPO_ROOT
source "$(dirname "$0")/lib.sh"
app=$1
src=$2
start_compositor sway
work=$(mktemp -d)
trap 'cleanup; rm -rf "$work"' EXIT
log=$work/wayland.log

(cd "$src" && exec env QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=1 "$app") >/dev/null 2>"$log" &
APP_PID=$!
until_ok 20 grep -q 'set_app_id("org.vexlo.Manual")' "$log" || fail "no Wayland window"
main_surface=$(grep -o 'get_xdg_surface(new id xdg_surface@[0-9]*, wl_surface@[0-9]*)' "$log" | head -n1 | sed 's/.*, //; s/)//')
tree() { swaymsg -t get_tree; }
# The client area of the window titled $1, "X Y W H" on the output; and
# whether it has the focus.
content_rect() {
  tree | python3 -c '
import json, sys
def walk(n):
    yield n
    for c in n.get("nodes", []) + n.get("floating_nodes", []):
        yield from walk(c)
for n in walk(json.load(sys.stdin)):
    if n.get("name") == sys.argv[1] and n.get("pid"):
        r, w = n["rect"], n["window_rect"]
        print(r["x"] + w["x"], r["y"] + w["y"], w["width"], w["height"], "focused" if n["focused"] else "unfocused",
              "urgent" if n["urgent"] else "")
        break
' "$1"
}
until_ok 10 sh -c "swaymsg -t get_tree | grep -q BORQUIMEL" || fail "sway does not show the window"
sleep 1  # the about page is written on the timer's first tick

# keys KEY...: one virtual keyboard typing each key held ~120 ms. Its first
# event only brings the keyboard in (a modifier, pressed and let go).
keys() {
  local seq=(-M shift -s 120 -m shift -s 300) key
  for key in "$@"; do
    case "$key" in
      ctrl+*) seq+=(-M ctrl -P "${key#ctrl+}" -s 120 -p "${key#ctrl+}" -m ctrl -s 80) ;;
      *) seq+=(-P "$key" -s 120 -p "$key" -s 80) ;;
    esac
  done
  wtype "${seq[@]}"
}

# The caret to the start, then Search (the button after the text in the Tab
# order): the find dialog, with the focus.
keys ctrl+Home Tab space
until_ok 10 grep -q 'set_title("Найти")' "$log" || fail "Search did not open the find dialog"
until_ok 10 sh -c "swaymsg -t get_tree | grep -q '\"name\": \"Найти\"'" || fail "sway does not show the find dialog"
sleep 0.5
read -r mx my mw mh _ < <(content_rect "BORQUIMEL ' S  VEXLO  BUILDER  MANUAL  V. 2.0")
[ -n "${mh:-}" ] || fail "no main window in sway's tree"
grim -g "$mx,$my ${mw}x$mh" "$work/before.png" || fail "no screenshot"

# The term, then Enter: Find Next selects "VEXLO" in the about page's title.
keys v e x l o Return
until_ok 5 grep -q 'xdg_activation_v1@[0-9]*\.activate(' "$log" || fail "no activation asked for after Find Next"
# The token is made from the Enter key's press (its serial), for the main window.
enter_serial=$(grep -o 'wl_keyboard@[0-9]*\.key([0-9]*, [0-9]*, [0-9]*, 1)' "$log" | tail -n1 | sed 's/.*(\([0-9]*\),.*/\1/')
grep -q "xdg_activation_token_v1@[0-9]*\.set_serial($enter_serial, wl_seat" "$log" ||
  fail "the activation token is not made from the key press $enter_serial"
grep -q "xdg_activation_v1@[0-9]*\.activate(\"[^\"]*\", $main_surface)" "$log" ||
  fail "the activation is not asked for the main window $main_surface"
sleep 1
read -r _ _ _ _ focus urgent < <(content_rect "BORQUIMEL ' S  VEXLO  BUILDER  MANUAL  V. 2.0")
echo "after Find Next the main window is $focus ${urgent:-}"
grim -g "$mx,$my ${mw}x$mh" "$work/after.png" || fail "no screenshot"

# The found text shows: a solid block of one new colour in the text view,
# where the title was plain before (the text view starts 200 px in).
python3 -c '
import sys
sys.path.insert(0, sys.argv[3])
from collections import Counter
from shot_check import Shot
before, after = Shot(sys.argv[1]), Shot(sys.argv[2])
changed = Counter(after.rgb(x, y) for y in range(8, 120) for x in range(200, min(after.w, 753))
                  if before.rgb(x, y) != after.rgb(x, y))
colour, n = changed.most_common(1)[0] if changed else ((0, 0, 0), 0)
print("selection: %d pixels of #%02x%02x%02x" % (n, *colour))
sys.exit(0 if n >= 150 else 1)
' "$work/before.png" "$work/after.png" "$(cd "$(dirname "$0")" && pwd)" ||
  { trap - EXIT; cleanup; fail "the found text is not shown selected (screenshots in $work)"; }
stop_app
echo "1 passed, 0 failed"
