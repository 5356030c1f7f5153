#!/usr/bin/python3
"""What the Orca screen reader says when the window "Указатель команд" opens:
the window first, then its field with its label, each time it opens.

    navigation_orca.py drive PID ROOT MARKS   presses the keys (Orca runs), adds
                                              when each step began to MARKS
    navigation_orca.py check LOG MARKS        checks Orca's debug log against them

Run by keyboard_orca_test.sh with ORCA_DRIVER=navigation_orca.py.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from atspi_read import run_command  # noqa: E402
from keyboard_orca import FIELD_ROLE, expect, open_and_close, segments, spoken, start_driving  # noqa: E402

TITLE = "Указатель команд"
OPENINGS = 3


def drive(pid, root, marks_path):
    reader, mark = start_driving(pid, root)
    open_and_close(reader, mark, "ctrl+i", "Команда:", OPENINGS)
    mark("done")
    mark.save(marks_path)


def checks(log_path, marks_path):
    steps = segments(log_path, marks_path)
    for opening in range(OPENINGS):
        said = spoken(steps[f"opening{opening}"])
        print(f"opening {opening + 1}: Orca said {said}")
        window = [i for i, text in enumerate(said) if text.startswith(f"{TITLE} dialog")]
        field = [i for i, text in enumerate(said) if text.startswith(f"Команда: {FIELD_ROLE}")]
        expect(window and field and window[0] < field[0],
               f"opening {opening + 1}: Orca names the window, then its field with its label", said)


if __name__ == "__main__":
    sys.exit(run_command(sys.argv, __doc__, {
        "drive": lambda pid, root, marks: drive(int(pid), root, marks),
        "check": checks,
    }))
