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
import random
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import chapters  # noqa: E402
import desktop  # noqa: E402
import xwin  # noqa: E402
from actions import Actions  # noqa: E402
from checks import Checks  # noqa: E402
from dialogs import Dialogs  # noqa: E402
from keyboard import KEYSYM_PAIRS  # noqa: E402
from model import WindowModel  # noqa: E402


class Break:
    def __init__(self, action, invariant, details):
        self.action, self.invariant, self.details = action, invariant, details

    def __str__(self):
        return f"after action #{self.action}: {self.invariant}: {self.details}"


class Soak(WindowModel, Actions, Dialogs, Checks):
    """The soak's run: the programs it starts, its account of the reader,
    the actions one after the other with their checks, and the shut-down.
    What it does to the reader and how it checks it are in the classes it
    is made of."""

    def __init__(self, args):
        self.args = args
        self.rng = random.Random(args.seed)
        self.breaks = []
        self.checks = 0
        self.actions_done = 0
        self.restarts = 0
        self.window_manager_clicked = False  # a click on a frame the window manager draws, since the last check
        self.window_manager_iconified = 0    # times it iconified the main window after such a click
        self.big_loads = 0
        self.heavy_now = False
        self.heavy_before = False
        self.spent = {}  # seconds per part of the run
        self.recent = []  # descriptions of the actions since the last full check
        self.slowest = {"light": 0.0, "heavy": 0.0}
        self.slowest_at = {"light": 0, "heavy": 0}
        self.log = open(args.log, "w", encoding="utf-8") if args.log else None
        self.work = tempfile.mkdtemp(prefix="vexlo-soak-chapters-")
        self.reports = os.path.join(self.work, "reports")
        self.chapters = chapters.chapters(args.source, self.work)
        self.by_entry = {c.entry: c for c in self.chapters}
        self.about = chapters.about_rows(args.source)
        self.error_title = os.path.basename(args.program)
        self.desktop = None
        self.x = None
        self.program = None
        try:
            self.desktop = desktop.Desktop()
            self._start()
        except BaseException:
            self.close()
            raise

    def _start(self):
        os.environ["AT_SPI_BUS_ADDRESS"] = self.desktop.a11y
        os.environ["DBUS_SESSION_BUS_ADDRESS"] = self.desktop.env["DBUS_SESSION_BUS_ADDRESS"]
        os.environ["DISPLAY"] = self.desktop.display
        import reader  # after the bus address is known
        self.reader_module = reader
        self.x = xwin.XDisplay(self.desktop.display, KEYSYM_PAIRS)
        self.other = None
        self._start_other_window()
        self._start_program()

    # ---- bookkeeping ------------------------------------------------------

    def note(self, text):
        if self.log:
            self.log.write(text + "\n")
            self.log.flush()

    def fail(self, invariant, details):
        b = Break(self.actions_done, invariant, details)
        self.note(f"BREAK {b}")
        # The same fault seen again is counted, not printed again.
        signature = (invariant, re.sub(r"0x[0-9a-f]+|\d+", "N", details)[:160])
        for seen in self.breaks:
            if seen.signature == signature:
                seen.repeats.append(self.actions_done)
                return
        b.signature, b.repeats = signature, []
        self.breaks.append(b)
        print("BREAK", b, flush=True)
        if self.recent:
            print("  actions since the last check:", flush=True)
            for line in self.recent[-12:]:
                print("   ", line, flush=True)

    # ---- the programs -----------------------------------------------------

    def _start_other_window(self):
        # Another program's window at the screen's lower right, clear of the
        # reader's: clicking it takes the focus away from the reader.
        self.other = self.desktop.spawn("xmessage", ["xmessage", "-geometry", "+1060+860", "-buttons", "",
                                                     "another program's window"])

    def _start_program(self):
        self.program = desktop.Program(self.desktop, self.args.program, self.work, self.reports)
        deadline = time.monotonic() + 60
        self.main = None
        while time.monotonic() < deadline and self.program.alive():
            wins = [w for w, name, _ in self.x.windows_of(self.program.pid) if name == self.reader_module.MAIN_TITLE]
            if wins:
                self.main = wins[0]
                break
            time.sleep(0.05)
        if self.main is None:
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

    # ---- the run ------------------------------------------------------------------

    def run(self):
        start = time.monotonic()
        next_check = self.rng.randint(3, 6)
        for number in range(1, self.args.actions + 1):
            began = time.monotonic()
            self.heavy_now = False
            self.heavy_before = self.heavy()  # leaving the large chapter takes time too
            try:
                description = self.timed("acting", self.act, number)
            except self.reader_module.NoAnswer as e:
                description = f"(no answer while choosing: {e})"
            except Exception as e:  # an object on the bus went away while we looked
                description = f"(skipped: {type(e).__name__}: {e})"
            self.actions_done = number
            line = f"#{number} {description}"
            acted = time.monotonic()
            self.note(f"   [{acted - began:.2f} s acting]")
            self.recent.append(line)
            self.note(line)
            if not self.check_alive_and_clean():
                continue
            if not self.timed("settling", self._wait_idle):
                self._restart("no answer")
                continue
            if self.modal_pending:
                self.modal_pending = False
                deadline = time.monotonic() + 5
                while not self.windows()["boxes"] and time.monotonic() < deadline:
                    time.sleep(0.05)
                if not self.windows()["boxes"]:
                    self.fail("a chapter that cannot load shows the error box", "no box is open")
            settled = time.monotonic()
            next_check -= 1
            if next_check <= 0:
                self.guarded_check()
                next_check = self.rng.randint(3, 6)
            self.note(f"   [{settled - acted:.2f} s to settle, {time.monotonic() - settled:.2f} s checking]")
            if number % 500 == 0:
                rate = number / (time.monotonic() - start)
                print(f"  {number} actions, {rate:.2f} actions/s, {len(self.breaks)} breaks", flush=True)
        self.elapsed = time.monotonic() - start
        self.guarded_check()
        self.shut_down()

    def shut_down(self):
        """Closes boxes and the dialog, then the window, as a person would; the
        program must end cleanly (the leak check runs at its exit)."""
        for _ in range(10):
            wins = self.windows()
            if not wins["boxes"] and not wins["dialog"]:
                break
            target = wins["boxes"][0] if wins["boxes"] else wins["dialog"]
            self.x.activate(target)
            time.sleep(0.3)
            self.key("Escape")
            time.sleep(0.3)
        self.x.activate(self.main)
        time.sleep(0.3)
        self.key("alt+F4")
        code = self.program.wait(60)
        if code is None:
            self.fail("the program closes", "still running 60 s after its window was closed")
            self.program.kill()
        elif code != 0:
            self.fail("the program closes", f"it ended with status {code}")
        self.check_alive_and_clean_at_exit()

    def close(self):
        if self.program:
            self.program.kill()
        if self.x:
            self.x.close()
        if self.desktop:
            self.desktop.close()
        if self.log:
            self.log.close()
        shutil.rmtree(self.work, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--program", required=True)
    parser.add_argument("--source", required=True, help="the source tree (for Data/ and the about texts)")
    parser.add_argument("--actions", type=int, default=2000)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--log", help="write every action to this file")
    args = parser.parse_args()
    args.program = os.path.abspath(args.program)

    # Ended from outside (a time limit, Ctrl+C): still take down every
    # process started here.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(3))
    print(f"soak: seed {args.seed}, {args.actions} actions", flush=True)
    soak = Soak(args)
    try:
        soak.run()
    finally:
        soak.close()
    rate = soak.actions_done / soak.elapsed if soak.elapsed else 0
    print(f"soak: seed {args.seed}: {soak.actions_done} actions done in {soak.elapsed:.0f} s "
          f"({rate:.2f} actions/s), {soak.checks} full checks, {soak.restarts} restarts, "
          f"{soak.window_manager_iconified} iconified by the window manager; slowest answer "
          f"{soak.slowest['light']:.2f} s after #{soak.slowest_at['light']} ({soak.slowest['heavy']:.2f} s after "
          f"#{soak.slowest_at['heavy']} with the large chapter shown)")
    print("soak: time spent: " + ", ".join(f"{k} {v:.0f} s" for k, v in sorted(soak.spent.items())))
    if soak.breaks:
        print(f"soak: {len(soak.breaks)} invariant(s) broke:")
        for b in soak.breaks:
            again = f" (seen {len(b.repeats)} more times, after #{', #'.join(map(str, b.repeats[:8]))}" \
                    f"{', ...' if len(b.repeats) > 8 else ''})" if b.repeats else ""
            print("  ", b, again)
        return 1
    print("soak: no invariant broke")
    return 0


if __name__ == "__main__":
    sys.exit(main())
