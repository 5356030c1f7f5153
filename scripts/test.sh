#!/usr/bin/env bash
# Installs what is missing, builds the reader with its tests and runs every
# test: unit and widget tests offscreen (then each test program once more as
# one process, its tests shuffled: scripts/shuffled.sh), end-to-end tests
# under Xvfb (bare, under openbox, inside weston), the Qt-free build and the
# Windows build under Wine. The build is the "dev" preset's, in build-dev, so that
# `ctest --preset dev` runs the same tests again afterwards.
# VEXLO_JOBS: parallel jobs (default: the number of processors).
# VEXLO_BENCHMARKS=ON: the benchmarks are built too (CI does, so that they
# keep compiling).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
jobs="${VEXLO_JOBS:-$(nproc)}"
"$root/scripts/deps.sh" test
cmake --preset dev ${VEXLO_BENCHMARKS:+"-DVEXLO_BENCHMARKS=$VEXLO_BENCHMARKS"}
cmake --build --preset dev --parallel "$jobs"
ctest --preset dev --parallel "$jobs"
# The unit and widget test programs again, each as one process, shuffled.
VEXLO_JOBS=$jobs "$root/scripts/shuffled.sh" "$root/build-dev"
# The toolkit-free layers alone, with Qt out of reach, and the Windows build
# (those layers' tests and the Windows program's end-to-end tests) under Wine.
"$root/scripts/nogui.sh"
"$root/scripts/windows.sh" test
