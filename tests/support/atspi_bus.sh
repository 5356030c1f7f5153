#!/usr/bin/env bash
# The accessibility bus of a desktop session, for the tests that read the
# reader as a screen reader does (the end-to-end tests through atspi_bus.sh
# in tests/e2e, the soak through its desktop.py): a session bus of our own
# (it starts no services by itself), the accessibility bus on it and, on
# that, the registry.
#   atspi_bus.sh FOLDER
# Keeps its files in FOLDER (which must exist), the accessibility bus's
# socket too. Once all three are up it prints
#   DBUS_SESSION_BUS_ADDRESS=the session bus
#   A11Y_ADDRESS=the accessibility bus
#   ready
# and runs until it is ended (SIGTERM or SIGINT), when it ends them and all
# they started. Exits non-zero, with a message on stderr, when one of them
# does not come up. The program under test should find the accessibility bus
# through the session bus, as on a desktop: only the reading side is given
# A11Y_ADDRESS (Qt 6.4, given the address directly, connects but never
# registers).
# ATSPI_LAUNCHER, ATSPI_REGISTRYD: the two AT-SPI programs (default: found
# where Debian keeps them).
set -euo pipefail
[ $# -eq 1 ] && [ -d "$1" ] || { echo "usage: atspi_bus.sh FOLDER" >&2; exit 2; }
folder=$(cd "$1" && pwd)

die() { echo "atspi_bus.sh: $*" >&2; exit 1; }

libexec() {
  local dir
  for dir in /usr/libexec /usr/lib/at-spi2-core /usr/lib/at-spi2; do
    [ -x "$dir/$1" ] && { echo "$dir/$1"; return 0; }
  done
  return 1
}
launcher=${ATSPI_LAUNCHER:-$(libexec at-spi-bus-launcher)} || die "at-spi-bus-launcher is missing"
registryd=${ATSPI_REGISTRYD:-$(libexec at-spi2-registryd)} || die "at-spi2-registryd is missing"
for tool in "$launcher" "$registryd" dbus-daemon dbus-send; do
  command -v "$tool" >/dev/null || die "$tool is missing"
done

# shellcheck source=processtree.sh
source "$(dirname "${BASH_SOURCE[0]}")/processtree.sh"
pids=()
stop() {
  stop_trees "${pids[@]}"
  pids=()
}
trap stop EXIT
trap 'exit 0' TERM INT

# wait_for SECONDS WHAT COMMAND...: until COMMAND succeeds, or fails with WHAT.
wait_for() {
  local seconds=$1 what=$2
  shift 2
  for _ in $(seq $((seconds * 20))); do "$@" >/dev/null 2>&1 && return 0; sleep 0.05; done
  die "$what did not start within $seconds s"
}

cat >"$folder/session.conf" <<CONF
<busconfig>
  <type>session</type>
  <listen>unix:dir=$folder</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
CONF
: >"$folder/session-address"
dbus-daemon --config-file="$folder/session.conf" --nofork --nopidfile --print-address=3 \
  3>"$folder/session-address" </dev/null >/dev/null 2>&1 &
pids+=($!)
wait_for 10 "the session bus" test -s "$folder/session-address"
DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$folder/session-address")
export DBUS_SESSION_BUS_ADDRESS

a11y_address() {
  dbus-send --session --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress
}
registry_up() {
  dbus-send --bus="$A11Y_ADDRESS" --print-reply=literal --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner string:org.a11y.atspi.Registry | grep -q true
}

# The launcher puts the accessibility bus's socket in the runtime folder
# (~/.cache when there is none), named after the display number alone, and
# first removes any socket of that name: in a folder shared with other
# sessions, one that gets the display number of another, past or not yet
# ended, takes that one's bus away. This session's runtime folder is its own.
mkdir -p -m 700 "$folder/runtime"
XDG_RUNTIME_DIR="$folder/runtime" "$launcher" --launch-immediately </dev/null >/dev/null 2>&1 &
pids+=($!)
wait_for 20 "the accessibility bus" a11y_address
A11Y_ADDRESS=$(a11y_address | tr -d ' ')
"$registryd" </dev/null >/dev/null 2>&1 &
pids+=($!)
wait_for 20 "the accessibility registry" registry_up

echo "DBUS_SESSION_BUS_ADDRESS=$DBUS_SESSION_BUS_ADDRESS"
echo "A11Y_ADDRESS=$A11Y_ADDRESS"
echo ready
# Until ended; a bus that goes away ends the rest too.
wait -n || true
die "a bus ended by itself"
