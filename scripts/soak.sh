#!/usr/bin/env bash
# A seeded random-use soak of the reader: builds the program under
# AddressSanitizer and UndefinedBehaviorSanitizer (the "asan" preset, in
# build-asan), starts it under Xvfb with the openbox window manager in a
# folder of test chapters, and acts on it like a restless reader for ACTIONS
# actions chosen from SEED, checking its invariants as it goes (see
# tests/soak/soak.py). Prints the seed, the number of actions done and every
# invariant that broke with the action that broke it; exits non-zero if any did.
#   scripts/soak.sh [ACTIONS] [SEED]      defaults: 2000 actions, seed 1
# Every action is written to build-asan/soak-SEED.log.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
actions="${1:-2000}"
seed="${2:-1}"
"$root/scripts/deps.sh" test
cd "$root"
jobs="${VEXLO_JOBS:-$(nproc)}"
cmake --preset asan >/dev/null
cmake --build --preset asan --target vexlo-manual vexlo-print-layout --parallel "$jobs"
log="$root/build-asan/soak-$seed.log"
echo "soak: every action is written to $log"
exec /usr/bin/python3 "$root/tests/soak/soak.py" --program "$root/build-asan/vexlo-manual" --source "$root" \
  --actions "$actions" --seed "$seed" --log "$log"
