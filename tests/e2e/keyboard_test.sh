#!/usr/bin/env bash
# The built reader from the keyboard alone, under Xvfb with the openbox
# window manager: chapters by Ctrl+PageDown and Ctrl+PageUp, the find dialog
# by Ctrl+F, Tab round the dialog, Enter, Alt+Tab back to the dialog, F3,
# Escape and Enter on the Search button, every key held as a person holds it.
# keyboard_read.py presses the keys and reads the window back through AT-SPI.
#   keyboard_test.sh PROGRAM REPO_ROOT
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/atspi_bus.sh"
openbox_atspi_test "$@"

start_openbox_atspi
read_app "$src" keyboard_read.py "keyboard use" "$src"
