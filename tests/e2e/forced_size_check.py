#!/usr/bin/env python3
"""The reader's window given another size than its fixed one, on screenshots.

  forced_size_check.py BEFORE.png AFTER.png JPEG WIDTH HEIGHT

BEFORE is the window at its own size, AFTER the same window forced to
WIDTH x HEIGHT (larger). The controls keep their places: the window's own
area is unchanged, pixel for pixel. The background picture keeps its place
and size, so it shows where it reaches past that area, and every other pixel
of the larger client area is the window's colour. Prints one line per check
and exits 1 when any fails.
"""
import subprocess
import sys

from shot_check import MEMO, PICTURE, WINDOW, Report, Shot

WINDOW_COLOUR = (0xD4, 0xD0, 0xC8)  # clScrollBar


def main():
    before, after = Shot(sys.argv[1]), Shot(sys.argv[2])
    jpeg, width, height = sys.argv[3], int(sys.argv[4]), int(sys.argv[5])
    report = Report()
    report.check((before.w, before.h) == WINDOW, "the window at its own size %dx%d" % (before.w, before.h))
    if not report.check((after.w, after.h) == (width, height), "the forced window %dx%d" % (after.w, after.h)):
        return 1

    moved = [(x, y) for y in range(WINDOW[1]) for x in range(WINDOW[0]) if before.rgb(x, y) != after.rgb(x, y)]
    # With the focus, the caret blinks: one shot may show it and the other
    # not. An unbroken line one pixel wide and one row tall (8 to 16 pixels)
    # in the text view is that.
    mx, my, mw, mh = MEMO
    ys = sorted(y for _, y in moved)
    if len({x for x, _ in moved}) == 1 and 8 <= len(moved) <= 16 and ys[-1] - ys[0] == len(ys) - 1 and all(
            mx < x < mx + mw and my < y < my + mh for x, y in moved):
        print("the caret blinked at %d,%d" % moved[0])
        moved = []
    report.check(not moved, "the window's own %dx%d area unchanged (%d pixels differ%s)" % (
        WINDOW[0], WINDOW[1], len(moved), ", first at %d,%d" % moved[0] if moved else ""))

    # The picture past the window's own area: compared with the JPEG scaled
    # to the picture's size, as it was stretched.
    px, py, pw, ph = PICTURE
    right, bottom = min(width, px + pw), min(height, py + ph)
    picture = Shot(None, (pw, ph), subprocess.run(
        ["convert", jpeg, "-filter", "Triangle", "-resize", "%dx%d!" % (pw, ph), "-depth", "8", "rgb:-"],
        capture_output=True, check=True).stdout)
    beyond = [(x, y) for y in range(bottom) for x in range(right) if x >= WINDOW[0] or y >= WINDOW[1]]
    off = [(x, y) for x, y in beyond
           if sum(abs(a - b) for a, b in zip(after.rgb(x, y), picture.rgb(x - px, y - py))) > 48]
    report.check(beyond and not off, "the picture goes on to %d,%d past the window's own area (%d pixels, %d unlike "
                 "the stretched JPEG%s)" % (right, bottom, len(beyond), len(off), ", first at %d,%d" % off[0] if off else ""))

    rest = [(x, y) for y in range(height) for x in range(width) if x >= right or y >= bottom]
    other = [(x, y) for x, y in rest if after.rgb(x, y) != WINDOW_COLOUR]
    report.check(rest and not other, "the rest (%d pixels) in the window's colour #%02x%02x%02x (%d are not%s)" % (
        len(rest), *WINDOW_COLOUR, len(other), ", first at %d,%d" % other[0] if other else ""))
    return 1 if report.failures else 0


if __name__ == "__main__":
    sys.exit(main())
