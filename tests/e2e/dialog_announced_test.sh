#!/usr/bin/env bash
# The find dialog opened and closed ten times from the keyboard, under Xvfb
# with the openbox window manager, watched through the accessibility bus:
# every opening makes the dialog active before its field takes the focus.
#   dialog_announced_test.sh PROGRAM REPO_ROOT
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/atspi_bus.sh"
openbox_atspi_test "$@"

start_openbox_atspi
read_app "$src" dialog_announced.py "the find dialog announced" "$src" 10
