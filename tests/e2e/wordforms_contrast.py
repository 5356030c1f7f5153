#!/usr/bin/python3
"""The marked occurrence's contrast in the rows of the search window,
measured on a screenshot of the screen.

    wordforms_contrast.py PID WORKDIR MIN_RATIO

Types "actor.near" (a command name the chapters keep) into the search
window, waits for the rows, moves to the second row so that one row is
selected and the others are not, and shoots the screen. Each row shown whole
(its extents read through AT-SPI) is measured by mark_contrast.py and must
keep MIN_RATIO.
Prints what it measured; exits 1 with the reason on the first failure.
"""
import os
import subprocess
import sys
import tempfile

import pyatspi

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from atspi_read import check, run_script, wait_for  # noqa: E402
from colours_check import hexcolour  # noqa: E402
from keyboard_read import Reader, key  # noqa: E402
from mark_contrast import measure_row  # noqa: E402
from searchall_window import SearchWindow, extents, type_text  # noqa: E402
from shot_check import Shot  # noqa: E402

TERM = "actor.near"


def run(pid, workdir, least):
    search = SearchWindow(Reader(pid, workdir))
    search.open()
    key("ctrl+a")
    key("BackSpace")
    type_text(TERM)
    key("Return")
    lst = search.list()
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
            row_back, mark_back, ink, ratio = measure_row(shot, box, selected, check)
            kind = "selected" if selected else "unselected"
            check(ratio >= least, f"{kind} row at {box}: row {hexcolour(row_back)}, occurrence "
                  f"{hexcolour(ink)} on {hexcolour(mark_back)}, {ratio:.2f}:1 (at least {least}:1)")


if __name__ == "__main__":
    sys.exit(run_script(sys.argv, __doc__, lambda pid, workdir, least: run(int(pid), workdir, float(least))))
