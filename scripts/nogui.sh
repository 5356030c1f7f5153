#!/usr/bin/env bash
# Builds and tests the toolkit-free layers alone with a configure that
# cannot find Qt, then shows that Qt was never reached: no Qt include folder,
# definition or library in any compile or link command, and no Qt header where
# the compiler looks by itself. Twice: with g++ and libstdc++ (the "nogui"
# preset, in build-nogui), then with clang and libc++ ("nogui-clang", in
# build-nogui-clang, GoogleTest built from its sources with them), so that
# these layers hold to the standard library and not to one compiler's.
#   scripts/nogui.sh [ctest arguments...]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
jobs="${VEXLO_JOBS:-$(nproc)}"
build="$root/build-nogui"

# Only what these layers need: the compilers, CMake, GoogleTest.
"$root/scripts/deps.sh" nogui

# build_and_test PRESET FOLDER COMPILER [ctest arguments...]
build_and_test() {
  local preset=$1 build=$2 compiler=$3
  shift 3
  cmake --preset "$preset" -DCMAKE_DISABLE_FIND_PACKAGE_Qt6=ON --no-warn-unused-cli
  cmake --build --preset "$preset" --parallel "$jobs"

  local commands=("$build/compile_commands.json")
  mapfile -t -O 1 commands < <(find "$build" -name link.txt)
  if grep -n -i -E 'qt6|qtcore|qtgui|qtwidgets|-DQT_' "${commands[@]}"; then
    echo "$preset: Qt was reached (lines above)" >&2
    exit 1
  fi
  # Nor do the compiler's own include folders hold Qt's headers.
  if echo '#include <QtCore/qglobal.h>' | $compiler -fsyntax-only -x c++ - 2>/dev/null; then
    echo "$preset: the compiler finds Qt's headers without being told where" >&2
    exit 1
  fi
  echo "$preset: no compile or link command names Qt (${#commands[@]} files checked), no Qt header on the compiler's own path"

  ctest --preset "$preset" --parallel "$jobs" "$@"
}

build_and_test nogui "$build" "${CXX:-c++}" "$@"
build_and_test nogui-clang "$root/build-nogui-clang" "clang++ -stdlib=libc++" "$@"
