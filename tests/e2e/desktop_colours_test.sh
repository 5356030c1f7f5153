#!/usr/bin/env bash
# The reader's colours on three desktops, each checked on a screenshot of its
# window (colours_check.py): a light scheme (the classic colours), a KDE
# session with a dark colour scheme in its kdeglobals (which the toolkit
# reads in a KDE session), and GNOME with its high-contrast setting switched
# on through GSettings (text at least 7:1 against its background).
#   desktop_colours_test.sh PROGRAM REPO_ROOT
# DESKTOP_COLOURS_SHOTS=folder keeps the screenshots there.
source "$(dirname "$0")/lib.sh"
app=$(realpath "$1")
src=$2
here=$(cd "$(dirname "$0")" && pwd)
for tool in import convert python3 gsettings dbus-run-session; do
  command -v "$tool" >/dev/null || fail "$tool is missing"
done
home=$(mktemp -d)
shots=${DESKTOP_COLOURS_SHOTS:-$home/shots}
mkdir -p "$shots"
trap 'cleanup; rm -rf "$home"' EXIT
export HOME=$home XDG_RUNTIME_DIR=$home/run
mkdir -m 700 -p "$XDG_RUNTIME_DIR"
unset XDG_CURRENT_DESKTOP KDE_SESSION_VERSION

start_xvfb

# shoot NAME: the window's client area, the about page written.
shoot() {
  sleep 1  # the about page is written at the timer's first tick, 10 ms after start
  xdotool mousemove --sync 1 1
  import -window "$WIN" "$shots/$1.png" || fail "no screenshot $1"
}

# run_on NAME BACKGROUND TEXT MIN_RATIO: the program on the desktop the
# environment describes, shot and measured.
run_on() {
  start_app "$app" "$src"
  shoot "$1"
  stop_app
  echo "$1: $(python3 "$here/colours_check.py" "$shots/$1.png" "$2" "$3" "$4" 2>&1 | tr '\n' ' ')"
  python3 "$here/colours_check.py" "$shots/$1.png" "$2" "$3" "$4" >/dev/null 2>&1 || fail "$1 colours"
}

# A light scheme: nothing set. The classic colours.
export XDG_CONFIG_HOME=$home/light
run_on light "#FFFFE1" "#000000" 7

# KDE with a dark colour scheme: the tool-tip colours of kdeglobals.
kde_dark_scheme "$home/kde"
run_on kde-dark "#282D34" "#EEEEEC" 4.5
unset KDE_SESSION_VERSION

# GNOME with its high-contrast setting on, set as its settings panel sets
# it: through GSettings, into the user's dconf database.
export XDG_CONFIG_HOME=$home/gnome XDG_CURRENT_DESKTOP=GNOME
mkdir -p "$XDG_CONFIG_HOME"
DBUS_SESSION_BUS_ADDRESS= dbus-run-session -- gsettings set org.gnome.desktop.a11y.interface high-contrast true ||
  fail "could not switch high contrast on"
[ "$(gsettings get org.gnome.desktop.a11y.interface high-contrast)" = true ] || fail "high contrast is not on"
run_on gnome-high-contrast "#FFFFDC" "#000000" 7

if [ -n "${DESKTOP_COLOURS_SHOTS:-}" ]; then echo "screenshots: $shots"; fi
echo "1 passed, 0 failed"
