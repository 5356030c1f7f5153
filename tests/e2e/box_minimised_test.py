#!/usr/bin/python3
"""The soak's run in which the main window vanished, replayed step by step
under openbox with the soak's own actions and checks:

    box_minimised_test.py PROGRAM SOURCE_DIR

A chapter that cannot be read opens the error box; the main window's close
button is clicked while it is open (the program must drop that request: it
keeps running, its window shown, also once the box is answered); later a
second error box stands where the soak aims a click into the text, and that
click lands on the minimise button openbox gives the box's title bar (the
box asks for none). openbox then iconifies the box with the window it
belongs to: the main window is unmapped, the window manager's doing, not
the program's. The soak must tell the two apart: it notes the window
manager's iconify, brings the window back and reports nothing broken, and
the program goes on (Search blocked by the box, Shift+F3, the box answered,
the window closed with status 0).

Exits 1 with the broken invariants, or when the replay no longer reaches
the box's minimise button (a theme or a layout changed it).
"""
import argparse
import os
import sys
import time

SOAK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "soak")
sys.path.insert(0, SOAK)
# The soak's layout is read, when its modules are imported, from the window
# description's printer beside the program it is told of.
if __name__ == "__main__" and len(sys.argv) > 1:
    sys.argv += ["--program", os.path.abspath(sys.argv[1])]

import soak  # noqa: E402

MISSIONS = (27, 89)        # " Миссии" on page 2: Data/Unicode.dll, missing in the soak's folder
EVENTS = (27, 41)          # " События актёров" on page 2
RIGHT_ARROW = (35, 13)
INTO_THE_TEXT = (585, 195)  # the soak's click of the run that broke: the second box's minimise button
SEARCH = (166, 17)


class Replay(soak.Soak):
    """The soak with its actions given in order instead of chosen; every
    step begins with the soak's full check of what the step before left."""

    def __init__(self, args):
        self.steps = [
            lambda w: self._client_click(w, RIGHT_ARROW, "arrow"),
            lambda w: self._client_click(w, MISSIONS, "entry Label28 ' Миссии'"),
            self.close_button,
            self.answer,
            lambda w: self._client_click(w, EVENTS, "entry Label25 ' События актёров'"),
            lambda w: self._client_click(w, MISSIONS, "entry Label28 ' Миссии'"),
            lambda w: self._client_click(w, INTO_THE_TEXT, "in the text"),
            lambda w: self._client_click(w, SEARCH, "Search"),
            lambda w: self.key("shift+F3") or "key shift+F3",
            self.answer,
        ]
        args.actions = len(self.steps)
        super().__init__(args)

    def act(self, number):
        self.guarded_check()
        wins = self.windows()
        deadline = time.monotonic() + 2
        while wins["boxes_coming"] and not wins["boxes"] and time.monotonic() < deadline:
            time.sleep(0.02)
            wins = self.windows()
        return self.steps[number - 1](wins)

    def close_button(self, wins):
        if not wins["boxes"]:
            self.fail("the replay", "no error box is open when the close button is to be clicked")
        fr = self.x.frame_rect(self.main)
        top = self.x.frame_extents(self.main)[2]
        self.click_at(fr[0] + fr[2] - 11, fr[1] + top // 2)
        return "the main window's close button while a box is open"

    def answer(self, wins):
        if not wins["boxes"]:
            self.fail("the replay", "no box is open to be answered")
            return "no box to answer"
        if not self.x.viewable(self.main):
            self.x.activate(self.main)
            time.sleep(0.5)
        box = wins["boxes"][0]
        self.x.activate(box)
        time.sleep(0.3)
        self.key("Return")
        self._after_answer(box)
        return "key Return in the box"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("program")
    parser.add_argument("source")
    ns, _ = parser.parse_known_args()
    args = argparse.Namespace(program=os.path.abspath(ns.program), source=ns.source, actions=0, seed=1, log=None)
    replay = Replay(args)
    try:
        replay.run()
    finally:
        replay.close()
    failed = False
    if replay.window_manager_iconified == 0:
        print("FAIL: the click did not reach the box's minimise button: the replay no longer replays the run")
        failed = True
    for b in replay.breaks:
        print("FAIL:", b)
        failed = True
    if failed:
        return 1
    print(f"passed: {replay.actions_done} steps, the window manager's iconify told from a program fault "
          f"({replay.window_manager_iconified} time(s)), the close asked for under the box dropped")
    return 0


if __name__ == "__main__":
    sys.exit(main())
