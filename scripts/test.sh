#!/usr/bin/env bash
# Installs what is missing, builds the reader with its tests and runs every
# test: unit and widget tests offscreen, end-to-end tests under Xvfb (bare,
# under openbox, inside weston), the Qt-free build and the Windows build
# under Wine.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/deps.sh" test
build="$root/build-test"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON -DCMAKE_COMPILE_WARNING_AS_ERROR=ON
cmake --build "$build" -j"$(nproc)"
cd "$build"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)" --timeout 600
# The toolkit-free layers alone, with Qt out of reach, and the Windows build
# (those layers' tests and the Windows program's end-to-end tests) under Wine.
"$root/scripts/nogui.sh"
"$root/scripts/windows.sh" test
