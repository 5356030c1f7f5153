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
#   scripts/soak.sh --windows [ACTIONS] [SEED] [OPTIONS...]
# The same for the Windows program: cross-built (the "windows" preset, in
# build-windows) and driven under Wine with openbox (tests/soak/wine_soak.py),
# in a Wine prefix of its own, build-windows/wineprefix-soak; every action is
# written to build-windows/wine-soak-SEED.log. OPTIONS go to wine_soak.py
# (--heavy-limit SECONDS: the answer allowed with the large chapter).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
if [ "${1:-}" == --windows ]; then
  actions="${2:-2000}"
  seed="${3:-1}"
  "$root/scripts/deps.sh" windows
  cd "$root"
  jobs="${VEXLO_JOBS:-$(nproc)}"
  cmake --preset windows >/dev/null
  cmake --build --preset windows --target vexlo-manual-windows vexlo-win-probe vexlo-print-layout --parallel "$jobs"
  build="$root/build-windows"
  # newest: where a target has moved, an older copy may linger
  newest() { find "$build" -name "$1" -type f -printf '%T@ %p\n' | sort -n | tail -n 1 | cut -d' ' -f2-; }
  log="$build/wine-soak-$seed.log"
  echo "soak: every action is written to $log"
  exec /usr/bin/python3 "$root/tests/soak/wine_soak.py" --exe "$(newest vexlo-manual.exe)" \
    --probe "$(newest vexlo-win-probe.exe)" --layout "$(newest vexlo-print-layout.exe)" --source "$root" \
    --prefix "$build/wineprefix-soak" --actions "$actions" --seed "$seed" --log "$log" "${@:4}"
fi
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
