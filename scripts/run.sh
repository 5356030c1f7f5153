#!/usr/bin/env bash
# Installs what is missing, builds the reader and opens it in the folder that
# holds the chapter files (Data/), which it reads from the current directory.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/deps.sh" run
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DVEXLO_BENCHMARKS=OFF
cmake --build "$root/build" -j"$(nproc)" --target vexlo-manual
cd "$root"
exec "$root/build/vexlo-manual"
