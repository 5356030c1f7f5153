#!/usr/bin/python3
"""A seeded random-use soak of the Windows program under Wine.

    wine_soak.py --exe EXE --probe PROBE --layout LAYOUT_EXE --source ROOT
                 --prefix WINEPREFIX [--actions N] [--seed S] [--log FILE]

Starts vexlo-manual.exe under Wine in Xvfb with openbox, in the soak's folder
of test chapters (tests/soak/chapters.py, with a chapter of 20 MB or
--large-mb), and acts
on it as the Linux soak acts on the Linux program: the chapter entries, the
arrows (clicked and held), Search and the Find dialog with its question, the
search over every chapter, clicks, drags and the wheel in the text, the keys
of the view and the window (held about a tenth of a second), the text size
keys, the context menu, focus going to another window, the window minimised
and brought back, a chapter file moved away and back, and the boxes answered.

After every action the program must be running and answer within 2 seconds
(5, or --heavy-limit, while the large chapter is shown or loading): its main window's thread is
asked both through X (the window manager's ping) and through Windows (a
message sent to the window). Every few actions it also checks, from outside:
  - the main window exists and is mapped, with its caption and its size;
  - no window of the program is open besides the main one, the Find dialog,
    the windows of the search over every chapter and of the index of the
    commands, a popup menu and at most one box;
  - the view's text, copied through the clipboard (Ctrl+A, Ctrl+C), is the
    chapter last opened exactly as its file reads, or the about page.
Broken invariants are printed with the actions that led to them; the exit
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
import wine_desktop  # noqa: E402
import xwin  # noqa: E402
from wine_actions import WineActions  # noqa: E402
from wine_checks import WineChecks  # noqa: E402

# The longest line without a space. The system's edit control breaks such a
# word into rows itself, and Wine's takes time that grows with the square of
# the line's length: the Linux soak's 220 000 letters kept the program busy
# for a minute under Wine, 22 000 take well under a second.
LONG_WORD_LETTERS = 22_000


def test_chapters(source, folder, large_mb=20):
    """The Linux soak's chapter folder, its large chapter cut to `large_mb`
    megabytes and its long word shortened."""
    contents = chapters.make_folder(source, folder)
    changed = {
        "Label10": lambda data: data[:large_mb * 1024 * 1024],
        "Label8": lambda data: data[:LONG_WORD_LETTERS] + data[data.index(b"\r\n"):],
    }
    for entry, change in changed.items():
        path = next(e[5] for e in chapters.ENTRIES if e[0] == entry)
        contents[path] = change(contents[path])
        with open(os.path.join(folder, "Data", path.split("/", 1)[1]), "wb") as f:
            f.write(contents[path])
    return [chapters.Chapter(*e, contents[e[5]]) for e in chapters.ENTRIES]


class Break:
    def __init__(self, action, invariant, details):
        self.action, self.invariant, self.details = action, invariant, details
        self.repeats = []

    def __str__(self):
        return f"after action #{self.action}: {self.invariant}: {self.details}"


class WineSoak(WineActions, WineChecks):
    def __init__(self, args):
        self.args = args
        self.rng = random.Random(args.seed)
        self.breaks, self.recent = [], []
        self.actions_done = self.checks = self.restarts = self.big_loads = 0
        self.slowest = {"light": 0.0, "heavy": 0.0}
        self.slowest_at = {"light": 0, "heavy": 0}
        self.elapsed = 0.0
        self.log = open(args.log, "w", encoding="utf-8") if args.log else None
        self.work = tempfile.mkdtemp(prefix="vexlo-wine-soak-")
        self.chapters = test_chapters(args.source, self.work, args.large_mb)
        self.by_entry = {c.entry: c for c in self.chapters}
        self.by_caption = {c.caption.strip(): c for c in self.chapters}
        self.about = chapters.about_rows(args.source)
        self.away = {}  # entry -> the path its file was moved to
        self.desktop = self.x = self.program = self.probe = self.other = None
        try:
            self.desktop = wine_desktop.WineDesktop(args.prefix, args.locale)
            self.x = xwin.XDisplay(self.desktop.display)
            self.probe = wine_desktop.Probe(self.desktop, args.probe)
            self.read_layout()
            self._start_other_window()
            self._start_program()
        except BaseException:
            self.close()
            raise

    # ---- bookkeeping --------------------------------------------------------

    def note(self, text):
        if self.log:
            self.log.write(text + "\n")
            self.log.flush()

    def fail(self, invariant, details):
        b = Break(self.actions_done, invariant, details)
        self.note(f"BREAK {b}")
        signature = (invariant, re.sub(r"0x[0-9a-f]+|\d+", "N", details)[:160])
        for seen in self.breaks:
            if seen.signature == signature:
                seen.repeats.append(self.actions_done)
                return
        b.signature = signature
        self.breaks.append(b)
        print("BREAK", b, flush=True)
        for line in self.recent[-12:]:
            print("   ", line, flush=True)

    # ---- the programs ---------------------------------------------------------

    def _start_other_window(self):
        # Another program's window at the lower right, clear of the reader's.
        self.other = self.desktop.spawn("xmessage", ["xmessage", "-geometry", "+1060+860", "-buttons", "",
                                                     "another program's window"])

    def _start_program(self):
        log = os.path.join(self.work, "wine.log")
        self.program = wine_desktop.WineProgram(self.desktop, self.args.exe, self.work, log)
        deadline = time.monotonic() + 90
        self.main = None
        while time.monotonic() < deadline and self.program.alive():
            self.main = self.x_main()
            if self.main and self.x.viewable(self.main):
                break
            time.sleep(0.1)
        if not self.main:
            raise wine_desktop.NoAnswer("the program's window did not appear")
        self.page = 1
        self.expect = {"about"}  # what the view may show: entries, "about"; None: not known
        self.close_asked = False
        self.heavy_now = False
        time.sleep(0.5)

    def _restart(self, why):
        self.restarts += 1
        print(f"  restarting the program ({why})", flush=True)
        self.program.kill()
        subprocess.run(["wineserver", "-k"], env=self.desktop.env, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL)
        self.probe.restart()
        self._start_program()

    # ---- the run ----------------------------------------------------------------

    def run(self):
        start = time.monotonic()
        next_check = self.rng.randint(3, 6)
        for number in range(1, self.args.actions + 1):
            if self.args.minutes and time.monotonic() - start > 60 * self.args.minutes:
                print(f"  the time given ({self.args.minutes:.0f} min) is up", flush=True)
                break
            self.heavy_now = False
            self.heavy_before = self.heavy()
            try:
                description = self.act()
            except wine_desktop.NoAnswer as e:
                description = f"(no answer while choosing: {e})"
            self.actions_done = number
            line = f"#{number} {description}"
            self.recent.append(line)
            self.note(line)
            time.sleep(self.rng.uniform(0.05, 0.3))  # a person's pause between two actions
            if not self.check_alive():
                continue
            if not self.check_answers():
                self._restart("no answer")
                continue
            next_check -= 1
            if next_check <= 0:
                self.full_check()
                next_check = self.rng.randint(3, 6)
            if number % 500 == 0:
                rate = number / (time.monotonic() - start)
                print(f"  {number} actions, {rate:.2f} actions/s, {len(self.breaks)} breaks", flush=True)
        self.elapsed = time.monotonic() - start
        self.full_check()
        self.shut_down()

    def shut_down(self):
        """Closes the boxes and dialogs, then the window, as a person would:
        the program must end, with status 0."""
        for _ in range(10):
            wins = self.windows()
            extra = wins["boxes"] + wins["dialogs"]
            if not extra:
                break
            self.x.activate(extra[0][3])
            time.sleep(0.3)
            self.key("Escape")
            time.sleep(0.5)
        self.x.activate(self.main)
        time.sleep(0.3)
        self.key("alt+F4")
        code = self.program.wait(60)
        if code is None:
            self.fail("the program closes", "still running 60 s after its window was closed")
        elif code != 0:
            self.fail("the program closes", f"it ended with status {code}")

    def close(self):
        for name, path in self.away.items():
            os.rename(path, path[:-len(".away")])
        if self.probe:
            self.probe.close()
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
    parser.add_argument("--exe", required=True)
    parser.add_argument("--probe", required=True)
    parser.add_argument("--layout", required=True, help="vexlo-print-layout.exe")
    parser.add_argument("--source", required=True, help="the source tree (for Data/ and the about texts)")
    parser.add_argument("--prefix", required=True, help="the Wine prefix (made on first use)")
    parser.add_argument("--locale", default="C.UTF-8")
    parser.add_argument("--actions", type=int, default=2000)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--log")
    parser.add_argument("--minutes", type=float, default=0, help="stop after this long, at most (default: no limit)")
    parser.add_argument("--large-mb", type=int, default=20, help="the large chapter's size (default 20 MB)")
    parser.add_argument("--heavy-limit", type=float, default=5.0,
                        help="seconds an answer may take while the large chapter is shown or loading (default 5)")
    args = parser.parse_args()
    for name in ("exe", "probe", "layout", "prefix"):
        setattr(args, name, os.path.abspath(getattr(args, name)))

    signal.signal(signal.SIGTERM, lambda *_: sys.exit(3))
    print(f"wine soak: seed {args.seed}, {args.actions} actions", flush=True)
    soak = WineSoak(args)
    try:
        soak.run()
    finally:
        soak.close()
    rate = soak.actions_done / soak.elapsed if soak.elapsed else 0
    print(f"wine soak: seed {args.seed}: {soak.actions_done} actions done in {soak.elapsed:.0f} s "
          f"({rate:.2f} actions/s), {soak.checks} full checks, {soak.restarts} restarts; slowest answer "
          f"{soak.slowest['light']:.2f} s after #{soak.slowest_at['light']} ({soak.slowest['heavy']:.2f} s after "
          f"#{soak.slowest_at['heavy']} with the large chapter)")
    if soak.breaks:
        print(f"wine soak: {len(soak.breaks)} invariant(s) broke:")
        for b in soak.breaks:
            again = f" (seen {len(b.repeats)} more times)" if b.repeats else ""
            print("  ", b, again)
        return 1
    print("wine soak: no invariant broke")
    return 0


if __name__ == "__main__":
    sys.exit(main())
