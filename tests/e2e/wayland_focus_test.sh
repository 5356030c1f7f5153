#!/usr/bin/env bash
# The reader natively on Wayland (VEXLO_E2E_DESKTOP: sway or mutter), after
# Find Next: it asks the compositor to activate its main window with a token
# made from the key press that found the text (the activation protocol), and
# the reader sees the found text selected either way: where the compositor
# grants the activation, in the text, which has the keyboard again (Ctrl+C
# there copies it); where it refuses it (sway by default only marks the window
# urgent), as an inactive selection, seen on a screenshot (grim). Keys come
# from a virtual keyboard (wtype; mutter's remote-desktop service), each held
# about 120 ms. The protocol is read from the program's Wayland debug output.
#   wayland_focus_test.sh PROGRAM REPO_ROOT
source "$(dirname "$0")/lib.sh"
app=$1
src=$2
here=$(cd "$(dirname "$0")" && pwd)
desktop=${VEXLO_E2E_DESKTOP:-sway}
start_compositor "$desktop"
work=$(mktemp -d)
trap 'cleanup; rm -rf "$work"' EXIT
log=$work/wayland.log

(cd "$src" && exec env QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=1 "$app") >/dev/null 2>"$log" &
APP_PID=$!
until_ok 20 grep -q 'set_app_id("org.vexlo.Manual")' "$log" || fail "no Wayland window"
main_surface=$(grep -o 'get_xdg_surface(new id xdg_surface@[0-9]*, wl_surface@[0-9]*)' "$log" | head -n1 | sed 's/.*, //; s/)//')
caption="BORQUIMEL ' S  VEXLO  BUILDER  MANUAL  V. 2.0"
# sway: the client area of the window titled $1 on the output, "X Y W H",
# then whether it has the focus and is marked urgent.
sway_window() {
  swaymsg -t get_tree | python3 -c '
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
until_ok 10 grep -q 'xdg_toplevel@[0-9]*\.configure([1-9]' "$log" || fail "the compositor does not show the window"
sleep 1  # the about page is written on the timer's first tick

# keys KEY...: each key (a letter, a name, ctrl+NAME) held ~120 ms, from one
# virtual keyboard whose first event only brings it in.
keys() {
  if [ "$desktop" = mutter ]; then
    DBUS_SESSION_BUS_ADDRESS=$MUTTER_BUS "${GI_PYTHON:-/usr/bin/python3}" "$here/mutter_keys.py" "$@" ||
      fail "mutter took no keys"
    return
  fi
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
sleep 0.5
if [ "$desktop" = sway ]; then
  read -r mx my mw mh _ < <(sway_window "$caption")
  [ -n "${mh:-}" ] || fail "no main window in sway's tree"
  grim -g "$mx,$my ${mw}x$mh" "$work/before.png" || fail "no screenshot"
fi

# The term, then Enter: Find Next selects "VEXLO" in the about page's title.
# What the program said and heard from the term on:
keys v e x l o
mark=$(wc -l <"$log")
since() { tail -n +$((mark + 1)) "$log"; }
keys Return
# The Enter key's press: the one key pressed since the term was typed but the
# virtual keyboard's first event (Control or Shift: key codes 29 and 42).
enter_serial() {
  since | grep -o 'wl_keyboard@[0-9]*\.key([0-9]*, [0-9]*, [0-9]*, 1)' | grep -v ', \(29\|42\), 1)' |
    tail -n1 | sed 's/.*(\([0-9]*\),.*/\1/'
}
enter_heard() { [ -n "$(enter_serial)" ]; }
until_ok 5 enter_heard || fail "the program never heard Enter"
serial=$(enter_serial)
# A token made from that press (its serial), then the main window activated.
from_enter() { since | sed -n "/\.set_serial($serial, wl_seat/,\$p"; }
token_from_enter() { from_enter | grep -q set_serial; }
until_ok 5 token_from_enter || fail "no activation token made from the key press $serial: $(since | grep set_serial)"
main_activated() { from_enter | grep -q "xdg_activation_v1@[0-9]*\.activate(\"[^\"]*\", $main_surface)"; }
until_ok 5 main_activated || fail "no activation of the main window $main_surface asked for after Find Next"

# Granted: the main window has the keyboard back, and the text the focus.
granted() { since | grep -q "wl_keyboard@[0-9]*\.enter([0-9]*, $main_surface,"; }
if until_ok 5 granted; then
  echo "$desktop activated the main window after Find Next"
  keys ctrl+c
  until_ok 5 sh -c '[ "$(xclip -o -selection clipboard)" = VEXLO ]' ||
    fail "Ctrl+C in the text after Find Next copied '$(xclip -o -selection clipboard 2>/dev/null)', not the found VEXLO"
elif [ "$desktop" = sway ]; then
  read -r _ _ _ _ focus urgent < <(sway_window "$caption")
  echo "sway did not activate the main window after Find Next: it is $focus ${urgent:-}"
  grim -g "$mx,$my ${mw}x$mh" "$work/after.png" || fail "no screenshot"
  # The found text shows: a block of one new colour in the text view (from
  # 200 px in) where the title was plain before.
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
' "$work/before.png" "$work/after.png" "$here" ||
    { trap - EXIT; cleanup; fail "the found text is not shown selected (screenshots in $work)"; }
else
  fail "$desktop did not activate the main window after Find Next"
fi
stop_app
echo "1 passed, 0 failed"
