#!/usr/bin/env bash
# Makes docs/screenshot.png: the reader's window under Xvfb, showing the
# chapter "Циклы". Takes the program given, or builds the "dev" preset's (in
# build-dev, VEXLO_JOBS parallel jobs) together with vexlo-print-layout, which
# tells where the window's controls are and which only a build with the tests
# makes. Needs Xvfb, xdotool and ImageMagick's import (scripts/deps.sh test).
#   scripts/screenshot.sh [PROGRAM]
# VEXLO_PRINT_LAYOUT: the vexlo-print-layout to ask (default: the one built
# beside PROGRAM, in tests/behaviour/).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
app="${1:-}"
if [ -z "$app" ]; then
  (cd "$root" && cmake --preset dev >/dev/null &&
    cmake --build --preset dev --parallel "${VEXLO_JOBS:-$(nproc)}" --target vexlo-manual vexlo-print-layout)
  app="$root/build-dev/vexlo-manual"
fi
source "$root/tests/e2e/lib.sh"
# Places from the window description, as vexlo-print-layout prints it.
layout_beside "$app" || { echo "screenshot.sh: build the tests beside $app, or set VEXLO_PRINT_LAYOUT" >&2; exit 1; }
start_xvfb
start_app "$app" "$root"
read -r px py _ _ <<<"$(place Panel1)"; read -r ex ey _ _ <<<"$(place Label15)"; read -r _ _ cw ch <<<"$(place Form1)"
click $((px + 2 + ex + 12)) $((py + 2 + ey + 7))
xdotool mousemove $((WX + cw - 64)) $((WY + ch - 6))
sleep 0.5
mkdir -p "$root/docs"
import -window "$WIN" "$root/docs/screenshot.png"
stop_app
echo "wrote $root/docs/screenshot.png"
