# start_openbox SECONDS LOG: the openbox window manager on $DISPLAY, with the
# system's own settings; returns 0 once it manages windows (within SECONDS),
# 1 if it does not. Sets WM_PID. openbox has been seen to end at once, seldom,
# on an X server that had just started: it is then started again, at most
# three times, and what it said (kept in LOG) is shown on standard error.
# Uses now_ms and within from x11.sh.
start_openbox() {
  local seconds=$1 log=$2 attempt deadline
  for attempt in 1 2 3; do
    openbox --sm-disable >/dev/null 2>"$log" &
    WM_PID=$!
    deadline=$(($(now_ms) + seconds * 1000))
    while :; do
      within "$X_ANSWER_WAIT" "answer to xprop -root on $DISPLAY" \
        sh -c 'exec xprop -root -notype _NET_SUPPORTING_WM_CHECK 2>/dev/null' | grep -q 'window id' && return 0
      kill -0 "$WM_PID" 2>/dev/null || break
      [ "$(now_ms)" -lt "$deadline" ] || break
      sleep 0.1
    done
    if kill -0 "$WM_PID" 2>/dev/null; then  # running, but not managing in time
      echo "openbox did not manage the windows of $DISPLAY within $seconds s" >&2
      return 1
    fi
    echo "openbox ended at once (attempt $attempt): $(cat "$log")" >&2
    sleep 0.5
  done
  return 1
}
