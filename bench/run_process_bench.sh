#!/usr/bin/env bash
# Whole-process benchmark of the reader window against Qt's QPlainTextEdit
# and an empty window: start-up to the about page, click -> first paint of a
# large chapter, scroll repaint cost, peak memory.
#
#   bench/run_process_bench.sh [BUILD_DIR] [RUNS]
#   bench/run_process_bench.sh --startup [BUILD_DIR] [RUNS]
#
# BUILD_DIR (default build-release, the "release" preset's tree configured
# with -DVEXLO_BENCHMARKS=ON) must hold the Release build of the targets
# vexlo_bench_window, qplaintext_baseline and empty_window; RUNS (default 5)
# is the number of runs of each case. The test chapters are generated in a
# temporary folder, each placed as Data/d3d8thk.dll (the file of "Циклы").
# Needs python3, /usr/bin/time and coreutils' timeout. VEXLO_BENCH_RESULTS=FILE
# keeps every run's figures (tab-separated); VEXLO_BENCH_TIMEOUT (seconds,
# default 120) is how long one run may take before that case is given up.
#
# --startup compares start-up alone: the empty window, the same window with one
# word of text in a label (what any window that shows text pays for setting up
# fonts) and the reader up to its painted about page, run in turn (empty,
# text, reader, empty, ...) after
# one run of each that is not counted, RUNS times each (default 21, at least
# 15). It prints the medians of each and their differences (launch to exit,
# the program's own ms, peak RSS), the median of the pairwise wall-time
# differences, and whether the reader is within 15 ms and 6 MiB of the empty
# window. Needs only python3; VEXLO_BENCH_RESULTS=FILE keeps every run.
set -euo pipefail

if [[ ${1:-} == --startup ]]; then
  shift
  BUILD=${1:-build-release}
  RUNS=${2:-21}
  BIN=$(cd "$BUILD/bench/process" && pwd)
  for program in vexlo_bench_window empty_window; do
    [[ -x $BIN/$program ]] || { echo "missing $BIN/$program: build it first" >&2; exit 1; }
  done
  ((RUNS >= 15)) || { echo "start-up comparison: at least 15 runs each" >&2; exit 64; }
  WORK=$(mktemp -d "${TMPDIR:-/tmp}/vexlo-startup-bench.XXXXXX")
  trap 'rm -rf "$WORK"' EXIT
  mkdir -m 700 "$WORK/xdg"
  export QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8 XDG_RUNTIME_DIR=$WORK/xdg
  exec python3 - "$BIN" "$RUNS" "$WORK" <<'EOF'
import os, re, statistics, subprocess, sys, time

bin_dir, runs, work = sys.argv[1], int(sys.argv[2]), sys.argv[3]
programs = {
    "empty window": [f"{bin_dir}/empty_window"],
    "empty window with one word of text": [f"{bin_dir}/empty_window", "text"],
    "reader, about page painted": [f"{bin_dir}/vexlo_bench_window", "startup"],
}

def run(argv):
    """One run: wall ms from launch to exit, the program's own ms, peak RSS KiB."""
    start = time.perf_counter_ns()
    child = subprocess.Popen(argv, cwd=work, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    out = child.stdout.read().decode(errors="replace")
    _, status, usage = os.wait4(child.pid, 0)
    wall = (time.perf_counter_ns() - start) / 1e6
    own = re.search(r"\bms=([0-9.]+)", out)
    if status != 0 or not own:
        sys.exit(f"{' '.join(argv)} failed (status {status}): {out.strip()}")
    return wall, float(own.group(1)), usage.ru_maxrss

def load():
    return " ".join(open("/proc/loadavg").read().split()[:3])

print(f"load average before: {load()}")
for argv in programs.values():
    run(argv)  # not counted: brings the libraries and fonts into the page cache
figures = {name: [] for name in programs}
for _ in range(runs):
    for name, argv in programs.items():
        figures[name].append(run(argv))
print(f"load average after:  {load()}")

keep = os.environ.get("VEXLO_BENCH_RESULTS")
if keep:
    with open(keep, "w") as f:
        for name, rows in figures.items():
            for wall, own, rss in rows:
                f.write(f"{name}\t{wall:.3f}\t{own:.3f}\t{rss}\n")

def med(name, column):
    return statistics.median(row[column] for row in figures[name])

empty, text, reader = programs
print(f"\n{runs} runs of each, in turn\n")
print("| | Wall ms, launch to exit | Own ms, main to paint | Peak RSS MiB |")
print("|---|---:|---:|---:|")
for name in programs:
    print(f"| {name} | {med(name, 0):.1f} | {med(name, 1):.1f} | {med(name, 2) / 1024:.1f} |")
wall_diff = med(reader, 0) - med(empty, 0)
own_diff = med(reader, 1) - med(empty, 1)
rss_diff = (med(reader, 2) - med(empty, 2)) / 1024
print(f"| difference | {wall_diff:+.1f} | {own_diff:+.1f} | {rss_diff:+.1f} |")
pairs = statistics.median(r[0] - e[0] for e, r in zip(figures[empty], figures[reader]))
print(f"\nMedian of the pairwise wall differences: {pairs:+.1f} ms")
text_wall = med(text, 0) - med(empty, 0)
text_rss = (med(text, 2) - med(empty, 2)) / 1024
print(f"Of which any window that shows text pays (one word in a label): {text_wall:+.1f} ms, {text_rss:+.1f} MiB")
print("\nTargets:")
print(f"  [{'met' if wall_diff <= 15 else 'MISSED'}] wall, reader - empty window <= 15 ms: {wall_diff:+.1f} ms")
print(f"  [{'met' if rss_diff <= 6 else 'MISSED'}] peak RSS, reader - empty window <= 6 MiB: {rss_diff:+.1f} MiB")
EOF
fi

BUILD=${1:-build-release}
RUNS=${2:-5}
BIN=$(cd "$BUILD/bench/process" && pwd)
LIMIT=${VEXLO_BENCH_TIMEOUT:-120}  # seconds; a case slower than this is given up after one run

for program in vexlo_bench_window qplaintext_baseline empty_window; do
  [[ -x $BIN/$program ]] || { echo "missing $BIN/$program: build it first" >&2; exit 1; }
done
[[ -x /usr/bin/time ]] || { echo "/usr/bin/time is missing (apt-get install time)" >&2; exit 1; }

WORK=$(mktemp -d "${TMPDIR:-/tmp}/vexlo-process-bench.XXXXXX")
trap 'rm -rf "$WORK"' EXIT
export QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8 XDG_RUNTIME_DIR=$WORK/xdg
mkdir -m 700 "$XDG_RUNTIME_DIR"

# ---- test chapters ---------------------------------------------------------
# Windows-1251 lines of 40-120 characters of Russian and Latin words, CR LF
# (100 and 10 MiB) and LF only (100 MiB); one 50 MiB line without spaces.
python3 - "$WORK" <<'EOF'
import os, random, sys
work = sys.argv[1]
words = ("миссия Отряд сценарий триггер Условие объект карта Событие игрок ресурс таймер и в на для "
         "Vexlo Builder trigger unit MapZone script ЁЛКА ёж режим уровень задача диалог файл Параметр "
         "значение (см. раздел), отряда команды Действие").split()
words = [w.encode("cp1251") for w in words]
rnd = random.Random(2006)

def line():
    target, out = rnd.randint(40, 120), bytearray()
    while len(out) < target:
        if out:
            out += b" "
        out += rnd.choice(words)
    return bytes(out[:120])

pool = [line() for _ in range(50000)]

def chapter(size, brk):
    parts, total = [], 0
    while total < size:
        for l in rnd.choices(pool, k=10000):
            if total + len(l) + len(brk) > size:
                return b"".join(parts)
            parts.append(l + brk)
            total += len(l) + len(brk)
    return b"".join(parts)

def place(name, data):
    os.makedirs(f"{work}/{name}/Data")
    with open(f"{work}/{name}/Data/d3d8thk.dll", "wb") as f:
        f.write(data)

MiB = 1 << 20
place("crlf100", chapter(100 * MiB, b"\r\n"))
place("crlf10", chapter(10 * MiB, b"\r\n"))
place("lf100", chapter(100 * MiB, b"\n"))
letters = bytes(range(0xC0, 0x100)) + b"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
table = bytes(letters[b % len(letters)] for b in range(256))
place("line50", rnd.randbytes(50 * MiB).translate(table))
os.makedirs(f"{work}/none")
EOF

# ---- running ---------------------------------------------------------------
RESULTS=$WORK/results.tsv  # case program mode wall_ms own_ms rss_kib extra

# run_case CASE PROGRAM MODE: RUNS runs in $WORK/CASE, one result line each.
run_case() {
  local case=$1 program=$2 mode=$3 i
  for ((i = 1; i <= RUNS; i++)); do
    local out=$WORK/out.txt tm=$WORK/time.txt start end status=0
    start=$(date +%s%N)
    (cd "$WORK/$case" && timeout "$LIMIT" /usr/bin/time -f '%e %M' -o "$tm" "$BIN/$program" $mode >"$out" 2>/dev/null) || status=$?
    end=$(date +%s%N)
    if ((status != 0)); then
      printf '%s\t%s\t%s\tfailed(%s)\t-\t-\t%s\n' "$case" "$program" "$mode" "$status" "$(head -c 200 "$out" | tr '\n' ' ')" >>"$RESULTS"
      return
    fi
    local own rss extra
    own=$(sed -n 's/^mode=[a-z]* ms=\([0-9.]*\).*/\1/p' "$out" | head -1)
    rss=$(tail -1 "$tm" | awk '{print $2}')
    extra=$(grep -o '\(rows\|scroll_exact\|top_ms\|middle_ms\|end_ms\|blocks\)=[^ ]*' "$out" | tr '\n' ' ' || true)
    printf '%s\t%s\t%s\t%.1f\t%s\t%s\t%s\n' "$case" "$program" "$mode" "$(((end - start) / 1000))e-3" "$own" "$rss" "$extra" >>"$RESULTS"
  done
}

echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
run_case none empty_window ""
run_case none qplaintext_baseline startup
run_case none vexlo_bench_window startup
for case in crlf10 crlf100 lf100 line50; do
  run_case "$case" vexlo_bench_window load
  run_case "$case" qplaintext_baseline ""
done
run_case crlf100 vexlo_bench_window scroll
run_case crlf100 qplaintext_baseline scroll
echo "load average after:  $(cut -d' ' -f1-3 /proc/loadavg)"
[[ -n ${VEXLO_BENCH_RESULTS:-} ]] && cp "$RESULTS" "$VEXLO_BENCH_RESULTS"  # every run, one line each

# ---- summary ---------------------------------------------------------------
python3 - "$RESULTS" "$WORK" <<'EOF'
import os, statistics, sys
rows = [l.rstrip("\n").split("\t") for l in open(sys.argv[1])]
work = sys.argv[2]
size = {c: os.path.getsize(f"{work}/{c}/Data/d3d8thk.dll") for c in ("crlf10", "crlf100", "lf100", "line50")}

def runs(case, program, mode):
    return [r for r in rows if r[:3] == [case, program, mode]]

def med(case, program, mode, column):
    vals = [float(r[column]) for r in runs(case, program, mode) if not r[3].startswith("failed")]
    return statistics.median(vals) if vals else None

def extra(case, program, mode, key):
    vals = [float(kv.split("=")[1]) for r in runs(case, program, mode) for kv in r[6].split()
            if kv.startswith(key + "=") and kv.split("=")[1].replace(".", "").isdigit()]
    return statistics.median(vals) if vals else None

def fmt(v, digits=1):
    return "n/a" if v is None else f"{v:.{digits}f}"

def mib(kib):
    return None if kib is None else kib / 1024

fails = [r for r in rows if r[3].startswith("failed")]
for r in fails:
    print("FAILED:", " ".join(r[:4]), r[6])

e_wall, e_own, e_rss = (med("none", "empty_window", "", c) for c in (3, 4, 5))
s_wall, s_own, s_rss = (med("none", "vexlo_bench_window", "startup", c) for c in (3, 4, 5))
print("\n| Case | Program | Wall ms | Own ms | Peak RSS MiB | Own ms vs QPlainTextEdit | RSS above empty, bytes per file byte |")
print("|---|---|---:|---:|---:|---:|---:|")
print(f"| start-up | empty window | {fmt(e_wall)} | {fmt(e_own)} | {fmt(mib(e_rss))} | | |")
q_wall, q_own, q_rss = (med("none", "qplaintext_baseline", "startup", c) for c in (3, 4, 5))
print(f"| start-up, empty edit | QPlainTextEdit | {fmt(q_wall)} | {fmt(q_own)} | {fmt(mib(q_rss))} | | |")
print(f"| start-up to about page | reader | {fmt(s_wall)} | {fmt(s_own)} | {fmt(mib(s_rss))} | | |")
names = {"crlf10": "10 MiB CR LF", "crlf100": "100 MiB CR LF", "lf100": "100 MiB LF", "line50": "50 MiB one line"}
for case, label in names.items():
    b_own = med(case, "qplaintext_baseline", "", 4)
    for program, title in (("vexlo_bench_window", "reader"), ("qplaintext_baseline", "QPlainTextEdit")):
        mode = "load" if program == "vexlo_bench_window" else ""
        wall, own, rss = (med(case, program, mode, c) for c in (3, 4, 5))
        ratio = f"{own / b_own:.3f}" if own is not None and b_own else "n/a"
        per = (rss - e_rss) * 1024 / size[case] if rss is not None and e_rss else None
        print(f"| click -> paint, {label} | {title} | {fmt(wall)} | {fmt(own)} | {fmt(mib(rss))} | {ratio} | {fmt(per, 2)} |")

print("\nScroll repaint, median ms (view at top / middle / end of the 100 MiB CR LF chapter):")
for program, title, mode in (("vexlo_bench_window", "reader", "scroll"), ("qplaintext_baseline", "QPlainTextEdit", "scroll")):
    t, m, e = (extra("crlf100", program, mode, k) for k in ("top_ms", "middle_ms", "end_ms"))
    print(f"  {title}: {fmt(t, 3)} / {fmt(m, 3)} / {fmt(e, 3)}")
rows_n = extra("crlf100", "vexlo_bench_window", "load", "rows")
exact = all("scroll_exact=yes" in r[6] for r in rows if r[1] == "vexlo_bench_window" and r[2] in ("load", "scroll") and not r[3].startswith("failed"))
print(f"Display rows of the 100 MiB CR LF chapter: {fmt(rows_n, 0)}; scroll bar maximum = rows - visible rows in every run: {'yes' if exact else 'NO'}")

print("\nTargets:")
def check(name, ok, figure):
    print(f"  [{'met' if ok else 'MISSED'}] {name}: {figure}")
for case, limit in (("crlf100", 250), ("lf100", 250), ("line50", 250), ("crlf10", 60)):
    own = med(case, "vexlo_bench_window", "load", 4)
    check(f"click -> first paint, {names[case]} <= {limit} ms", own is not None and own <= limit, f"{fmt(own)} ms")
for case in names:
    rss = med(case, "vexlo_bench_window", "load", 5)
    per = (rss - e_rss) * 1024 / size[case] if rss is not None and e_rss else None
    check(f"peak memory, {names[case]} <= 2.5 bytes per file byte above the empty window", per is not None and per <= 2.5, f"{fmt(per, 2)}")
check("start-up to the about page <= empty window + 15 ms (wall; --startup compares them run by run)",
      s_wall is not None and e_wall is not None and s_wall <= e_wall + 15,
      f"{fmt(s_wall)} ms vs {fmt(e_wall)} + 15 ms (in process: {fmt(s_own)} vs {fmt(e_own)} ms)")
check("start-up peak memory <= the empty window's + 6 MiB", s_rss is not None and e_rss and s_rss <= e_rss + 6 * 1024,
      f"{fmt(mib(s_rss))} MiB vs {fmt(None if e_rss is None else e_rss / 1024 + 6)} MiB")
t, m, e = (extra("crlf100", "vexlo_bench_window", "scroll", k) for k in ("top_ms", "middle_ms", "end_ms"))
ok = None not in (t, m, e) and max(t, m, e) <= 1.5 * min(t, m, e)
check("scroll repaint similar at top / middle / end (max <= 1.5 x min)", ok, f"{fmt(t, 3)} / {fmt(m, 3)} / {fmt(e, 3)} ms")
EOF
