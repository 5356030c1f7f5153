#!/usr/bin/env bash
# Back and forward, a chapter's sections and the index of the commands in the
# built reader, under Xvfb with the openbox window manager, as a person drives
# them (keys held, the mouse's back button, clicks on the arrows and an entry
# of page 2): "Транспорт" -> "Циклы" -> back with the caret and the first
# visible row restored, back and forward across the two pages, Ctrl+T and a
# heading, Alt+Down / Alt+Up, Ctrl+I with a command's first letters, Enter,
# F3. navigation_read.py drives and reads the windows back through AT-SPI:
# the sections menu's items and the index window's controls.
#   navigation_test.sh PROGRAM REPO_ROOT
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/atspi_bus.sh"
openbox_atspi_test "$@"

start_openbox_atspi
read_app "$src" navigation_read.py "getting around" "$src"
