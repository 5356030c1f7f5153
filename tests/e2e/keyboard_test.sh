#!/usr/bin/env bash
# The built reader from the keyboard alone, under Xvfb with the openbox
# window manager: chapters by Ctrl+PageDown and Ctrl+PageUp, the find dialog
# by Ctrl+F, Tab round the dialog, Enter, Alt+Tab back to the dialog, F3,
# Escape and Enter on the Search button, every key held as a person holds it.
# keyboard_read.py presses the keys and reads the window back through AT-SPI.
#   keyboard_test.sh PROGRAM REPO_ROOT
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
AT_SPI_BUS_ADDRESS=$A11Y_ADDRESS "$ATSPI_PYTHON" "$here/keyboard_read.py" "$APP_PID" "$src" || fail "keyboard use"
stop_app
echo "1 passed, 0 failed"
