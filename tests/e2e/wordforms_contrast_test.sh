#!/usr/bin/env bash
# The marked occurrence in the rows of "Поиск по всем главам", measured on a
# screenshot in a dark colour scheme (a KDE session's kdeglobals, as the
# colour test sets it): its letters against what is behind them, on the
# selected row and on the rows around it, at least 4.5:1.
# wordforms_contrast.py types the term, finds the rows through AT-SPI and
# measures their pixels.
#   wordforms_contrast_test.sh PROGRAM REPO_ROOT
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/atspi_bus.sh"
openbox_atspi_test "$@"
for tool in import python3; do command -v "$tool" >/dev/null || fail "$tool is missing"; done

work=$(mktemp -d)
trap 'cleanup; stop_buses; rm -rf "$work"' EXIT
cp -r "$src/Data" "$work/Data"
export HOME=$work/home XDG_RUNTIME_DIR=$work/run
mkdir -p "$HOME"
mkdir -m 700 -p "$XDG_RUNTIME_DIR"
kde_dark_scheme "$work/config"

start_openbox_atspi
read_app "$work" wordforms_contrast.py "the marked occurrence's contrast" "$work" 4.5
