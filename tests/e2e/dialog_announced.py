#!/usr/bin/python3
"""The find dialog and the window of the search over every chapter as a
screen reader learns of them, opening after opening.

    dialog_announced.py PID ROOT [TIMES]

Opens the find dialog with Ctrl+F, and the window "Поиск по всем главам"
with Ctrl+Shift+F, and closes it with Escape, TIMES times each (10 by
default), each key held as a person holds it, and records the AT-SPI events
a screen reader listens to. Every opening must make the window active before
its field "Что:" takes the focus; the field must say nothing
(focus, caret, text) before the dialog is active, and after it its focus
first: a reader that hears of the field's caret or text first announces the
selected word alone, without the dialog's name or the field's label. Exits 1 with the reason on the first failure.
"""
import os
import sys
import time

import pyatspi

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from atspi_read import check, find, pump, run_script, wait_for  # noqa: E402
from keyboard_read import Reader, key  # noqa: E402

# The windows with their keys: each opens with its field "Что:" focused.
WINDOWS = (("ctrl+f", "Найти"), ("shift+ctrl+f", "Поиск по всем главам"))
FIELD = "Что:"
FIELD_EVENTS = ("focus:", "object:state-changed:focused", "object:text-caret-moved", "object:text-changed")


class Recorder:
    """The events of the reader's windows and of the find field, in order."""

    def __init__(self, pid):
        self.pid = pid
        self.events = []
        pyatspi.Registry.registerEventListener(self.on_event, "window:activate", "window:deactivate", *FIELD_EVENTS)

    def on_event(self, event):
        try:
            source = event.source
            if source is None or source.get_process_id() != self.pid:
                return
            role, name = source.getRole(), source.name
        except Exception:  # the object went away before we asked
            return
        kind = event.type.rstrip(":")
        if kind == "object:state-changed:focused" and not event.detail1:
            return  # losing the focus announces nothing
        if kind.startswith("window:") and role in (pyatspi.ROLE_DIALOG, pyatspi.ROLE_FRAME):
            self.events.append((kind, name))
        elif role == pyatspi.ROLE_TEXT and name == FIELD:
            self.events.append((kind, name))

    def take(self):
        pump()
        taken, self.events = self.events, []
        return taken


def opening_heard(events, dialog):
    """What a screen reader learnt of one opening: whether the dialog became
    active, whether the field took the focus after that, and any field event
    that came before the dialog's activation."""
    activated = next((i for i, (kind, name) in enumerate(events) if kind == "window:activate" and name == dialog),
                     None)
    early = events if activated is None else events[:activated]
    early = [kind for kind, name in early if name == FIELD]
    # After the activation the field's focus comes first: a caret move or an
    # edit before it is taken by a reader for the focus, and the field is
    # announced without its label.
    later = [] if activated is None else [kind for kind, name in events[activated:] if name == FIELD]
    focused = bool(later) and later[0] in ("focus", "object:state-changed:focused")
    return activated is not None, focused, early, later


def run(pid, root, times):
    reader = Reader(pid, root)
    recorder = Recorder(pid)
    wait_for("the about page", lambda: "ИЗДАНИЕ ВТОРОЕ" in reader.text())
    reader.wait_focus("Текст главы")
    key("ctrl+Next")  # a chapter, and a word in it selected as the find text
    wait_for("the first chapter", lambda: len(reader.text()) > 100)
    key("shift+ctrl+Right")
    recorder.take()
    announced = 0
    for keys, dialog in WINDOWS:
        for opening in range(1, times + 1):
            key(keys)
            reader.wait_focus(FIELD)
            time.sleep(0.3)  # events that come late still count
            activated, focused, early, later = opening_heard(recorder.take(), dialog)
            check(activated, f"opening {opening}: the window {dialog!r} becomes active")
            check(not early, f"opening {opening} of {dialog!r}: the field is silent until the window is active"
                             f" (heard {early})")
            check(focused, f"opening {opening} of {dialog!r}: then the field {FIELD!r} takes the focus before"
                           f" anything else of it (heard {later})")
            announced += 1
            key("Escape")
            wait_for(f"{dialog!r} closed",
                     lambda: find(reader.app(), pyatspi.ROLE_DIALOG, dialog) is None)
            reader.wait_focus("Текст главы")
            recorder.take()
    times *= len(WINDOWS)
    check(announced == times, f"{announced} of {times} openings announced in order")


if __name__ == "__main__":
    sys.exit(run_script(sys.argv, __doc__, lambda pid, root, times="10": run(int(pid), root, int(times))))
