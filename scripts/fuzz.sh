#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang (AddressSanitizer and
# UndefinedBehaviorSanitizer; the "fuzz" preset, in build-fuzz, with VEXLO_JOBS
# parallel jobs) and runs each for a fixed time,
# one after the other, on a scratch copy of its seed corpus (the committed
# corpus in fuzz/corpus/ is never written to).
#   scripts/fuzz.sh [SECONDS] [TARGET...]
#   SECONDS  time for each target, default 20
#   TARGET   normalise, layout, search, about, wordforms (default: all)
# Fails on the first finding: a failed check, a sanitizer report, a crash, a
# leak or a run slower than 25 s. The input that caused it is kept in
# build-fuzz/findings/<target>/; replay it with build-fuzz/fuzz/fuzz_<target> FILE.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-20}"
[ $# -gt 0 ] && shift
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(normalise layout search about wordforms)
build="$root/build-fuzz"

cd "$root"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --parallel "${VEXLO_JOBS:-$(nproc)}" --target $(printf 'fuzz_%s ' "${targets[@]}")

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$build/fuzz-logs"
for t in "${targets[@]}"; do
  mkdir -p "$scratch/$t" "$build/findings/$t"
  cp "$root/fuzz/corpus/$t/"* "$scratch/$t/"
  log="$build/fuzz-logs/$t.log"
  echo "== fuzz_$t: ${seconds} s"
  if ! "$build/fuzz/fuzz_$t" "$scratch/$t" -max_total_time="$seconds" -timeout=25 -rss_limit_mb=2048 \
      -artifact_prefix="$build/findings/$t/" -print_final_stats=1 >"$log" 2>&1; then
    tail -n 60 "$log"
    echo "fuzz_$t: FINDING (input kept in $build/findings/$t/, log in $log)" >&2
    exit 1
  fi
  grep -E '^#[0-9]+[[:space:]]+DONE' "$log" || true
  grep -E '^stat::number_of_executed_units' "$log" || true
done
echo "All fuzz targets ran clean."
