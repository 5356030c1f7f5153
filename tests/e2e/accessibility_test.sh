#!/usr/bin/env bash
# The built reader with a screen reader's eyes: under Xvfb, with a session bus
# and the accessibility bus of our own, atspi_read.py presses chapter entries
# and the arrows through their actions, reads the text view through the Text
# interface, reads the error box of a chapter that cannot load, and checks the
# window's role, language and page states as a running screen reader keeps them.
#   accessibility_test.sh PROGRAM REPO_ROOT
source "$(dirname "$0")/lib.sh"
app=$(realpath "$1")
src=$2
here=$(cd "$(dirname "$0")" && pwd)
python=${ATSPI_PYTHON:-/usr/bin/python3}
launcher=${ATSPI_LAUNCHER:-/usr/libexec/at-spi-bus-launcher}
registryd=${ATSPI_REGISTRYD:-$(dirname "$launcher")/at-spi2-registryd}
for tool in "$python" "$launcher" "$registryd" dbus-daemon dbus-send; do
  command -v "$tool" >/dev/null || fail "$tool is missing"
done

# Every process started here, and what they started, ends with the script.
bus_pids=()
descendants() {
  local child
  for child in $(ps -o pid= --ppid "$1" 2>/dev/null); do
    descendants "$child"
    echo "$child"
  done
}
stop_buses() {
  local pid all=()
  for pid in "${bus_pids[@]}"; do all+=($(descendants "$pid") "$pid"); done
  [ ${#all[@]} -eq 0 ] || kill "${all[@]}" 2>/dev/null || true
}
trap 'cleanup; stop_buses; rm -rf "${work:-}"' EXIT

# until_ok SECONDS COMMAND...: runs COMMAND every 0.1 s until it succeeds.
until_ok() {
  local tries=$(($1 * 10))
  shift
  for _ in $(seq "$tries"); do "$@" >/dev/null 2>&1 && return 0; sleep 0.1; done
  return 1
}

start_xvfb

# A session bus of our own, which starts no services by itself: only the
# processes below run.
work=$(mktemp -d)
cat >"$work/session.conf" <<EOF
<busconfig>
  <type>session</type>
  <listen>unix:dir=$work</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
EOF
dbus-daemon --config-file="$work/session.conf" --nofork --nopidfile --print-address=3 3>"$work/address" 2>/dev/null &
bus_pids+=($!)
until_ok 10 test -s "$work/address" || fail "no session bus"
DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$work/address")
export DBUS_SESSION_BUS_ADDRESS

# The accessibility bus and, on it, the registry.
"$launcher" --launch-immediately 2>/dev/null &
bus_pids+=($!)
a11y_address() {
  dbus-send --session --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress
}
until_ok 10 a11y_address || fail "the accessibility bus did not start"
# Only the reading side gets the address in its environment: the reader
# itself must find the bus through the session bus (Qt 6.4, given the address
# directly, connects but never registers).
a11y=$(a11y_address | tr -d ' ')
"$registryd" >/dev/null 2>&1 &
bus_pids+=($!)
registry_up() {
  dbus-send --bus="$a11y" --print-reply=literal --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner string:org.a11y.atspi.Registry | grep -q true
}
until_ok 10 registry_up || fail "the registry did not start"

# The reader tells the bus about itself whether or not a screen reader runs.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1

start_app "$app" "$src"
AT_SPI_BUS_ADDRESS=$a11y "$python" "$here/atspi_read.py" chapters "$APP_PID" "$src" || fail "reading the chapters"
stop_app

# A screen reader that keeps what it has learnt about the window.
start_app "$app" "$src"
AT_SPI_BUS_ADDRESS=$a11y "$python" "$here/atspi_read.py" reader "$APP_PID" || fail "keeping the window's states"
stop_app

empty=$(mktemp -d)
start_app "$app" "$empty"
AT_SPI_BUS_ADDRESS=$a11y "$python" "$here/atspi_read.py" errorbox "$APP_PID" || fail "reading the error box"
stop_app
rm -rf "$empty"
echo "1 passed, 0 failed"
