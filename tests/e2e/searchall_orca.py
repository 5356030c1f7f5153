#!/usr/bin/python3
"""What the Orca screen reader says in the window "Поиск по всем главам":
a row of the list is spoken as one phrase when it gets the focus.

    searchall_orca.py drive PID ROOT MARKS   presses the keys (Orca runs), adds
                                             when each step began to MARKS
    searchall_orca.py check LOG MARKS        checks Orca's debug log against them

Run by keyboard_orca_test.sh with ORCA_DRIVER=searchall_orca.py.
"""
import os
import sys
import time

import pyatspi

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from atspi_read import check, find, run_command, wait_for  # noqa: E402
from keyboard_orca import expect, segments, spoken, start_driving  # noqa: E402
from keyboard_read import key  # noqa: E402

TERM = "timer"  # in several chapters, typed on any keyboard layout


def drive(pid, root, marks_path):
    reader, mark = start_driving(pid, root)
    mark("window")
    key("ctrl+shift+f")
    wait_for("the search window", lambda: find(reader.app(), pyatspi.ROLE_DIALOG, "Поиск по всем главам"))
    for letter in TERM:
        key(letter)
    key("Return")
    dialog = find(reader.app(), pyatspi.ROLE_DIALOG, "Поиск по всем главам")
    rows = wait_for("the rows", lambda: [row.name for row in find(dialog, pyatspi.ROLE_LIST, "Найденные места")])
    time.sleep(1)
    mark("first")
    for _ in range(3):  # the box, the button, the list
        key("Tab")
    time.sleep(1.5)
    mark("second")
    key("Down")
    time.sleep(1.5)
    mark("end")
    key("Escape")
    time.sleep(1)
    mark.save(marks_path)
    with open(marks_path + ".rows", "w", encoding="utf-8") as out:
        out.write("\n".join(rows[:2]) + "\n")


def checks(log_path, marks_path):
    steps = segments(log_path, marks_path)
    rows = open(marks_path + ".rows", encoding="utf-8").read().splitlines()
    check(len(rows) == 2 and all(TERM in row.lower() and ": " in row for row in rows),
          f"the list's rows hold the caption and the term ({rows})")
    heard = {step: spoken(steps[step]) for step in ["first", "second"]}
    for step, row in zip(["first", "second"], rows):
        expect(any(text.startswith(row) for text in heard[step]),
               f"Orca speaks the focused row as one phrase: {row!r}", heard)


if __name__ == "__main__":
    sys.exit(run_command(sys.argv, __doc__, {
        "drive": lambda pid, root, marks: drive(int(pid), root, marks),
        "check": checks,
    }))
