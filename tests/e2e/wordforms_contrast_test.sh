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
export HOME=$work/home XDG_RUNTIME_DIR=$work/run XDG_CONFIG_HOME=$work/config
export XDG_CURRENT_DESKTOP=KDE KDE_SESSION_VERSION=5
mkdir -p "$HOME" "$XDG_CONFIG_HOME"
mkdir -m 700 -p "$XDG_RUNTIME_DIR"
cat >"$XDG_CONFIG_HOME/kdeglobals" <<'INI'
[Colors:Window]
BackgroundNormal=34,38,44
ForegroundNormal=226,228,230

[Colors:View]
BackgroundNormal=24,27,31
ForegroundNormal=232,233,235

[Colors:Button]
BackgroundNormal=46,51,58
ForegroundNormal=226,228,230

[Colors:Selection]
BackgroundNormal=52,118,178
ForegroundNormal=255,255,255
INI

start_openbox_atspi
read_app "$work" wordforms_contrast.py "the marked occurrence's contrast" "$work" 4.5
