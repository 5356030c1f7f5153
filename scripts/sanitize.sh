#!/usr/bin/env bash
# Builds the reader and every test under AddressSanitizer and
# UndefinedBehaviorSanitizer (the "asan" preset of CMakePresets.json, in
# build-asan) and runs the whole test suite with the "asan" test preset:
# unit and widget tests offscreen, end-to-end tests under Xvfb, all with the
# sanitized program. Any sanitizer report fails its test.
#   scripts/sanitize.sh [ctest arguments...]   e.g. -R '^(Layout|TextModel)'
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
jobs="${VEXLO_JOBS:-$(nproc)}"
cmake --preset asan
cmake --build --preset asan --parallel "$jobs"
ctest --preset asan --parallel "$jobs" "$@"
