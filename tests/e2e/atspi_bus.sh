# The accessibility bus of a desktop session, for an end-to-end test: a
# session bus of our own (it starts no services by itself), the
# accessibility bus on it and, on that, the registry
# (tests/support/atspi_bus.sh). Source it after lib.sh.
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

# shellcheck source=../support/processtree.sh
source "$atspi_scripts/../support/processtree.sh"
bus_pids=()
bus_work=""
stop_buses() {
  stop_trees "${bus_pids[@]}"
  bus_pids=()
  [ -z "$bus_work" ] || rm -rf "$bus_work"
}
trap 'cleanup; stop_buses' EXIT

# The buses come from tests/support/atspi_bus.sh, which the soak uses too.
start_atspi_bus() {
  command -v "$ATSPI_PYTHON" >/dev/null || fail "$ATSPI_PYTHON is missing"
  bus_work=$(mktemp -d)
  ATSPI_LAUNCHER=$atspi_launcher ATSPI_REGISTRYD=$atspi_registryd \
    bash "$atspi_scripts/../support/atspi_bus.sh" "$bus_work" >"$bus_work/addresses" 2>"$bus_work/log" &
  local bus=$! started=$SECONDS
  bus_pids+=("$bus")
  until grep -qx ready "$bus_work/addresses"; do
    kill -0 "$bus" 2>/dev/null || fail "no accessibility bus: $(cat "$bus_work/log")"
    ((SECONDS - started < 60)) || fail "the accessibility bus did not start within 60 s"
    sleep 0.05
  done
  DBUS_SESSION_BUS_ADDRESS=$(sed -n 's/^DBUS_SESSION_BUS_ADDRESS=//p' "$bus_work/addresses")
  A11Y_ADDRESS=$(sed -n 's/^A11Y_ADDRESS=//p' "$bus_work/addresses")
  export DBUS_SESSION_BUS_ADDRESS

  # The program tells the bus about itself whether or not a screen reader runs.
  export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1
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
