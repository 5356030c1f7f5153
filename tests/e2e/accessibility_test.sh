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
source "$here/atspi_bus.sh"

start_xvfb
start_atspi_bus
python=$ATSPI_PYTHON
a11y=$A11Y_ADDRESS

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
