#!/usr/bin/python3
"""A seeded random-use soak of the reader.

    soak.py --program BINARY --source ROOT [--actions N] [--seed S] [--log FILE]

Starts the program (built with the sanitizers) under Xvfb and openbox, in a
folder of test chapters, and acts on it like a restless reader for N actions
chosen from seed S: chapter entries on both pages, the arrows (clicked and
held), Search, the find dialog's field, Match case, Find Next and Cancel,
answers to the not-found question and the error box, clicks, double clicks,
drags and the wheel in the text, the keys of the view and the window, typing
in the find field, the about entry, and focus going to other windows. Every
key is held down for about a tenth of a second, as a person presses it.

After every action the program must answer within 2 seconds and no sanitizer
may have reported; every few actions the soak also checks that
  - no window is open besides the main one, the find dialog and at most one box;
  - the view shows the chapter last opened, exactly as its file reads
    normalised (CR LF, CR and LF each one line break, cut at a zero byte,
    Windows-1251), or the about page with its 23 texts, one per display row;
  - the chapter page on show is the one the arrows left;
  - the caret and the selection lie inside the text.
A broken invariant is printed with the actions that led to it; the soak then
goes on from what it sees (restarting the program if it ended). The exit
status is 1 when anything broke.
"""
import argparse
import os
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import chapters  # noqa: E402
import desktop  # noqa: E402
import runner  # noqa: E402
import xwin  # noqa: E402
from actions import Actions  # noqa: E402
from checks import Checks  # noqa: E402
from dialogs import Dialogs  # noqa: E402
from keyboard import KEYSYM_PAIRS  # noqa: E402
from model import WindowModel  # noqa: E402
from runner import SoakRun  # noqa: E402


class Soak(WindowModel, Actions, Dialogs, Checks, SoakRun):
    """The Linux program's soak: the programs it starts, its account of the
    reader, and how it acts on it and checks it, in the classes it is made
    of; the run itself is SoakRun's."""

    skipped = Exception  # an object on the bus went away while we looked

    def __init__(self, args):
        super().__init__(args, "vexlo-soak-chapters-")
        self.reports = os.path.join(self.work, "reports")
        self.chapters = chapters.chapters(args.source, self.work)
        self.by_entry = {c.entry: c for c in self.chapters}
        self.about = chapters.about_rows(args.source)
        self.error_title = os.path.basename(args.program)
        self.start_or_close(self._start)

    def _start(self):
        self.desktop = desktop.Desktop()
        os.environ["AT_SPI_BUS_ADDRESS"] = self.desktop.a11y
        os.environ["DBUS_SESSION_BUS_ADDRESS"] = self.desktop.env["DBUS_SESSION_BUS_ADDRESS"]
        os.environ["DISPLAY"] = self.desktop.display
        import reader  # after the bus address is known
        self.reader_module = reader
        self.no_answer = reader.NoAnswer
        self.x = xwin.XDisplay(self.desktop.display, KEYSYM_PAIRS)
        self._start_other_window()
        self._start_program()

    # ---- the program --------------------------------------------------------

    def _start_program(self):
        self.program = desktop.Program(self.desktop, self.args.program, self.work, self.reports)

        def main_window():
            wins = [w for w, name, _ in self.x.windows_of(self.program.pid) if name == self.reader_module.MAIN_TITLE]
            return wins[0] if wins else None

        if not self.wait_for_main(60, 0.05, main_window):
            raise desktop.DesktopError("the reader's window did not appear")
        self.reader = self.reader_module.Reader(self.program.pid)
        self.dialog_window = None
        self.entry_rects = {}
        # What the soak knows of the program's state.
        self.page = 1
        self.updown = 0
        self.expect = {"about"}  # what the view may show: entries, "about"; None: unknown
        self.verified = False     # the shown chapter was read whole since it was loaded
        self.modal_pending = False
        self._wait_idle()
        self._check_text()

    def _restart(self, why):
        self.restarts += 1
        print(f"  restarting the reader ({why})", flush=True)
        self.program.kill()
        self._start_program()

    # ---- the run's parts ------------------------------------------------------

    def act_once(self, number):
        return self.timed("acting", self.act, number)

    def after_acting(self, seconds):
        self.note(f"   [{seconds:.2f} s acting]")

    def alive_after_action(self):
        return self.check_alive_and_clean()

    def answers_after_action(self):
        if not self.timed("settling", self._wait_idle):
            return False
        if self.modal_pending:
            self.modal_pending = False
            deadline = time.monotonic() + 5
            while not self.windows()["boxes"] and time.monotonic() < deadline:
                time.sleep(0.05)
            if not self.windows()["boxes"]:
                self.fail("a chapter that cannot load shows the error box", "no box is open")
        return True

    def every_few_actions(self):
        self.guarded_check()

    def after_checking(self, settling, checking):
        self.note(f"   [{settling:.2f} s to settle, {checking:.2f} s checking]")

    def windows_to_close(self):
        wins = self.windows()
        return wins["boxes"][:1] or ([wins["dialog"]] if wins["dialog"] else [])

    def after_exit(self):
        self.check_alive_and_clean_at_exit()


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--program", required=True)
    runner.add_arguments(parser)
    args = parser.parse_args()
    args.program = os.path.abspath(args.program)
    return runner.run_soak("soak", Soak, args)


if __name__ == "__main__":
    sys.exit(main())
