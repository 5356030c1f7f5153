#!/usr/bin/env bash
# Runs every unit and widget test program of a build as ONE process, its tests
# in a shuffled order, three times over (--gtest_shuffle --gtest_repeat=3).
# ctest runs each test in a process of its own, so a test that leaves
# something behind for the next one (a connection to a lambda whose captures
# are gone, a window still open, a changed global) passes there and fails
# here.
#   scripts/shuffled.sh BUILD_DIR
# The programs and the environment they run in are taken from the build's
# ctest list (the tests labelled unit or widget), their emulator included:
# Wine for the Windows build, whose Wine server should then be running
# (scripts/windows.sh starts one). Each run prints its seed; a failing one is
# replayed with VEXLO_SHUFFLE_SEED=SEED. VEXLO_JOBS: programs run at once
# (default: the number of processors).
set -euo pipefail
[ $# -eq 1 ] || { sed -n '2,/^set -euo/{/^set -euo/d;s/^# \{0,1\}//;p}' "$0" >&2; exit 2; }
build=$(cd "$1" && pwd)
listing=$(mktemp)
trap 'rm -f "$listing"' EXIT
(cd "$build" && ctest --show-only=json-v1 -L '^(unit|widget)$') >"$listing" 2>/dev/null

python3 - "$listing" <<'EOF'
import collections, concurrent.futures, json, os, re, subprocess, sys, time

tests = json.load(open(sys.argv[1]))["tests"]
# One entry per program: its command without the per-test arguments, run in
# the folder and with the environment most of its tests have.
programs = collections.defaultdict(collections.Counter)
for t in tests:
    props = {p["name"]: p["value"] for p in t.get("properties", [])}
    command = tuple(a for a in t["command"] if not a.startswith("--gtest_"))
    env = tuple(props.get("ENVIRONMENT", []))
    env += tuple(m.replace("=set:", "=", 1) for m in props.get("ENVIRONMENT_MODIFICATION", []) if "=set:" in m)
    programs[command][(props.get("WORKING_DIRECTORY", ""), env)] += 1
if not programs:
    sys.exit("shuffled: the build lists no unit or widget test")

seed = os.environ.get("VEXLO_SHUFFLE_SEED", "0")  # 0: GoogleTest picks one from the clock


def run(command, place):
    folder, env = place
    environment = dict(os.environ, **dict(e.split("=", 1) for e in env))
    started = time.monotonic()
    result = subprocess.run(list(command) + ["--gtest_shuffle", "--gtest_repeat=3", "--gtest_random_seed=" + seed],
                            cwd=folder or None, env=environment, stdin=subprocess.DEVNULL,
                            stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, errors="replace",
                            timeout=float(os.environ.get("VEXLO_SHUFFLE_TIMEOUT", "900")))
    return result, time.monotonic() - started


jobs = int(os.environ.get("VEXLO_JOBS") or os.cpu_count())
failed = 0
with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
    runs = {pool.submit(run, c, places.most_common(1)[0][0]): c for c, places in programs.items()}
    for done in concurrent.futures.as_completed(runs):
        name = os.path.basename(runs[done][-1])
        try:
            result, seconds = done.result()
        except subprocess.TimeoutExpired:
            failed += 1
            print(f"shuffled: FAILED {name}: still running after its time", flush=True)
            continue
        out = result.stdout
        seeds = re.findall(r"with a seed of (\d+)", out)
        passes = len(re.findall(r"^\[  PASSED  \]", out, re.M))
        if result.returncode == 0 and passes == 3:
            print(f"shuffled: {name} passed 3 rounds in {seconds:.1f} s (seed {seeds[0] if seeds else '?'})", flush=True)
            continue
        failed += 1
        print(f"shuffled: FAILED {name}: exit {result.returncode}, {passes} of 3 rounds passed"
              f" (replay with VEXLO_SHUFFLE_SEED={seeds[0] if seeds else '?'})", flush=True)
        lines = out.splitlines()
        print("\n".join(l for l in lines if l.startswith("[  FAILED  ]")) or "\n".join(lines[-40:]), flush=True)
print(f"shuffled: {len(programs) - failed} passed, {failed} failed")
sys.exit(1 if failed else 0)
EOF
