#!/usr/bin/env bash
# The text size and the text view's context menu, under Xvfb with the openbox
# window manager, driven as a person drives them and read back through
# AT-SPI; textsize_read.py does the driving and the reading. The screenshots
# stay in the test's folder (textsize-shots).
#   textsize_test.sh PROGRAM REPO_ROOT
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/atspi_bus.sh"
openbox_atspi_test "$@"
shots=$PWD/textsize-shots
rm -rf "$shots" && mkdir -p "$shots"

start_openbox_atspi
read_app "$src" textsize_read.py "text size and context menu" "$src" "$shots"
