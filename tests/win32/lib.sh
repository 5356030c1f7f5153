# Helpers for the end-to-end tests of the Windows program: the real .exe under
# Wine, in an Xvfb of our own with the openbox window manager, driven with
# xdotool as a person does it (tests/support/x11.sh: a key is held about
# 120 ms, a click is a press and a release) and read back through the
# clipboard, which Wine hands on to X.
#
# What the program shows is read back as a person would (the clipboard after
# Ctrl+A, Ctrl+C) or, where no key may touch the program, with the probe
# (probe.cpp), which reads its windows from outside as a screen reader does.
#
# Each test script is called as  SCRIPT EXE PROBE SOURCE_DIR SCRATCH
# and runs Wine in the prefix VEXLO_E2E_WINEPREFIX (made on first use; else
# one of its own in SCRATCH). Whatever runs in that prefix is ended with the
# test, so no Wine process outlives the test's X server.
set -euo pipefail

# fail MESSAGE: also keeps a picture of the screen in SCRATCH/failure.png.
fail() {
  echo "FAIL: $*" >&2
  [ -n "${DISPLAY:-}" ] && command -v import >/dev/null && import -window root "$SCRATCH/failure.png" 2>/dev/null &&
    echo "the screen at the failure: $SCRATCH/failure.png" >&2
  exit 1
}
# skip MESSAGE: the test cannot run here. Where everything it needs was
# installed for it (VEXLO_WINE_E2E_REQUIRED=1, as scripts/windows.sh sets),
# that is a failure instead: a test that did not run has not passed.
skip() {
  [ -z "${VEXLO_WINE_E2E_REQUIRED:-}" ] || fail "cannot run: $*"
  echo "SKIP: $*"
  exit 77
}

source "$(dirname "${BASH_SOURCE[0]}")/../support/openbox.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../support/x11.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../support/layout.sh"
# Wine answers more slowly than a native program.
CLICK_PAUSE=0.4 KEY_PAUSE=0.15
EXE=$1 PROBE=$2 SRC=$3 SCRATCH=$4
for tool in wine Xvfb openbox xdotool xclip xwininfo xprop python3; do
  command -v "$tool" >/dev/null || skip "$tool is not installed"
done
# A test run in a locale of its own (LC_ALL, e.g. ru_RU.UTF-8 for Wine's
# Russian session, ANSI code page 1251) needs it generated.
if [ -n "${LC_ALL:-}" ] && ! locale -a 2>/dev/null | tr -d '-' | grep -qixF "$(tr -d '-' <<<"$LC_ALL")"; then
  skip "the locale $LC_ALL is not generated (scripts/deps.sh windows makes it)"
fi
[ -f "$EXE" ] || fail "no program at $EXE"
[ -f "$PROBE" ] || fail "no probe at $PROBE"
mkdir -p "$SCRATCH"

export WINEPREFIX=${VEXLO_E2E_WINEPREFIX:-$SCRATCH/wineprefix}
export WINEDEBUG=-all
# No Mono or Gecko installer dialogs: the program needs neither.
export WINEDLLOVERRIDES="mscoree,mshtml=${WINEDLLOVERRIDES:+;$WINEDLLOVERRIDES}"
unset WAYLAND_DISPLAY

cleanup() {
  [ -n "${APP_PID:-}" ] && kill "$APP_PID" 2>/dev/null || true
  wineserver -k >/dev/null 2>&1 || true
  [ -n "${WM_PID:-}" ] && kill "$WM_PID" 2>/dev/null || true
  [ -n "${XVFB_PID:-}" ] && kill "$XVFB_PID" 2>/dev/null || true
  return 0
}
trap cleanup EXIT

# start_display: Xvfb (1280x1024) with openbox managing its windows. The
# prefix is made on first use, with the system colours of the classic
# Windows scheme, so that the window's colours can be told apart.
start_display() {
  start_x_server 1280x1024x24 || fail "Xvfb did not start"
  # A loaded machine may take a while.
  start_openbox 30 "$SCRATCH/openbox.log" || fail "openbox did not start"

  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    wineboot -i >/dev/null 2>&1 || true
    wineserver -w
  fi
  wine reg add 'HKCU\Control Panel\Colors' /v InfoWindow /d "255 255 225" /f >/dev/null 2>&1
  wine reg add 'HKCU\Control Panel\Colors' /v Scrollbar /d "212 208 200" /f >/dev/null 2>&1
  read_layout
}

# system_colours NAME "R G B" [NAME "R G B"...]: a colour scheme set as the
# system's colours in the prefix's registry (HKCU\Control Panel\Colors). The
# prefix is shared with the other tests: the values it had are put back when
# the test ends (a fresh prefix holds none for some names: those are
# removed again). The program's own Wine session reads the colours anew (a
# session still running keeps those it read when it began): the one running
# is let end first.
system_colours() {
  local key='HKCU\Control Panel\Colors' name
  SCHEME_NAMES=()
  declare -gA SCHEME_BEFORE=()
  local -A scheme=()
  while [ $# -ge 2 ]; do
    SCHEME_NAMES+=("$1")
    scheme[$1]=$2
    shift 2
  done
  for name in "${SCHEME_NAMES[@]}"; do
    SCHEME_BEFORE[$name]=$({ wine reg query "$key" /v "$name" 2>/dev/null || true; } | tr -d '\r' |
                           awk -v n="$name" '$1 == n { $1 = ""; $2 = ""; sub(/^ +/, ""); print }')
  done
  trap 'cleanup; restore_system_colours' EXIT
  for name in "${SCHEME_NAMES[@]}"; do
    wine reg add "$key" /v "$name" /d "${scheme[$name]}" /f >/dev/null 2>&1 || fail "could not set $name"
  done
  wineserver -w 2>/dev/null || true
}

# restore_system_colours: the colours system_colours found, put back.
restore_system_colours() {
  local key='HKCU\Control Panel\Colors' name
  for name in "${SCHEME_NAMES[@]}"; do
    if [ -n "${SCHEME_BEFORE[$name]}" ]; then
      wine reg add "$key" /v "$name" /d "${SCHEME_BEFORE[$name]}" /f >/dev/null 2>&1 || true
    else
      wine reg delete "$key" /v "$name" /f >/dev/null 2>&1 || true
    fi
  done
  wineserver -w 2>/dev/null || true
}

# client_geometry WINDOW: sets GX GY GW GH, the client area on the screen.
client_geometry() { read -r GX GY GW GH < <(window_geometry "$1"); }

# start_app FOLDER: runs the program with FOLDER as its current directory and
# waits for its window; WIN is the window, WX WY its client area's origin.
start_app() {
  (cd "$1" && exec wine "$EXE") >"$SCRATCH/wine.log" 2>&1 &
  APP_PID=$!
  WIN=$(find_window '^BORQUIMEL' 60) || true
  [ -n "$WIN" ] || fail "no window (wine log: $(tail -n 5 "$SCRATCH/wine.log"))"
  client_geometry "$WIN"
  WX=$GX WY=$GY
  sleep 0.5
}

# stop_app: closes the window as a person does and waits for the program.
stop_app() {
  xdotool windowactivate --sync "$WIN" 2>/dev/null || true
  press alt+F4
  for _ in $(seq 50); do kill -0 "$APP_PID" 2>/dev/null || break; sleep 0.1; done
  ! kill -0 "$APP_PID" 2>/dev/null || fail "the program did not end when its window was closed"
  wait "$APP_PID" 2>/dev/null || true
  APP_PID=
}

# type_unicode TEXT: puts TEXT (Russian letters too) into the control with
# the focus as a person pastes it: onto the clipboard, then Ctrl+V held.
# Typing such letters key by key is not reliable under Wine: xdotool binds
# each to a spare key for the moment, and Wine, which reads the keyboard map
# when it starts, lost some of them ("гараж" arrived as "гара" or "гаа").
type_unicode() {
  printf '%s' "$1" | xclip -i -selection clipboard >/dev/null 2>&1
  for _ in $(seq 30); do [ "$(clipboard)" == "$1" ] && break; sleep 0.1; done
  press ctrl+v
}

# The chapter entries' places: a label at (left, top) on a page panel lies at
# (8 + 2 + left, 8 + 2 + top) in the window (panel place, its sunken edge).
# The places come from the window description as vexlo-print-layout.exe
# (built with the tests) prints it: "control NAME PARENT KIND LEFT TOP WIDTH
# HEIGHT". Read once the display is up (start_display): a Wine session begun
# without one keeps no display for the windows of the program started next.
read_layout() {
  layout_from wine "$(dirname "$EXE")/../../tests/behaviour/vexlo-print-layout.exe" 2>/dev/null ||
    fail "no window description from vexlo-print-layout.exe"
  local x y w h
  read -r P1X P1Y _ _ <<<"$(place Panel1)"
  [ -n "$P1X" ] || fail "no Panel1 in the window description"
  read -r x y _ _ <<<"$(place Label15)"; CYCLES=("$x" "$y")  # "Циклы", Data/d3d8thk.dll
  read -r x y _ _ <<<"$(place Label42)"; ABOUT=("$x" "$y")   # " О справочнике" on page 2
  read -r x y w h <<<"$(place UpDown1)"
  LEFT_ARROW=($((x + w / 4)) $((y + h / 2))) RIGHT_ARROW=($((x + w - w / 4)) $((y + h / 2)))
  read -r x y w h <<<"$(place Button2)"; SEARCH_BUTTON=($((x + w / 2)) $((y + h / 2)))
  read -r x y w h <<<"$(place Memo1)"; MEMO_POINT=($((x + w / 2)) $((y + h / 2)))
  read -r _ _ CLIENT_W CLIENT_H <<<"$(place Form1)"
  FIND_AT="$(layout_value FindDialog1.Left) $(layout_value FindDialog1.Top)"  # its frame's corner on the screen
  [ -n "$CLIENT_W" ] && [ "$FIND_AT" != " " ] || fail "no window size or find dialog place in the window description"
}
click_entry() { click $((P1X + 2 + $1 + 12)) $((P1Y + 2 + $2 + 8)); }

# view_text: the text view's whole text, as Ctrl+A, Ctrl+C copies it.
view_text() {
  clear_clipboard
  click "${MEMO_POINT[@]}"
  press ctrl+a ctrl+c
  sleep 0.3
  clipboard
}

# to_main: brings the main window to the front as a click on its title bar
# does. On Windows the program's own activation of its main window (when a
# search step gives the text view the focus) does that; Wine 8 does not pass
# it on to the window manager, so the keyboard would stay with the dialog.
to_main() { xdotool windowactivate --sync "$WIN"; sleep 0.2; }

# probe WHAT [TITLE]: see probe.cpp.
probe() { wine "$PROBE" "$@" | tr -d '\r'; }
MAIN_TITLE="BORQUIMEL ' S  VEXLO  BUILDER  MANUAL  V. 2.0"

# selection: the text view's selection as "start length", read without
# touching the program.
selection() { probe selection; }

# current_row TITLE: the current row of the list in the window TITLE.
current_row() { probe list "$1" | head -n 1; }

# soon WANT WHAT COMMAND...: waits until COMMAND prints WANT, for the
# program answers a key in its own time; fails with "WHAT <last>, not WANT"
# if it has not within 5 s.
soon() {
  local want=$1 what=$2 got deadline=$(($(now_ms) + 5000))
  shift 2
  while :; do
    got=$("$@" 2>/dev/null)
    [ "$got" == "$want" ] && return 0
    [ "$(now_ms)" -lt "$deadline" ] || fail "$what $got, not $want"
    sleep 0.1
  done
}

# open_find_on_first_word TITLE: a double click on the view's first word
# (five letters long), then the Search button, which opens the Find dialog
# titled TITLE. Sets FIND.
open_find_on_first_word() {
  xdotool mousemove --sync $((WX + 215)) $((WY + 16)) click --repeat 2 --delay 80 1
  sleep 0.3
  [ "$(selection)" == "0 5" ] || fail "a double click on the first word selected $(selection)"
  click "${SEARCH_BUTTON[@]}"
  FIND=$(find_window "^$1\$" 10) || true
  [ -n "$FIND" ] || fail "the Search button opened no Find dialog"
}

# tab_to_list: Tab pressed until a list box has the focus (8 times at
# most); fails if none gets it.
tab_to_list() {
  for _ in $(seq 8); do
    press Tab
    [ "$(probe focus)" == "ListBox" ] && return 0
  done
  fail "Tab did not reach the list"
}

# expect_not_found TERM: the not-found question for TERM is up, in the
# program's words. Sets QUESTION to the texts of its controls.
expect_not_found() {
  find_window '^Confirm$' 10 >/dev/null || fail "no not-found question for $1"
  QUESTION=$(probe texts Confirm)
  grep -qxF "Текст \"$1\" не найден. Продолжить поиск ?" <<<"$QUESTION" || fail "the question reads [$QUESTION]"
}

# expect_same NAME EXPECTED ACTUAL: line breaks compared as one.
expect_same() {
  local want got
  want=$(printf '%s' "$2" | tr -d '\r')
  got=$(printf '%s' "$3" | tr -d '\r')
  [ "$want" == "$got" ] || fail "$1: expected [${want:0:200}], got [${got:0:200}]"
}
