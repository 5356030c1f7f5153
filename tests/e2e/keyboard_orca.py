#!/usr/bin/python3
"""What the Orca screen reader says while the reader is used from the keyboard.

    keyboard_orca.py drive PID ROOT MARKS   presses the keys (Orca runs), adds
                                            when each step began to MARKS (which
                                            holds when Orca was started)
    keyboard_orca.py check LOG MARKS        checks Orca's debug log against them

Orca's debug log has a line "SPEECH OUTPUT: '...'" for every utterance and a
line "... voice requested with language='..'" for every voice it asks for;
both carry the time of day. Exits 1 with the reason on the first failure.
"""
import datetime
import os
import re
import sys
import time

import pyatspi

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from atspi_read import Failure, check, run_command, wait_for  # noqa: E402
from keyboard_read import TERM, Reader, key  # noqa: E402

CAPTION = "BORQUIMEL ' S  VEXLO  BUILDER  MANUAL  V. 2.0"
OPENINGS = 10
FIELD_ROLE = "text"  # how Orca names the role of the find field
WORD = "ОСНОВЫ "  # the first word of the first chapter, selected for the find dialog


def orca_running():
    desktop = pyatspi.Registry.getDesktop(0)
    return any(app is not None and app.name == "orca" for app in desktop)


class Marks:
    """When each step of the driving began, by the time of day; called with
    the step's name as it begins."""

    def __init__(self):
        self.lines = []

    def __call__(self, step):
        self.lines.append(f"{step} {datetime.datetime.now().strftime('%H:%M:%S.%f')}")

    def save(self, marks_path):
        with open(marks_path, "a") as out:
            out.write("\n".join(self.lines) + "\n")


def start_driving(pid, root):
    """The reader once Orca runs and has presented the window it finds
    active, and the marks of the steps to come."""
    reader = Reader(pid, root)
    wait_for("Orca", orca_running)
    wait_for("the about page", lambda: "ИЗДАНИЕ ВТОРОЕ" in reader.text())
    time.sleep(3)  # Orca presents the window it finds active
    return reader, Marks()


def drive(pid, root, marks_path):
    reader, mark = start_driving(pid, root)
    mark("chapter")
    key("ctrl+Next")
    time.sleep(1)
    mark("line")
    key("Down")  # Orca reads the line the caret comes to
    time.sleep(1.5)
    mark("dialog")
    key("ctrl+f")
    time.sleep(1)
    for letter in TERM:
        key(letter)
    key("Tab")
    time.sleep(1)
    mark("field")
    key("shift+Tab")  # back to the field: Orca reads it
    time.sleep(1.5)
    mark("end")
    key("Escape")
    reader.wait_focus("Текст главы")
    time.sleep(1)
    # The dialog opened again and again, a word of the chapter selected:
    # each opening is announced whole.
    key("ctrl+Home")
    key("shift+ctrl+Right")
    time.sleep(1)
    open_and_close(reader, mark, "ctrl+f", "Что:", OPENINGS)
    mark("done")
    mark.save(marks_path)


def open_and_close(reader, mark, keys, field, openings):
    """Opens a window with `keys` and closes it with Escape, `openings`
    times; marks each opening ("openingN") and closing ("closingN") and
    leaves Orca time to say what it says about the window and `field`."""
    for opening in range(openings):
        mark(f"opening{opening}")
        key(keys)
        reader.wait_focus(field)
        time.sleep(3.5)  # what Orca says about the window and its field, on a busy machine too
        mark(f"closing{opening}")
        key("Escape")
        reader.wait_focus("Текст главы")
        time.sleep(1)


def segments(log_path, marks_path):
    """Orca's log lines of each step, by their time of day."""
    marks = [line.split() for line in open(marks_path) if line.strip()]
    lines = open(log_path, encoding="utf-8", errors="replace").read().splitlines()
    stamped = [(m.group(1), m.group(2)) for m in (re.match(r"(\d\d:\d\d:\d\d\.\d+) - (.*)", line) for line in lines)
               if m]
    result = {}
    for index, (step, begins) in enumerate(marks):
        ends = marks[index + 1][1] if index + 1 < len(marks) else "99"
        result[step] = [text for when, text in stamped if begins <= when < ends]
    return result


def spoken(lines):
    return [m.group(1) for m in (re.match(r"SPEECH OUTPUT: '(.*)' ?\{", line) for line in lines) if m]


def languages(lines):
    return [m.group(1) for m in (re.search(r"voice requested with language='([^']*)'", line) for line in lines) if m]


def expect(condition, message, heard):
    if not condition:
        raise Failure(f"{message}; Orca said {heard}")
    check(True, message)


def checks(log_path, marks_path):
    steps = segments(log_path, marks_path)
    said = spoken(steps["start"])
    expect(any(text.startswith(CAPTION + " frame") for text in said),
           "Orca names the main window by its caption, as a frame", said)
    expect("ru" in languages(steps["line"]), "Orca asks for a Russian voice for the line of the chapter",
           spoken(steps["line"]))
    # Coming back to the field, Orca presents its line: the term, then
    # "selected" (Tab selects the field's text).
    said = spoken(steps["field"])
    lines = [text for text in said if text.endswith(" selected.")]
    expect(lines and all(text == TERM + " selected." for text in lines), "Orca reads the find field's term whole",
           said)
    expect("ru" in languages(steps["field"]), "Orca asks for a Russian voice for the find field", said)
    announced = 0
    for opening in range(OPENINGS):
        said = spoken(steps[f"opening{opening}"])
        print(f"opening {opening + 1}: Orca said {said}")
        dialog = [i for i, text in enumerate(said) if text.startswith("Найти dialog")]
        field = [i for i, text in enumerate(said) if text.startswith(f"Что: {FIELD_ROLE}")]
        expect(dialog and field and dialog[0] < field[0] and said[field[0] + 1:field[0] + 2] == [WORD],
               f"opening {opening + 1}: Orca names the dialog, then the field with its label and text", said)
        announced += 1
    expect(announced == OPENINGS, f"{announced} of {OPENINGS} openings announced", [])


if __name__ == "__main__":
    sys.exit(run_command(sys.argv, __doc__, {
        "drive": lambda pid, root, marks: drive(int(pid), root, marks),
        "check": checks,
    }))
