#!/usr/bin/env bash
# The find dialog opened and closed ten times from the keyboard, under Xvfb
# with the openbox window manager, watched through the accessibility bus:
# every opening makes the dialog active before its field takes the focus.
#   dialog_announced_test.sh PROGRAM REPO_ROOT
source "$(dirname "$0")/lib.sh"
app=$(realpath "$1")
src=$2
here=$(cd "$(dirname "$0")" && pwd)
source "$here/atspi_bus.sh"
command -v openbox >/dev/null || fail "openbox is missing"

start_xvfb
start_wm openbox
start_atspi_bus
start_app "$app" "$src"
AT_SPI_BUS_ADDRESS=$A11Y_ADDRESS "$ATSPI_PYTHON" "$here/dialog_announced.py" "$APP_PID" "$src" 10 ||
  fail "the find dialog announced"
stop_app
echo "1 passed, 0 failed"
