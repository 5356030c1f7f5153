#!/usr/bin/python3
"""The running reader driven from the keyboard alone, with a person's timing
(every key held about 120 ms), and read back through AT-SPI, which presses no
key and so leaves the search position alone.

    keyboard_read.py PID ROOT

PID is the reader's process, ROOT the source tree (chapter files and the
chapter table). Needs a window manager whose Alt+Tab cycles the windows.
Prints what it checked; exits 1 with the reason on the first failure.
"""
import os
import re
import subprocess
import sys
import time

import pyatspi

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from atspi_read import Failure, ReaderWindow, chapter_text, check, find, run_script, wait_for  # noqa: E402

HOLD = 0.12    # how long a key is held
BETWEEN = 0.2  # the pause before the next key
TERM = "harbor"


def key(chord):
    """Presses a key or a chord ("ctrl+Next") as a person does: each key
    down in turn, held, then released in reverse order."""
    keys = chord.split("+")
    for name in keys:
        subprocess.run(["xdotool", "keydown", name], check=True)
        time.sleep(0.03)
    time.sleep(HOLD)
    for name in reversed(keys):
        subprocess.run(["xdotool", "keyup", name], check=True)
        time.sleep(0.03)
    time.sleep(BETWEEN)


def on_disk(root, path):
    """`path` as it is spelt on disk: the program ignores letter case in names."""
    found = "."
    for part in path.split("/"):
        names = {name.lower(): name for name in os.listdir(os.path.join(root, found))}
        if part.lower() not in names:
            raise Failure(f"{path} is not under {root}")
        found = os.path.join(found, names[part.lower()])
    return os.path.normpath(found)


def chapter_order(root):
    """(caption, file, page) of every chapter entry, in the order of the pages."""
    table = open(f"{root}/src/reader/chaptertable.h", encoding="utf-8").read()
    rows = re.findall(r'\{"Label\d+", (\d), \d+, \d+, "([^"]*)", "([^"]*)"\}', table)
    if len(rows) != 25:
        raise Failure(f"read {len(rows)} chapter entries from the chapter table, not 25")
    return [(caption.strip(), on_disk(root, path), int(page)) for page, caption, path in rows]


class Reader(ReaderWindow):
    def __init__(self, pid, root):
        super().__init__(pid)
        self.root = root

    def wait_text(self, what, expected):
        wait_for(what, lambda: self.text() == expected)

    def wait_focus(self, name):
        wait_for(f"the focus on {name!r}", lambda: self.focused() == name)

    def page_shown(self, caption):
        return find(self.app(), pyatspi.ROLE_PUSH_BUTTON, caption) is not None


def occurrences(text, term, count):
    """The first `count` steps of the search from the start, in characters:
    each starts one character after the end of the previous occurrence."""
    found, start, lowered = [], 0, text.lower()
    while len(found) < count:
        at = lowered.find(term.lower(), start)
        if at < 0:
            raise Failure(f"the chapter has fewer than {count} steps for {term!r}")
        found.append((at, at + len(term)))
        start = at + len(term) + 1
    return found


def run(pid, root):
    reader = Reader(pid, root)
    order = chapter_order(root)
    page1 = [entry for entry in order if entry[2] == 1]
    wait_for("the about page", lambda: "ИЗДАНИЕ ВТОРОЕ" in reader.text())
    reader.wait_focus("Текст главы")

    # Ctrl+PageDown from the about page: the chapters in the order of the
    # pages, page 2 shown once its first entry opens.
    for index, (caption, path, page) in enumerate(order[:len(page1) + 1]):
        key("ctrl+Next")
        reader.wait_text(f"Ctrl+PageDown {index + 1}: {caption}", chapter_text(root, path))
    check(True, f"Ctrl+PageDown opens the {len(page1)} chapters of page 1, then the first of page 2")
    check(reader.page_shown(order[len(page1)][0]) and not reader.page_shown(page1[0][0]),
          "page 2 is shown with its first chapter")

    key("ctrl+Prior")
    caption, path, _ = page1[-1]
    reader.wait_text(f"Ctrl+PageUp: {caption}", chapter_text(root, path))
    check(reader.page_shown(page1[0][0]) and not reader.page_shown(order[len(page1)][0]),
          f"Ctrl+PageUp goes back to {caption!r} and shows page 1 again")
    steps = occurrences(reader.text(), TERM, 5)

    # Ctrl+F opens the dialog, empty since nothing is selected; the term is typed.
    key("ctrl+f")
    wait_for("the find dialog", reader.dialog)
    reader.wait_focus("Что:")
    field = find(reader.dialog(), pyatspi.ROLE_TEXT, "Что:")
    check(field.queryText().getText(0, -1) == "", "Ctrl+F opens the find dialog with an empty field")
    for letter in TERM:
        key(letter)
    wait_for("the typed term", lambda: field.queryText().getText(0, -1) == TERM)

    # Tab goes round the dialog's four controls.
    for name in ["С учётом регистра", "Найти далее", "Отмена", "Что:"]:
        key("Tab")
        reader.wait_focus(name)
    check(True, "Tab goes from the field to Match case, Find Next, Cancel and back to the field")

    # Enter is Find Next: each press selects the next occurrence and gives the
    # focus to the text, where the key is then released. Alt+Tab goes back to
    # the dialog for the next press.
    for number, step in enumerate(steps[:3]):
        if number > 0:
            key("alt+Tab")
            reader.wait_focus("Что:")
        key("Return")
        wait_for(f"Enter {number + 1}: occurrence at {step}", lambda: reader.selection() == step)
        reader.wait_focus("Текст главы")
        check(reader.dialog() is not None, f"Enter {number + 1} selects occurrence {number + 1} {step}; the dialog stays")
    selected = reader.view().queryText().getText(*steps[2])
    check(selected.lower() == TERM, f"the selection holds the term ({selected!r})")

    # F3 in the main window steps on.
    key("F3")
    wait_for(f"F3: occurrence at {steps[3]}", lambda: reader.selection() == steps[3])
    check(True, f"F3 selects the next occurrence {steps[3]}")

    # Escape in the dialog closes it; F3 steps on with the term it had.
    key("alt+Tab")
    reader.wait_focus("Что:")
    key("Escape")
    wait_for("the dialog to close", lambda: reader.dialog() is None)
    reader.wait_focus("Текст главы")
    check(reader.selection() == steps[3], "Escape closes the dialog and the selection stays")
    key("F3")
    wait_for(f"F3 with the dialog closed: occurrence at {steps[4]}", lambda: reader.selection() == steps[4])
    check(reader.dialog() is None, f"F3 with the dialog closed selects the next occurrence {steps[4]}")

    # Enter on the focused Search button opens the dialog with the selection.
    key("Tab")
    reader.wait_focus("Поиск")
    key("Return")
    wait_for("the find dialog from the Search button", reader.dialog)
    reader.wait_focus("Что:")
    field = find(reader.dialog(), pyatspi.ROLE_TEXT, "Что:")
    shown = field.queryText().getText(0, -1)
    check(shown == reader.view().queryText().getText(*steps[4]),
          f"Enter on the Search button opens the dialog with the selected text ({shown!r})")


if __name__ == "__main__":
    sys.exit(run_script(sys.argv, __doc__, lambda pid, root: run(int(pid), root)))
