#!/usr/bin/env bash
# Makes docs/screenshot.png: the reader's window under Xvfb, showing the
# chapter "Циклы". Needs a built program (build/ or the path given) and
# ImageMagick's import.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
app="${1:-$root/build/vexlo-manual}"
source "$root/tests/e2e/lib.sh"
start_xvfb
start_app "$app" "$root"
click $((8 + 2 + 8 + 12)) $((8 + 2 + 360 + 7))
xdotool mousemove $((WX + 700)) $((WY + 540))
sleep 0.5
mkdir -p "$root/docs"
import -window "$WIN" "$root/docs/screenshot.png"
stop_app
echo "wrote $root/docs/screenshot.png"
