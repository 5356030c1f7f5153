#!/usr/bin/env bash
# Makes docs/screenshot.png: the reader's window under Xvfb, showing the
# chapter "Циклы". Takes the program given, or builds the "release" preset's
# (in build-release, VEXLO_JOBS parallel jobs). Needs Xvfb, xdotool and
# ImageMagick's import (scripts/deps.sh test).
#   scripts/screenshot.sh [PROGRAM]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
app="${1:-}"
if [ -z "$app" ]; then
  (cd "$root" && cmake --preset release >/dev/null &&
    cmake --build --preset release --parallel "${VEXLO_JOBS:-$(nproc)}" --target vexlo-manual)
  app="$root/build-release/vexlo-manual"
fi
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
