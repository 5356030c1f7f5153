#!/usr/bin/env bash
# Installs what is missing, builds the reader (the "release" preset, in
# build-release) and opens it in the folder that holds the chapter files
# (Data/), which it reads from the current directory.
# VEXLO_JOBS: parallel jobs (default: the number of processors).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
jobs="${VEXLO_JOBS:-$(nproc)}"
"$root/scripts/deps.sh" run
cmake --preset release
cmake --build --preset release --parallel "$jobs" --target vexlo-manual
exec "$root/build-release/vexlo-manual"
