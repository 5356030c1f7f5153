#!/usr/bin/env bash
# The text size and the text view's context menu, under Xvfb with the openbox
# window manager, driven as a person drives them and read back through
# AT-SPI; textsize_read.py does the driving and the reading. The screenshots
# stay in the test's folder (textsize-shots).
#   textsize_test.sh PROGRAM REPO_ROOT
source "$(dirname "$0")/lib.sh"
app=$(realpath "$1")
src=$2
here=$(cd "$(dirname "$0")" && pwd)
source "$here/atspi_bus.sh"
command -v openbox >/dev/null || fail "openbox is missing"
shots=$PWD/textsize-shots
rm -rf "$shots" && mkdir -p "$shots"

start_xvfb
start_wm openbox
start_atspi_bus
start_app "$app" "$src"
AT_SPI_BUS_ADDRESS=$A11Y_ADDRESS "$ATSPI_PYTHON" "$here/textsize_read.py" "$APP_PID" "$src" "$shots" ||
  fail "text size and context menu"
stop_app
echo "1 passed, 0 failed"
