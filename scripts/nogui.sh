#!/usr/bin/env bash
# Builds and tests the toolkit-free layers alone (the "nogui" preset, in
# build-nogui) with a configure that cannot find Qt, then shows that Qt was
# never reached: no Qt include folder, definition or library in any compile
# or link command, and no Qt header where the compiler looks by itself.
#   scripts/nogui.sh [ctest arguments...]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
jobs="${VEXLO_JOBS:-$(nproc)}"
build="$root/build-nogui"

# Only what these layers need: a compiler, CMake, GoogleTest.
"$root/scripts/deps.sh" nogui
cmake --preset nogui -DCMAKE_DISABLE_FIND_PACKAGE_Qt6=ON --no-warn-unused-cli
cmake --build --preset nogui --parallel "$jobs"

commands=("$build/compile_commands.json")
mapfile -t -O 1 commands < <(find "$build" -name link.txt)
if grep -n -i -E 'qt6|qtcore|qtgui|qtwidgets|-DQT_' "${commands[@]}"; then
  echo "nogui: Qt was reached (lines above)" >&2
  exit 1
fi
# Nor do the compiler's own include folders hold Qt's headers.
if echo '#include <QtCore/qglobal.h>' | "${CXX:-c++}" -fsyntax-only -x c++ - 2>/dev/null; then
  echo "nogui: the compiler finds Qt's headers without being told where" >&2
  exit 1
fi
echo "nogui: no compile or link command names Qt (${#commands[@]} files checked), no Qt header on the compiler's own path"

ctest --preset nogui --parallel "$jobs" "$@"
