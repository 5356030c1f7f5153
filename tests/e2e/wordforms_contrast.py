#!/usr/bin/python3
"""The marked occurrence's contrast in the rows of the search window,
measured on a screenshot of the screen.

    wordforms_contrast.py PID WORKDIR MIN_RATIO

Types "actor.near" (a command name the chapters keep) into the search
window, waits for the rows, moves to the second row so that one row is
selected and the others are not, and shoots the screen. In each row shown
whole (its extents read through AT-SPI) the row's background is its most
common colour; the occurrence stands on a filled box, the widest run of one
colour other than the row's background (on the selected row, which keeps the
selection colours, the row's background itself); its letters are the colour
there that stands out most from that box and covers enough pixels to be
letters rather than their smoothed edges. Every row must keep MIN_RATIO.
Prints what it measured; exits 1 with the reason on the first failure.
"""
import os
import subprocess
import sys
import tempfile

import pyatspi

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from atspi_read import check, find, run_script, wait_for  # noqa: E402
from colours_check import contrast, hexcolour  # noqa: E402
from keyboard_read import Reader, key  # noqa: E402
from shot_check import Shot  # noqa: E402

TITLE = "Поиск по всем главам"
TERM = "actor.near"
KEYS = {".": "period"}


def extents(node):
    e = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return e.x, e.y, e.width, e.height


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


def measure_row(shot, box, selected):
    """(row background, occurrence background, occurrence letters, ratio)."""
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


def run(pid, workdir, least):
    reader = Reader(pid, workdir)
    wait_for("the about page", lambda: "ИЗДАНИЕ ВТОРОЕ" in reader.text())
    key("ctrl+shift+f")
    wait_for("the search window", lambda: find(reader.app(), pyatspi.ROLE_DIALOG, TITLE))
    reader.wait_focus("Что:")
    window = find(reader.app(), pyatspi.ROLE_DIALOG, TITLE)
    key("ctrl+a")
    key("BackSpace")
    for letter in TERM:
        key(KEYS.get(letter, letter))
    key("Return")
    lst = find(window, pyatspi.ROLE_LIST, "Найденные места")
    wait_for("three rows or more", lambda: lst.childCount >= 3)
    for _ in range(6):
        if lst.getState().contains(pyatspi.STATE_FOCUSED):
            break
        key("Tab")
    check(lst.getState().contains(pyatspi.STATE_FOCUSED), "the list has the focus")
    key("Down")
    wait_for("one row selected", lambda: any(lst[i].getState().contains(pyatspi.STATE_SELECTED)
                                             for i in range(lst.childCount)))
    subprocess.run(["xdotool", "mousemove", "--sync", "1", "1"], check=True)
    list_box = extents(lst)
    rows = []
    for i in range(lst.childCount):
        box = extents(lst[i])
        if box[3] > 4 and box[1] >= list_box[1] and box[1] + box[3] <= list_box[1] + list_box[3]:
            rows.append((box, lst[i].getState().contains(pyatspi.STATE_SELECTED)))
    check(any(s for _, s in rows) and any(not s for _, s in rows),
          f"selected and unselected rows shown whole: {len(rows)} rows")
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "screen.png")
        subprocess.run(["import", "-window", "root", path], check=True)
        shot = Shot(path)
        for box, selected in rows[:4]:
            row_back, mark_back, ink, ratio = measure_row(shot, box, selected)
            kind = "selected" if selected else "unselected"
            check(ratio >= least, f"{kind} row at {box}: row {hexcolour(row_back)}, occurrence "
                  f"{hexcolour(ink)} on {hexcolour(mark_back)}, {ratio:.2f}:1 (at least {least}:1)")


if __name__ == "__main__":
    sys.exit(run_script(sys.argv, __doc__, lambda pid, workdir, least: run(int(pid), workdir, float(least))))
