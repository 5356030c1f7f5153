#!/usr/bin/env bash
# The monospace choice, under Xvfb with the openbox window manager, driven
# as a person drives it and read back through AT-SPI; monospace_read.py does
# the driving and the reading. The screenshots
# stay in the test's folder (monospace-shots).
#   monospace_test.sh PROGRAM REPO_ROOT
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/atspi_bus.sh"
openbox_atspi_test "$@"
shots=$PWD/monospace-shots
rm -rf "$shots" && mkdir -p "$shots"

start_openbox_atspi
read_app "$src" monospace_read.py "monospace choice" "$src" "$shots"
