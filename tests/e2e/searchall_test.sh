#!/usr/bin/env bash
# The search over every chapter from the keyboard alone, under Xvfb with the
# openbox window manager, every key held as a person holds it: Ctrl+Shift+F,
# a term typed, Enter, the list, Enter on a row on page 2, F3, F4, a term
# found nowhere and a chapter removed from Data/. searchall_read.py presses
# the keys and reads the windows back through AT-SPI.
#   searchall_test.sh PROGRAM REPO_ROOT
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/atspi_bus.sh"
openbox_atspi_test "$@"

# The program runs in a folder of its own, with a copy of the chapters.
work=$(mktemp -d)
trap 'cleanup; stop_buses; rm -rf "$work"' EXIT
cp -r "$src/Data" "$work/Data"

start_xvfb
start_wm openbox
# The Cyrillic letters the test types, on keys of their own, as a keyboard
# with a Russian layout has them (no keys remapped while typing).
free=($(xmodmap -pke | awk 'NF == 3 && $1 == "keycode" { print $2 }' | tail -n 6))
[ ${#free[@]} -eq 6 ] || fail "no free key codes for the Cyrillic letters"
letters=(Cyrillic_i Cyrillic_en Cyrillic_te Cyrillic_ie Cyrillic_er Cyrillic_softsign)
for i in "${!letters[@]}"; do xmodmap -e "keycode ${free[$i]} = ${letters[$i]}"; done
start_atspi_bus
read_app "$work" searchall_read.py "search every chapter" "$work"
