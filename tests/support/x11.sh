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
#
# Nothing here waits without a deadline: a wait that runs out says on
# standard error what it waited for and returns non-zero, so that a test
# stops there (set -e, or its own "|| fail") rather than hanging until the
# test runner's own timeout ends it without a word.

SUPPORT_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
INPUT_X=${INPUT_X:-0} INPUT_Y=${INPUT_Y:-0}
CLICK_PAUSE=${CLICK_PAUSE:-0.2}
KEY_PAUSE=${KEY_PAUSE:-0.05}
# How long one X client here (a search, a move, a screenshot, a clipboard
# read) may take before the server or the program it asks counts as not
# answering. Generous: a loaded machine is slow, but not that slow.
X_ANSWER_WAIT=${X_ANSWER_WAIT:-30}

# now_ms: the time in milliseconds, for deadlines.
now_ms() { echo $(($(date +%s%N) / 1000000)); }

# until_ok SECONDS COMMAND...: runs COMMAND every 0.1 s until it succeeds;
# fails once SECONDS have passed (by the clock, however long each try took).
until_ok() {
  local deadline=$(($(now_ms) + $1 * 1000))
  shift
  while :; do
    "$@" >/dev/null 2>&1 && return 0
    [ "$(now_ms)" -lt "$deadline" ] || return 1
    sleep 0.1
  done
}

# within SECONDS WHAT COMMAND...: runs the program COMMAND (not a shell
# function), ending it if it has not finished within SECONDS. Returns its
# status; when it was ended, says "no WHAT within SECONDS s" on standard
# error and returns 124. For the X clients that can wait for ever: an
# xdotool --sync, a screenshot, a clipboard read, on a server or a program
# that stopped answering.
within() {
  local seconds=$1 what=$2 status=0
  shift 2
  timeout -k 5 "$seconds" "$@" || status=$?
  # 124: ended by timeout's TERM; 137: it ignored that and was killed.
  if [ "$status" -eq 124 ] || [ "$status" -eq 137 ]; then
    echo "no $what within $seconds s" >&2
    return 124
  fi
  return "$status"
}

# end_process PID [SECONDS] [WHAT]: ends the process PID (a child of this
# shell) with SIGTERM and waits for it, SECONDS at most (10 unless told);
# then kills it and fails, naming WHAT (the process's name unless told).
end_process() {
  local pid=$1 seconds=${2:-10} what=${3:-} deadline
  [ -n "$what" ] || what="process $pid ($(ps -o comm= -p "$pid" 2>/dev/null || true))"
  kill "$pid" 2>/dev/null || true
  deadline=$(($(now_ms) + seconds * 1000))
  # A child that has ended stays a zombie until it is waited for: "Z" in
  # its /proc stat (after the command name, which may hold spaces).
  while process_alive "$pid"; do
    if [ "$(now_ms)" -ge "$deadline" ]; then
      echo "$what did not end within $seconds s of SIGTERM; killed" >&2
      kill -KILL "$pid" 2>/dev/null || true
      wait "$pid" 2>/dev/null || true
      return 1
    fi
    sleep 0.05
  done
  wait "$pid" 2>/dev/null || true
}
process_alive() {
  local stat
  stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 1
  stat=${stat##*) }
  [ "${stat%% *}" != Z ]
}

# start_x_server [WxHxDEPTH]: an Xvfb of our own (default 1280x1024x24) with
# nothing on it; sets XVFB_PID and exports DISPLAY and INPUT_DISPLAY. Fails
# if the server has not started within 30 s (a loaded machine may be slow).
# The server keeps going when its last client leaves (-noreset): by default
# it would start afresh then, and a client that connects in that moment is
# turned away ("could not connect to display") or, worse, taken in and then
# never answered, so that it waits for ever for the server's greeting (seen
# with Xvfb 21.1 under load: the connection among the server's open files,
# its request unread). On a bare server that moment comes often: each window
# search is a client of its own, and the program ending between two runs of
# it leaves no client at all.
start_x_server() {
  local fdfile deadline
  fdfile=$(mktemp)
  # Its output goes nowhere: a server that outlives the test must not hold
  # the test's output open.
  Xvfb -displayfd 3 -screen 0 "${1:-1280x1024x24}" -nolisten tcp -noreset 3>"$fdfile" >/dev/null 2>&1 &
  XVFB_PID=$!
  deadline=$(($(now_ms) + 30000))
  until [ -s "$fdfile" ] || [ "$(now_ms)" -ge "$deadline" ] || ! kill -0 "$XVFB_PID" 2>/dev/null; do sleep 0.1; done
  export DISPLAY=":$(head -n1 "$fdfile")"
  rm -f "$fdfile"
  export INPUT_DISPLAY=$DISPLAY
  [ "$DISPLAY" != ":" ]
}

# window_geometry WINDOW [DISPLAY]: "X Y WIDTH HEIGHT" of the window's client
# area, X and Y on the screen (right under a window manager that reparents
# it, too); window_origin gives "X Y" alone.
window_geometry() {
  DISPLAY=${2:-$DISPLAY} within "$X_ANSWER_WAIT" "answer to xwininfo -id $1 on ${2:-$DISPLAY}" xwininfo -id "$1" | awk '
    /Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF}
    /^ *Width:/ {w = $NF} /^ *Height:/ {h = $NF} END {print x, y, w, h}'
}
window_origin() { window_geometry "$@" | cut -d' ' -f1,2; }

# frame_extents WINDOW: "LEFT RIGHT TOP BOTTOM" of the frame the window
# manager put around it, "0 0 0 0" when there is none.
frame_extents() {
  local e
  e=$(within "$X_ANSWER_WAIT" "answer to xprop -id $1 on $DISPLAY" \
    sh -c 'exec xprop -id "$1" -notype _NET_FRAME_EXTENTS 2>/dev/null' sh "$1" | sed -n 's/.*= *//p' | tr -d ',')
  echo "${e:-0 0 0 0}"
}

# visible_windows NAME-REGEX: the visible windows whose titles match, one id
# a line; status 1 when there is none. xdotool's search gives up on the
# first window that is destroyed while it looks at it (an X error, the same
# exit status as finding nothing): as a program starts or ends, or beside a
# program that opens and closes windows, that is often. Such a search is
# made again. Status 2, and why on standard error, when the searches kept
# failing or the X server did not answer one.
visible_windows() {
  local out err status
  err=$(mktemp)
  for _ in $(seq 50); do
    status=0
    out=$(within "$X_ANSWER_WAIT" "answer to a search for the window \"$1\" on $DISPLAY" \
      xdotool search --onlyvisible --name "$1" 2>"$err") || status=$?
    if [ "$status" -eq 124 ]; then
      cat "$err" >&2
      rm -f "$err"
      return 2
    fi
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
# waited for (10 s unless told). Fails (status 1) printing nothing if none
# came, and says on standard error why the last search failed when it did
# not merely find nothing.
find_window() {
  local deadline ids err
  deadline=$(($(now_ms) + ${2:-10} * 1000))
  err=$(mktemp)
  while :; do
    if ids=$(visible_windows "$1" 2>"$err"); then
      rm -f "$err"
      echo "${ids%%$'\n'*}"
      return 0
    fi
    if [ "$(now_ms)" -ge "$deadline" ]; then
      cat "$err" >&2
      rm -f "$err"
      return 1
    fi
    sleep 0.1
  done
}

# wait_gone NAME-REGEX [SECONDS]: until no visible window has that name
# (5 s unless told); fails if one still has.
wait_gone() {
  local status deadline
  deadline=$(($(now_ms) + ${2:-5} * 1000))
  while :; do
    status=0
    visible_windows "$1" >/dev/null 2>&1 || status=$?
    [ "$status" -ne 1 ] || return 0
    [ "$(now_ms)" -lt "$deadline" ] || return 1
    sleep 0.1
  done
}

# input ARGS...: xdotool on $INPUT_DISPLAY, given X_ANSWER_WAIT seconds to
# finish (a mousemove --sync waits for the pointer to arrive).
input() {
  DISPLAY=${INPUT_DISPLAY:-$DISPLAY} within "$X_ANSWER_WAIT" \
    "answer to xdotool $* on ${INPUT_DISPLAY:-$DISPLAY}" xdotool "$@"
}

# click_at X Y [BUTTON]: a click at screen coordinates (of $DISPLAY), the
# button held ~100 ms.
click_at() {
  local x=$((INPUT_X + $1)) y=$((INPUT_Y + $2))
  # (--sync would wait for a motion that never comes when the pointer is
  # there already.)
  if [ "$(input getmouselocation | cut -d' ' -f1,2)" != "x:$x y:$y" ]; then
    input mousemove --sync "$x" "$y" || return
  fi
  input mousedown "${3:-1}" || return
  sleep 0.12
  input mouseup "${3:-1}" || return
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
    for ((i = 0; i < ${#keys[@]}; i++)); do input keydown "${keys[i]}" || return; done
    sleep 0.12
    for ((i = ${#keys[@]} - 1; i >= 0; i--)); do input keyup "${keys[i]}" || return; done
    sleep "$KEY_PAUSE"
  done
}

# type_text TEXT: typed one held key at a time (letters, digits, spaces).
type_text() {
  local i c
  for ((i = 0; i < ${#1}; i++)); do
    c=${1:i:1}
    case "$c" in
      ' ') press space || return ;;
      [A-Z]) press "shift+$c" || return ;;
      *) press "$c" || return ;;
    esac
  done
}

# clipboard: the clipboard's text, as the program put it there (nothing when
# no program holds it); fails when the program holding it does not hand it
# over within X_ANSWER_WAIT seconds.
clipboard() {
  local status=0
  within "$X_ANSWER_WAIT" "clipboard text from the program holding it on $DISPLAY" \
    sh -c 'exec xclip -o -selection clipboard 2>/dev/null' || status=$?
  [ "$status" -ne 124 ]
}
# clear_clipboard: a text no program copies, so that a copy that did not
# happen shows.
clear_clipboard() { printf 'nothing copied' | xclip -i -selection clipboard >/dev/null 2>&1; sleep 0.1; }

# chapter_text FILE: a chapter file as the view shows it (chapter_text.py).
chapter_text() { python3 "$SUPPORT_DIR/chapter_text.py" "$1"; }
