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
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import chapters  # noqa: E402
import runner  # noqa: E402
import wine_desktop  # noqa: E402
import xwin  # noqa: E402
from runner import SoakRun  # noqa: E402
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


class WineSoak(WineActions, WineChecks, SoakRun):
    """The Windows program's soak: Wine, the probe and the chapter files
    moved away besides the run it shares with the Linux soak."""

    no_answer = wine_desktop.NoAnswer
    box_closing = 0.5
    heavy_answers = "with the large chapter"

    def __init__(self, args):
        super().__init__(args, "vexlo-wine-soak-")
        self.chapters = test_chapters(args.source, self.work, args.large_mb)
        self.by_entry = {c.entry: c for c in self.chapters}
        self.by_caption = {c.caption.strip(): c for c in self.chapters}
        self.about = chapters.about_rows(args.source)
        self.away = {}  # entry -> the path its file was moved to
        self.probe = None
        self.clipboard_lags = 0  # copies that reached Wine's clipboard but not X's in time
        self.start_or_close(self._start)

    def _start(self):
        self.desktop = wine_desktop.WineDesktop(self.args.prefix, self.args.locale)
        self.x = xwin.XDisplay(self.desktop.display)
        self.probe = wine_desktop.Probe(self.desktop, self.args.probe)
        self.read_layout()
        self._start_other_window()
        self._start_program()

    # ---- the program ----------------------------------------------------------

    def _start_program(self):
        log = os.path.join(self.work, "wine.log")
        self.program = wine_desktop.WineProgram(self.desktop, self.args.exe, self.work, log)
        if not self.wait_for_main(90, 0.1, self.x_main, self.x.viewable):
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

    # ---- the run's parts ----------------------------------------------------------

    def time_is_up(self, start):
        if self.args.minutes and time.monotonic() - start > 60 * self.args.minutes:
            print(f"  the time given ({self.args.minutes:.0f} min) is up", flush=True)
            return True
        return False

    def act_once(self, number):
        return self.act()

    def more_counts(self):
        return super().more_counts() + f", {self.clipboard_lags} copies late on X's clipboard"

    def after_acting(self, seconds):
        time.sleep(self.rng.uniform(0.05, 0.3))  # a person's pause between two actions

    def alive_after_action(self):
        return self.check_alive()

    def answers_after_action(self):
        return self.check_answers()

    def every_few_actions(self):
        self.full_check()

    def windows_to_close(self):
        wins = self.windows()
        return [w[3] for w in wins["boxes"] + wins["dialogs"]]

    def close(self):
        for name, path in self.away.items():
            os.rename(path, path[:-len(".away")])
        if self.probe:
            self.probe.close()
        super().close()


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--exe", required=True)
    parser.add_argument("--probe", required=True)
    parser.add_argument("--layout", required=True, help="vexlo-print-layout.exe")
    parser.add_argument("--prefix", required=True, help="the Wine prefix (made on first use)")
    runner.add_arguments(parser)
    parser.add_argument("--locale", default="C.UTF-8")
    parser.add_argument("--minutes", type=float, default=0, help="stop after this long, at most (default: no limit)")
    parser.add_argument("--large-mb", type=int, default=20, help="the large chapter's size (default 20 MB)")
    parser.add_argument("--heavy-limit", type=float, default=5.0,
                        help="seconds an answer may take while the large chapter is shown or loading (default 5)")
    args = parser.parse_args()
    for name in ("exe", "probe", "layout", "prefix"):
        setattr(args, name, os.path.abspath(getattr(args, name)))
    return runner.run_soak("wine soak", WineSoak, args)


if __name__ == "__main__":
    sys.exit(main())
