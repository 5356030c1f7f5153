#!/usr/bin/env bash
# The reader on a desktop (VEXLO_E2E_DESKTOP: bare Xvfb, openbox, or weston,
# mutter, kwin or sway with XWayland), used as a person uses it: it starts on
# X11 with the class its desktop entry names, its exact caption and its fixed
# size, the whole window, frame included, centred on the work area, the about
# page written with its one line break after the last text, a chapter shown,
# and a search round (Search, Find Next twice, the question answered Yes, then
# Cancel) with the find dialog's window at the screen point the window
# description gives each time it opens (sway centres it instead).
#   desktop_test.sh PROGRAM REPO_ROOT
source "$(dirname "$0")/lib.sh"
app=$1
src=$2
desktop=${VEXLO_E2E_DESKTOP:-bare}
# Sizes and places from the window description.
layout_beside "$app"
size=$(place Form1)
panel=$(place Panel1)
cycles=$(place Label15)
search=$(place Button2)
read -r _ _ client_w client_h <<<"$size"
read -r panel_x panel_y _ _ <<<"$panel"
read -r cycles_x cycles_y _ _ <<<"$cycles"
read -r search_x search_y search_w search_h <<<"$search"
find_at="$(layout_value FindDialog1.Left),$(layout_value FindDialog1.Top)"
start_desktop

start_app "$app" "$src"
echo "window at $WX,$WY on $desktop"

# X11, even with a Wayland compositor to talk to: start_app found the window
# on the X server. Its class ties it to the desktop entry.
if [ "$desktop" != bare ] && [ "$desktop" != openbox ]; then
  [ -n "${WAYLAND_DISPLAY:-}" ] && [ -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ] || fail "no Wayland compositor to choose"
fi
class=$(xprop -id "$WIN" -notype WM_CLASS | sed -n 's/.*= "[^"]*", "\([^"]*\)"/\1/p')
wanted=$(sed -n 's/^StartupWMClass=//p' "$src/packaging/org.vexlo.Manual.desktop")
[ -n "$class" ] && [ "$class" = "$wanted" ] || fail "window class '$class', the desktop entry names '$wanted'"
# The caption as the desktop gets it, spaces and all; the fixed size, asked
# for as the least and the largest one.
caption=$(xprop -id "$WIN" -notype _NET_WM_NAME | sed -n 's/^_NET_WM_NAME = "\(.*\)"$/\1/p')
[ "$caption" = "BORQUIMEL ' S  VEXLO  BUILDER  MANUAL  V. 2.0" ] || fail "caption '$caption'"
[ "${WIDTH}x$HEIGHT" = "${client_w}x$client_h" ] || fail "window ${WIDTH}x$HEIGHT, not ${client_w}x$client_h"
hints=$(xprop -id "$WIN" WM_NORMAL_HINTS)
grep -q "minimum size: $client_w by $client_h" <<<"$hints" && grep -q "maximum size: $client_w by $client_h" <<<"$hints" ||
  fail "size hints do not fix the size: $hints"

# The frame's outline: the client area and the frame the window manager drew
# around it (none without a window manager; weston draws one but does not say
# how wide it is, so there only the client area can be seen).
frame_box() {
  local x y w h l r t b
  read -r x y w h < <(window_geometry "$1")
  read -r l r t b < <(frame_extents "$1")
  echo "$((x - l)) $((y - t)) $((w + l + r)) $((h + t + b))"
}
if [ "$desktop" != weston ]; then
  read -r fx fy fw fh < <(frame_box "$WIN")
  read -r ax ay aw ah < <(xprop -root -notype _NET_WORKAREA 2>/dev/null | sed -n 's/.*= *//p' | tr -d ',' | cut -d' ' -f1-4) || true
  if [ -z "${aw:-}" ]; then  # no window manager: the whole screen
    ax=0 ay=0
    read -r aw ah < <(xwininfo -root | awk '/^ *Width:/ {w = $NF} /^ *Height:/ {h = $NF} END {print w, h}')
  fi
  [ "$fx $fy" = "$((ax + (aw - fw) / 2)) $((ay + (ah - fh) / 2))" ] ||
    fail "window ${fw}x$fh at $fx,$fy (frame included) is not centred on the work area ${aw}x$ah+$ax+$ay"
fi

# The about page at start: the texts follow each other, ending with the last
# one, and the view holds no line break but the one it held at start.
sleep 0.3
view_text >/dev/null
clipboard | python3 -c '
import sys
text = sys.stdin.read()
ending = "Borquimel, 2006 г." + " " * 80
if "ИЗДАНИЕ ВТОРОЕ" not in text: sys.exit("the about page is not shown")
if text.count("\n") != 1 or not text.rstrip("\n").endswith(ending):
    sys.exit("the about page has line breaks at %s, not the one of the start" %
             [i for i, c in enumerate(text) if c == "\n"])
' || fail "about page"

# "Циклы" on page 1 (an entry lies inside the panel's sunken edge).
click $((panel_x + 2 + cycles_x + 12)) $((panel_y + 2 + cycles_y + 7))
[ "$(view_text)" = "$(chapter_text "$src/Data/d3d8thk.dll")" ] || fail "Циклы does not show Data/d3d8thk.dll"

# The find dialog's window (frame included) is where the description says.
dialog_at_its_place() {
  local dialog
  dialog=$(find_window '^Найти$') && [ -n "$dialog" ] || fail "no find dialog"
  sleep 0.4
  if [ "$desktop" = weston ]; then
    # weston places a dialog of an X11 program itself, wherever asked.
    echo "find dialog's client area at $(window_origin "$dialog") (placed by weston)"
  elif [ "$desktop" = sway ]; then
    # sway centres a floating window on the output, a dialog too.
    local x y w h
    read -r x y w h < <(window_geometry "$dialog")
    [ "$x,$y" = "$(((1280 - w) / 2)),$(((1024 - h) / 2))" ] ||
      fail "find dialog ${w}x$h at $x,$y, not centred by sway"
  else
    read -r dx dy _ < <(frame_box "$dialog")
    [ "$dx,$dy" = "$find_at" ] || fail "find dialog at $dx,$dy (frame included), not $find_at"
  fi
  DIALOG=$dialog
  read -r DX DY DW DH < <(window_geometry "$dialog")
}
# Find Next, clicked with the mouse: the button is the top one at the
# dialog's right edge. (Enter would do it too, but its key is then released
# in the text view, which has the focus back by then, and a key released
# there moves the start of the next search to the selection.)
find_next() {
  click_at $((DX + DW - 50)) $((DY + 21))
  sleep 0.3
}

# The search round, from the top: the caret at the first character, Search
# with nothing selected, the term typed in capitals (the match-case box is
# clear), Find Next.
click 400 300
press ctrl+Home
click $((search_x + search_w / 2)) $((search_y + search_h / 2))
dialog_at_its_place
type_text RADIUS
find_next
if [ "$desktop" = weston ]; then
  # weston keeps the dialog of an X11 program active and does not let the
  # program activate its main window: the occurrence is selected, but the
  # view shows its selection only with the focus. The round goes on.
  find_next
else
  # The view has the focus back and shows the occurrence selected, as the
  # chapter spells it. Ctrl+C there is a key released in the text: the next
  # search starts at the selection again, and finds the same occurrence first.
  until_ok 5 sh -c "[ \"\$(xdotool getwindowfocus)\" = $WIN ]" ||
    fail "the focus did not come back to the main window (it is in $(xdotool getwindowfocus); main window: $(
      xprop -id "$WIN" _NET_WM_STATE _NET_WM_USER_TIME | tr '\n' ' '); dialog: $(xprop -id "$DIALOG" _NET_WM_USER_TIME))"
  press ctrl+c
  sleep 0.3
  [ "$(clipboard)" = radius ] || fail "Find Next did not select 'radius' in the text (clipboard: '$(clipboard)')"
  find_next
  find_next
fi
# No third one: the question; Yes keeps the dialog open.
find_next
box=$(find_window '^Confirm$') && [ -n "$box" ] || fail "no question after the last occurrence"
press Return
wait_gone '^Confirm$' || fail "Yes did not close the question"
[ -n "$(find_window '^Найти$' 2)" ] || fail "Yes closed the find dialog"
# Again the question, the start being still after the last occurrence;
# Cancel closes the dialog too.
find_next
box=$(find_window '^Confirm$') && [ -n "$box" ] || fail "no question the second time"
press Escape
wait_gone '^(Confirm|Find)$' || fail "Cancel left the question or the dialog open"
echo "question answered"

# Opened again: at its place again.
click $((search_x + search_w / 2)) $((search_y + search_h / 2))
dialog_at_its_place
press Escape
stop_app
echo "1 passed, 0 failed"
