# The accessibility bus of a desktop session, for an end-to-end test: a
# session bus of our own (it starts no services by itself), the
# accessibility bus on it and, on that, the registry. Source it after lib.sh.
#   start_atspi_bus   starts them; sets ATSPI_PYTHON and A11Y_ADDRESS, the
#                     address for the reading side only (the program finds
#                     the bus through the session bus, as on a desktop)
#   stop_buses        ends them and everything they started (on exit too)
# For a test that drives the program under Xvfb with openbox and reads it back
# with one of the Python scripts beside this file:
#   openbox_atspi_test PROGRAM REPO_ROOT   sets app (the program's full path)
#                     and src; fails when openbox is missing
#   start_openbox_atspi                    Xvfb, openbox, then the buses
#   read_app FOLDER SCRIPT WHAT [ARG...]   starts the program in FOLDER, runs
#                     SCRIPT with its process id and the ARGs (fails with WHAT),
#                     stops the program and reports the test passed
ATSPI_PYTHON=${ATSPI_PYTHON:-/usr/bin/python3}
atspi_launcher=${ATSPI_LAUNCHER:-/usr/libexec/at-spi-bus-launcher}
atspi_registryd=${ATSPI_REGISTRYD:-$(dirname "$atspi_launcher")/at-spi2-registryd}

atspi_scripts=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

bus_pids=()
bus_work=""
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
  bus_pids=()
  [ -z "$bus_work" ] || rm -rf "$bus_work"
}
trap 'cleanup; stop_buses' EXIT

start_atspi_bus() {
  local tool
  for tool in "$ATSPI_PYTHON" "$atspi_launcher" "$atspi_registryd" dbus-daemon dbus-send; do
    command -v "$tool" >/dev/null || fail "$tool is missing"
  done
  bus_work=$(mktemp -d)
  cat >"$bus_work/session.conf" <<CONF
<busconfig>
  <type>session</type>
  <listen>unix:dir=$bus_work</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
CONF
  dbus-daemon --config-file="$bus_work/session.conf" --nofork --nopidfile --print-address=3 3>"$bus_work/address" 2>/dev/null &
  bus_pids+=($!)
  until_ok 10 test -s "$bus_work/address" || fail "no session bus"
  DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$bus_work/address")
  export DBUS_SESSION_BUS_ADDRESS

  "$atspi_launcher" --launch-immediately 2>/dev/null &
  bus_pids+=($!)
  until_ok 20 a11y_address || fail "the accessibility bus did not start"
  # Only the reading side gets the address in its environment: the program
  # must find the bus through the session bus (Qt 6.4, given the address
  # directly, connects but never registers).
  A11Y_ADDRESS=$(a11y_address | tr -d ' ')
  "$atspi_registryd" >/dev/null 2>&1 &
  bus_pids+=($!)
  until_ok 20 registry_up || fail "the registry did not start"

  # The program tells the bus about itself whether or not a screen reader runs.
  export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1
}

a11y_address() {
  dbus-send --session --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress
}
registry_up() {
  dbus-send --bus="$A11Y_ADDRESS" --print-reply=literal --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner string:org.a11y.atspi.Registry | grep -q true
}

openbox_atspi_test() {
  app=$(realpath "$1")
  src=$2
  command -v openbox >/dev/null || fail "openbox is missing"
}
start_openbox_atspi() {
  start_xvfb
  start_wm openbox
  start_atspi_bus
}
read_app() {
  local folder=$1 script=$2 what=$3
  shift 3
  start_app "$app" "$folder"
  AT_SPI_BUS_ADDRESS=$A11Y_ADDRESS "$ATSPI_PYTHON" "$atspi_scripts/$script" "$APP_PID" "$@" || fail "$what"
  stop_app
  echo "1 passed, 0 failed"
}
