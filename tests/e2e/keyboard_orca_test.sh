#!/usr/bin/env bash
# The built reader with the Orca screen reader, under Xvfb with openbox: Orca
# speaks through speech-dispatcher (espeak-ng) into a null sound device and
# keeps a debug log, which keyboard_orca.py checks against the keys it pressed:
# the window named as a frame, a Russian voice for the chapter's line and the
# find field, the field's term read whole, and the find dialog opened ten
# times, each time announced as the dialog, then its field with label and text.
# With ORCA_DRIVER=searchall_orca.py, that script drives and checks instead
# (the search over every chapter).
#   keyboard_orca_test.sh PROGRAM REPO_ROOT
source "$(dirname "$0")/lib.sh"
app=$(realpath "$1")
src=$2
here=$(cd "$(dirname "$0")" && pwd)
source "$here/atspi_bus.sh"
for tool in openbox orca speech-dispatcher; do
  command -v "$tool" >/dev/null || fail "$tool is missing"
done

# A home of our own: Orca's and speech-dispatcher's settings, the sound device.
home=$(mktemp -d)
trap 'cleanup; stop_buses; rm -rf "$home"' EXIT
export HOME=$home XDG_CONFIG_HOME=$home/config XDG_DATA_HOME=$home/data XDG_CACHE_HOME=$home/cache
export XDG_RUNTIME_DIR=$home/run
mkdir -p "$XDG_RUNTIME_DIR" "$XDG_CONFIG_HOME/speech-dispatcher"
chmod 700 "$XDG_RUNTIME_DIR"
printf 'pcm.!default { type null }\n' >"$HOME/.asoundrc"
cat >"$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf" <<CONF
AudioOutputMethod "alsa"
AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"
DefaultModule espeak-ng
CONF

start_xvfb
start_wm openbox
start_atspi_bus
# Speech-dispatcher started here, not by Orca, so that it ends with the test.
speech-dispatcher --run-single --timeout 0 --communication-method unix_socket \
  --socket-path "$XDG_RUNTIME_DIR/speechd.sock" --config-dir "$XDG_CONFIG_HOME/speech-dispatcher" >/dev/null 2>&1 &
bus_pids+=($!)
export SPEECHD_ADDRESS="unix_socket:$XDG_RUNTIME_DIR/speechd.sock"
until_ok 10 test -S "$XDG_RUNTIME_DIR/speechd.sock" || fail "speech-dispatcher did not start"

# Orca refuses to start while any other process of this user is named orca
# (it looks them up in /proc), even one in another session with buses of its
# own, such as this test run elsewhere at the same time. In a process
# namespace of its own it sees only its own session, as on a desktop where
# one Orca runs per session. Orca is the namespace's first process there;
# the signal that ends it is sent to the process unshare forked.
own_processes=()
for form in "--pid --fork --mount-proc" "--map-current-user --pid --fork --mount-proc"; do
  # shellcheck disable=SC2086
  if unshare $form true 2>/dev/null; then
    read -r -a own_processes <<<"unshare $form"
    break
  fi
done
[ ${#own_processes[@]} -gt 0 ] ||
  echo "note: no process namespace for Orca; it will not start while another Orca runs" >&2

start_app "$app" "$src"
echo "start $(date +%H:%M:%S.%6N)" >"$home/marks"
AT_SPI_BUS_ADDRESS=$A11Y_ADDRESS "${own_processes[@]}" orca --debug-file "$home/orca.log" >"$home/orca.out" 2>&1 &
orca=$!
bus_pids+=($orca)
AT_SPI_BUS_ADDRESS=$A11Y_ADDRESS "$ATSPI_PYTHON" "$here/${ORCA_DRIVER:-keyboard_orca.py}" drive "$APP_PID" "$src" "$home/marks" ||
  fail "driving the reader; Orca $(kill -0 "$orca" 2>/dev/null && echo runs || echo ended), its output: $(tail -n 20 "$home/orca.out")"
# Orca writes its log in blocks: it is whole once Orca has ended.
orca_itself=$orca
[ ${#own_processes[@]} -eq 0 ] || orca_itself=$(ps -o pid= --ppid "$orca" | head -n1)
[ -z "$orca_itself" ] || kill "$orca_itself" 2>/dev/null || true
wait "$orca" 2>/dev/null || true
"$ATSPI_PYTHON" "$here/${ORCA_DRIVER:-keyboard_orca.py}" check "$home/orca.log" "$home/marks" || fail "what Orca said"
stop_app
echo "1 passed, 0 failed"
