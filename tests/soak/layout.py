"""The reader's main window as the soak aims at it: the places of its
controls, in client coordinates, read from the window description as
vexlo-print-layout prints it (built with the tests, in the program's build
tree under tests/behaviour; VEXLO_PRINT_LAYOUT names another one)."""

import os
import subprocess
import sys


def window_layout():
    program = sys.argv[sys.argv.index("--program") + 1] if "--program" in sys.argv[:-1] else ""
    printer = os.environ.get("VEXLO_PRINT_LAYOUT") or os.path.join(
        os.path.dirname(os.path.abspath(program)), "tests", "behaviour", "vexlo-print-layout")
    places, values = {}, {}
    for line in subprocess.run([printer], check=True, capture_output=True, text=True).stdout.splitlines():
        f = line.split(" ")
        if f[0] == "control":
            places[f[1]] = tuple(int(n) for n in f[4:8])
        elif f[0] == "value":
            values[f[1]] = int(f[2])
    return places, values


PLACES, VALUES = window_layout()
PANEL = PLACES["Panel1"][:2]
PANEL_SIZE = PLACES["Panel1"][2:]
PANEL_EDGE = 2
_UD = PLACES["UpDown1"]
ARROW_PREV = (_UD[0], _UD[1], _UD[2] // 2 + 1, _UD[3])
ARROW_NEXT = (_UD[0] + _UD[2] // 2 + 1, _UD[1], _UD[2] - _UD[2] // 2 - 1, _UD[3])
SEARCH = PLACES["Button2"]
MEMO = PLACES["Memo1"]
SCROLLBAR_WIDTH = 17
UPDOWN_MAX = VALUES["UpDown1.Max"]
