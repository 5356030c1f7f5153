#!/usr/bin/env python3
"""The marked occurrence of a row of the search window, measured on a
screenshot.

  mark_contrast.py SHOT MIN_RATIO < ROWS
      ROWS: one row a line, "x y width height selected" in the screenshot's
      pixels (selected: 1 or 0). Prints what it measured; exits 1 when a row
      keeps less than MIN_RATIO.

In a row the row's background is its most common colour; the occurrence
stands on a filled box, the widest run of one colour other than the row's
background (on a selected row, which keeps the selection colours, the row's
background itself); its letters are the colour there that stands out most
from that box and covers enough pixels to be letters rather than their
smoothed edges.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from colours_check import contrast, hexcolour  # noqa: E402
from shot_check import Shot  # noqa: E402


def longest_run(shot, y, x0, x1, colour):
    """The longest horizontal run of `colour` on line y between x0 and x1:
    (length, start)."""
    best, start, run_start = (0, x0), None, None
    for x in range(x0, x1):
        if shot.rgb(x, y) == colour:
            if run_start is None:
                run_start = x
            if x + 1 - run_start > best[0]:
                best = (x + 1 - run_start, run_start)
        else:
            run_start = None
    return best


def measure_row(shot, box, selected, check):
    """(row background, occurrence background, occurrence letters, ratio);
    `check(condition, message)` reports what it cannot find."""
    x, y, w, h = box
    x0, x1, y0, y1 = x + 2, x + w - 2, y + 2, y + h - 2
    pixels = [shot.rgb(px, py) for py in range(y0, y1) for px in range(x0, x1)]
    counts = {}
    for c in pixels:
        counts[c] = counts.get(c, 0) + 1
    row_back = max(counts, key=counts.get)
    if selected:
        mark_back, span = row_back, (x0, x1)
    else:
        # The filled box behind the occurrence: the widest run of one colour
        # other than the row's own background, on any line of the row.
        runs = {}
        for c in (c for c, n in counts.items() if n >= 40 and c != row_back):
            runs[c] = max(longest_run(shot, py, x0, x1, c) for py in range(y0, y1))
        check(runs, f"the row at {box} has colours besides its background")
        mark_back = max(runs, key=lambda c: runs[c][0])
        length, start = runs[mark_back]
        check(length >= 20, f"the row at {box} has a marked box ({hexcolour(mark_back)}, {length} px wide)")
        span = (start, start + length)
    inside = {}
    for py in range(y0, y1):
        for px in range(*span):
            c = shot.rgb(px, py)
            inside[c] = inside.get(c, 0) + 1
    letters = [c for c, n in inside.items() if n >= 12 and c != mark_back]
    check(letters, f"the occurrence in the row at {box} has letters")
    ink = max(letters, key=lambda c: contrast(c, mark_back))
    return row_back, mark_back, ink, contrast(ink, mark_back)



class Unmeasured(Exception):
    pass


def main(argv):
    if len(argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    shot, least = Shot(argv[1]), float(argv[2])

    def check(condition, message):
        if not condition:
            raise Unmeasured(message)

    failures = 0
    rows = [tuple(int(v) for v in line.split()) for line in sys.stdin if line.strip()]
    if not any(r[4] for r in rows) or all(r[4] for r in rows):
        print("FAIL: no selected and unselected rows to measure", file=sys.stderr)
        return 1
    for x, y, w, h, selected in rows:
        kind = "selected" if selected else "unselected"
        try:
            row_back, mark_back, ink, ratio = measure_row(shot, (x, y, w, h), selected, check)
        except Unmeasured as e:
            print(f"FAIL: {kind} row at {(x, y, w, h)}: {e}", file=sys.stderr)
            failures += 1
            continue
        ok = ratio >= least
        failures += not ok
        print(f"{'ok' if ok else 'FAIL'}: {kind} row at {(x, y, w, h)}: row {hexcolour(row_back)}, occurrence "
              f"{hexcolour(ink)} on {hexcolour(mark_back)}, {ratio:.2f}:1 (at least {least}:1)")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
