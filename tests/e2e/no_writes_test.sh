#!/usr/bin/env bash
# The reader writes nothing: under strace, through a chapter load and a
# search, it opens no file for writing and creates, renames or removes none.
source "$(dirname "$0")/lib.sh"
app=$1
src=$2
# One log per thread (-ff): a call that another thread interrupts is then
# still written on one line with its result, not split in two.
logs=$(mktemp -d)
runtime=$(mktemp -d)  # as on a desktop session, the runtime folder exists
export XDG_RUNTIME_DIR=$runtime
start_xvfb

(cd "$src" && exec strace -f -ff -qq -o "$logs/trace" \
   -e trace=open,openat,openat2,creat,rename,renameat,renameat2,unlink,unlinkat,mkdir,mkdirat,truncate,ftruncate,link,linkat,symlink,symlinkat \
   "$app") >/dev/null 2>&1 &
APP_PID=$!
WIN=$(find_window "BORQUIMEL" 20) && [ -n "$WIN" ] || fail "no window"
read -r WX WY < <(window_origin "$WIN")
sleep 0.5

click $((8 + 2 + 8 + 12)) $((8 + 2 + 360 + 7))  # "Циклы"
click 300 60                                     # a place in the text
click $((144 + 16)) $((8 + 8))                  # Search
sleep 0.5
type_text while
press Return
sleep 0.5
grep -q -h 'Data/d3d8thk.dll' "$logs"/trace.* || fail "the chapter was not read (strace saw no open of it)"
# End the traced program itself; strace then writes its last lines and exits.
pkill -TERM -P "$APP_PID" 2>/dev/null || true
for _ in $(seq 50); do kill -0 "$APP_PID" 2>/dev/null || break; sleep 0.2; done
kill -KILL "$APP_PID" 2>/dev/null || true
wait "$APP_PID" 2>/dev/null || true

# Successful calls that write: opens with a write mode or O_CREAT (except
# character devices such as /dev/null), and every call that makes, renames or
# removes a name.
writes=$(grep -h -v -- '= -1 ' "$logs"/trace.* \
  | grep -E 'O_WRONLY|O_RDWR|O_CREAT|O_TRUNC|creat\(|rename|unlink|mkdir|truncate|link\(|linkat\(' \
  | grep -v -E '"/dev/[^"]*"' || true)
rm -rf "$logs" "$runtime"
[ -z "$writes" ] || fail "the program wrote: $writes"
echo "1 passed, 0 failed"
