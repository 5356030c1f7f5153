# Driving a program on an X server as a person does, for the end-to-end
# tests of the Linux program (tests/e2e) and of the Windows program under
# Wine (tests/win32): an Xvfb of our own, windows found and measured,
# clicks and keys held for about a tenth of a second, typing, the clipboard,
# and a chapter file as the view shows it.
#
# Input goes to $INPUT_DISPLAY ($DISPLAY unless a compositor draws into
# another server), with the screen's origin at INPUT_X, INPUT_Y there. The
# pauses after a click and after a key (CLICK_PAUSE, KEY_PAUSE, in seconds)
# give the program time to answer before the next one.

SUPPORT_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
INPUT_X=${INPUT_X:-0} INPUT_Y=${INPUT_Y:-0}
CLICK_PAUSE=${CLICK_PAUSE:-0.2}
KEY_PAUSE=${KEY_PAUSE:-0.05}

# until_ok SECONDS COMMAND...: runs COMMAND every 0.1 s until it succeeds.
until_ok() {
  local tries=$(($1 * 10))
  shift
  for _ in $(seq "$tries"); do "$@" >/dev/null 2>&1 && return 0; sleep 0.1; done
  return 1
}

# start_x_server [WxHxDEPTH]: an Xvfb of our own (default 1280x1024x24) with
# nothing on it; sets XVFB_PID and exports DISPLAY and INPUT_DISPLAY. Fails
# if the server has not started within 30 s (a loaded machine may be slow).
start_x_server() {
  local fdfile
  fdfile=$(mktemp)
  Xvfb -displayfd 3 -screen 0 "${1:-1280x1024x24}" -nolisten tcp 3>"$fdfile" 2>/dev/null &
  XVFB_PID=$!
  for _ in $(seq 300); do [ -s "$fdfile" ] && break; sleep 0.1; done
  export DISPLAY=":$(head -n1 "$fdfile")"
  rm -f "$fdfile"
  export INPUT_DISPLAY=$DISPLAY
  [ "$DISPLAY" != ":" ]
}

# window_geometry WINDOW [DISPLAY]: "X Y WIDTH HEIGHT" of the window's client
# area, X and Y on the screen (right under a window manager that reparents
# it, too); window_origin gives "X Y" alone.
window_geometry() {
  DISPLAY=${2:-$DISPLAY} xwininfo -id "$1" | awk '
    /Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF}
    /^ *Width:/ {w = $NF} /^ *Height:/ {h = $NF} END {print x, y, w, h}'
}
window_origin() { window_geometry "$@" | cut -d' ' -f1,2; }

# frame_extents WINDOW: "LEFT RIGHT TOP BOTTOM" of the frame the window
# manager put around it, "0 0 0 0" when there is none.
frame_extents() {
  local e
  e=$(xprop -id "$1" -notype _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= *//p' | tr -d ',')
  echo "${e:-0 0 0 0}"
}

# visible_windows NAME-REGEX: the visible windows whose titles match, one id
# a line; status 1 when there is none. xdotool's search gives up on the
# first window that is destroyed while it looks at it (an X error, the same
# exit status as finding nothing): as a program starts or ends, or beside a
# program that opens and closes windows, that is often. Such a search is
# made again.
visible_windows() {
  local out err
  err=$(mktemp)
  for _ in $(seq 50); do
    out=$(xdotool search --onlyvisible --name "$1" 2>"$err") || true
    grep -q "X Error" "$err" || break
  done
  if grep -q "X Error" "$err"; then
    echo "xdotool search kept failing: $(head -n2 "$err")" >&2
    rm -f "$err"
    return 2
  fi
  rm -f "$err"
  [ -n "$out" ] || return 1
  echo "$out"
}

# find_window NAME-REGEX [SECONDS]: a visible window whose title matches,
# waited for (10 s unless told); prints nothing if none came.
find_window() {
  local deadline ids
  deadline=$(($(date +%s%N) + ${2:-10} * 1000000000))
  while :; do
    if ids=$(visible_windows "$1" 2>/dev/null); then
      echo "${ids%%$'\n'*}"
      return 0
    fi
    [ "$(date +%s%N)" -lt "$deadline" ] || return 0
    sleep 0.1
  done
}

# wait_gone NAME-REGEX [SECONDS]: until no visible window has that name
# (5 s unless told); fails if one still has.
wait_gone() {
  local status
  for _ in $(seq $((${2:-5} * 10))); do
    status=0
    visible_windows "$1" >/dev/null 2>&1 || status=$?
    [ "$status" -ne 1 ] || return 0
    sleep 0.1
  done
  return 1
}

# input ARGS...: xdotool on $INPUT_DISPLAY.
input() { DISPLAY=${INPUT_DISPLAY:-$DISPLAY} xdotool "$@"; }

# click_at X Y [BUTTON]: a click at screen coordinates (of $DISPLAY), the
# button held ~100 ms.
click_at() {
  local x=$((INPUT_X + $1)) y=$((INPUT_Y + $2))
  # (--sync would wait for a motion that never comes when the pointer is
  # there already.)
  if [ "$(input getmouselocation | cut -d' ' -f1,2)" != "x:$x y:$y" ]; then
    input mousemove --sync "$x" "$y"
  fi
  input mousedown "${3:-1}"
  sleep 0.12
  input mouseup "${3:-1}"
  sleep "$CLICK_PAUSE"
}

# click X Y [BUTTON]: the same at the client coordinates of the program's
# window, whose client area starts at WX, WY on the screen.
click() { click_at $((WX + $1)) $((WY + $2)) "${3:-1}"; }

# press KEYS...: each argument a key or a chord (ctrl+a); its keys pressed in
# order, held ~100 ms and released in reverse order, then a short pause.
press() {
  local chord keys i
  for chord in "$@"; do
    IFS=+ read -r -a keys <<<"$chord"
    for ((i = 0; i < ${#keys[@]}; i++)); do input keydown "${keys[i]}"; done
    sleep 0.12
    for ((i = ${#keys[@]} - 1; i >= 0; i--)); do input keyup "${keys[i]}"; done
    sleep "$KEY_PAUSE"
  done
}

# type_text TEXT: typed one held key at a time (letters, digits, spaces).
type_text() {
  local i c
  for ((i = 0; i < ${#1}; i++)); do
    c=${1:i:1}
    case "$c" in
      ' ') press space ;;
      [A-Z]) press "shift+$c" ;;
      *) press "$c" ;;
    esac
  done
}

# clipboard: the clipboard's text, as the program put it there.
clipboard() { xclip -o -selection clipboard 2>/dev/null || true; }
# clear_clipboard: a text no program copies, so that a copy that did not
# happen shows.
clear_clipboard() { printf 'nothing copied' | xclip -i -selection clipboard >/dev/null 2>&1; sleep 0.1; }

# chapter_text FILE: a chapter file as the view shows it (chapter_text.py).
chapter_text() { python3 "$SUPPORT_DIR/chapter_text.py" "$1"; }
