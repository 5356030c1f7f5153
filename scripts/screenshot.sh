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
# Places from the window description, as vexlo-print-layout (built with the tests) prints it.
layout=$("${VEXLO_PRINT_LAYOUT:-$(dirname "$app")/tests/behaviour/vexlo-print-layout}")
place() { awk -v n="$1" '$1 == "control" && $2 == n { print $5, $6, $7, $8 }' <<<"$layout"; }
read -r px py _ _ <<<"$(place Panel1)"; read -r ex ey _ _ <<<"$(place Label15)"; read -r _ _ cw ch <<<"$(place Form1)"
click $((px + 2 + ex + 12)) $((py + 2 + ey + 7))
xdotool mousemove $((WX + cw - 64)) $((WY + ch - 6))
sleep 0.5
mkdir -p "$root/docs"
import -window "$WIN" "$root/docs/screenshot.png"
stop_app
echo "wrote $root/docs/screenshot.png"
