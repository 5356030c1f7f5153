#!/usr/bin/env bash
# The search for every form of a word, from the keyboard alone, under Xvfb
# with the openbox window manager, every key held as a person holds it: a
# word in one form finds its other forms as it is typed, "актер" finds
# "актёр", a query typed in the Latin layout, a word one letter off offers
# the right one, a row gone to leaves the occurrence in sight, and one deep
# in a long chapter is scrolled into the upper third of the view.
# wordforms_read.py presses the keys and reads the windows back through
# AT-SPI.
#   wordforms_test.sh PROGRAM REPO_ROOT
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/atspi_bus.sh"
openbox_atspi_test "$@"

work=$(mktemp -d)
trap 'cleanup; stop_buses; rm -rf "$work"' EXIT
cp -r "$src/Data" "$work/Data"
# A word no chapter holds, in the middle of 600 more rows of one: going to
# it must scroll the view.
{ for i in $(seq 300); do printf 'Строка %d.\r\n' "$i"; done
  printf 'Здесь лежит мишура.\r\n'
  for i in $(seq 301 600); do printf 'Строка %d.\r\n' "$i"; done; } | iconv -f UTF-8 -t CP1251 >>"$work/Data/ActPanel.dll"

start_xvfb
start_wm openbox
# The Cyrillic letters the test types, each on a key of its own, as a
# keyboard with a Russian layout has them.
letters=(Cyrillic_em Cyrillic_a Cyrillic_sha Cyrillic_i Cyrillic_en Cyrillic_u Cyrillic_ka Cyrillic_te
         Cyrillic_ie Cyrillic_er Cyrillic_shorti Cyrillic_o)
free=($(xmodmap -pke | awk 'NF == 3 && $1 == "keycode" { print $2 }' | tail -n ${#letters[@]}))
[ ${#free[@]} -eq ${#letters[@]} ] || fail "no free key codes for the Cyrillic letters"
for i in "${!letters[@]}"; do xmodmap -e "keycode ${free[$i]} = ${letters[$i]}"; done
start_atspi_bus
read_app "$work" wordforms_read.py "search every form of a word" "$work"
