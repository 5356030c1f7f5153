"""The run both soaks share, the Linux program's (soak.py) and the Windows
program's under Wine (wine_soak.py): the bookkeeping of broken invariants,
the actions one after the other with the checks after each and every few,
another program's window to take the focus away, the shut-down as a person
closes the program, and the summary.

A soak built on SoakRun says how it acts (act_once), how it learns that the
program still runs and answers (alive_after_action, answers_after_action),
what it checks every few actions (every_few_actions), and which windows it
closes before the main one (windows_to_close).
"""
import random
import re
import shutil
import signal
import sys
import tempfile
import time

# Another program's window at the screen's lower right, clear of the
# reader's, and a point in it: clicking there takes the focus away.
OTHER_WINDOW_AT = "+1060+860"
OTHER_WINDOW_POINT = (1075, 880)


class Break:
    def __init__(self, action, invariant, details):
        self.action, self.invariant, self.details = action, invariant, details
        self.signature, self.repeats = None, []

    def __str__(self):
        return f"after action #{self.action}: {self.invariant}: {self.details}"


def add_arguments(parser):
    """The options every soak takes."""
    parser.add_argument("--source", required=True, help="the source tree (for Data/ and the about texts)")
    parser.add_argument("--actions", type=int, default=2000)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--log", help="write every action to this file")


class SoakRun:
    # What act_once raises when the program does not answer a question
    # asked to choose the action, and what else makes an action skipped
    # rather than the soak ended (an exception type or a tuple of them).
    no_answer = ()
    skipped = ()
    # The wait after Escape on a box or dialog at the shut-down.
    box_closing = 0.3
    # How the summary names the answers timed as heavy.
    heavy_answers = "with the large chapter shown"

    def __init__(self, args, work_prefix):
        self.args = args
        self.rng = random.Random(args.seed)
        self.breaks = []
        self.recent = []  # descriptions of the actions since the last full check
        self.actions_done = self.checks = self.restarts = self.big_loads = 0
        self.heavy_now = self.heavy_before = False
        self.slowest = {"light": 0.0, "heavy": 0.0}
        self.slowest_at = {"light": 0, "heavy": 0}
        self.spent = {}  # seconds per part of the run, where the soak times them
        self.window_manager_clicked = False  # a click on a frame the window manager draws, since the last check
        self.window_manager_iconified = 0    # times it iconified the main window after such a click
        self.elapsed = 0.0
        self.log = open(args.log, "w", encoding="utf-8") if args.log else None
        self.work = tempfile.mkdtemp(prefix=work_prefix)
        self.desktop = self.x = self.program = self.other = None

    def start_or_close(self, start):
        """Calls start(); if it fails, whatever it had started is ended."""
        try:
            start()
        except BaseException:
            self.close()
            raise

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
        b.signature = signature
        self.breaks.append(b)
        print("BREAK", b, flush=True)
        if self.recent:
            print("  actions since the last check:", flush=True)
            for line in self.recent[-12:]:
                print("   ", line, flush=True)

    # ---- another program's window ----------------------------------------

    def _start_other_window(self):
        self.other = self.desktop.spawn("xmessage", ["xmessage", "-geometry", OTHER_WINDOW_AT, "-buttons", "",
                                                     "another program's window"])

    def change_focus(self, dialog, bring_back):
        """The focus going elsewhere and back as a person moves it: to the
        main window, to `dialog` (an X window, or None when none is open),
        to the other program's window, round with Alt+Tab, away with the
        main window minimised and brought back by bring_back() as from a
        task bar, or onto the bare desktop."""
        kind = self.rng.choice(["main", "dialog", "other", "alt+Tab", "minimise", "desktop"])
        if kind == "main":
            self.x.activate(self.main)
        elif kind == "dialog" and dialog:
            self.x.activate(dialog)
        elif kind == "other":
            if self.other.poll() is not None:
                self._start_other_window()
                time.sleep(0.5)
            self.click_at(*OTHER_WINDOW_POINT)
        elif kind == "alt+Tab":
            self.x.key_down("alt")
            time.sleep(0.1)
            self.key("Tab")
            time.sleep(0.1)
            self.x.key_up("alt")
        elif kind == "minimise":
            self.x.minimize(self.main)
            time.sleep(self.rng.uniform(0.2, 0.6))
            bring_back()  # the window manager takes a moment
        else:
            self.click_at(20, 1000)
        return f"focus change: {kind}"

    # ---- the program's main window -----------------------------------------

    def wait_for_main(self, seconds, step, find, ready=lambda window: True):
        """Waits while the program runs until find() gives its main window
        and that window is ready; True when a main window was found (ready
        or not by the end of the wait)."""
        deadline = time.monotonic() + seconds
        self.main = None
        while time.monotonic() < deadline and self.program.alive():
            self.main = find()
            if self.main and ready(self.main):
                break
            time.sleep(step)
        return bool(self.main)

    # ---- what a soak adds ----------------------------------------------------

    def time_is_up(self, start):
        return False

    def after_acting(self, seconds):
        """Called once an action is done, before it is written down."""

    def after_checking(self, settling, checking):
        """Called once an action is answered and, if it was time, checked."""

    def after_exit(self):
        """Called once the program has ended at the shut-down."""

    def more_counts(self):
        """More counts for the summary line, each beginning with ", "."""
        return f", {self.window_manager_iconified} iconified by the window manager"

    # ---- the main window not mapped --------------------------------------------

    def bring_back(self):
        """The main window shown again as from a task bar (5 s at most)."""
        deadline = time.monotonic() + 5
        while not self.x.viewable(self.main) and time.monotonic() < deadline:
            self.x.activate(self.main)
            time.sleep(0.2)

    def check_unmapped_main(self):
        """The main window is not mapped. Iconic after a click on a frame the
        window manager draws (its minimise button iconifies the window's
        whole group, the main window with it: openbox gives a box one) is the
        desktop's doing: counted and the window brought back, as from a task
        bar. Anything else is the program's."""
        state = self.x.cardinals(self.main, "WM_STATE")[:1]
        if state == [3] and self.window_manager_clicked:
            self.window_manager_iconified += 1
            self.note("   the window manager iconified the main window (a click on its frame of a window above)")
            self.bring_back()
        else:
            self.fail("the main window is shown",
                      f"it is not mapped ({'iconified' if state == [3] else 'withdrawn'}"
                      f"{'' if state != [3] else ', with no click on a frame of the window manager'})")

    # ---- the run ------------------------------------------------------------

    def run(self):
        start = time.monotonic()
        next_check = self.rng.randint(3, 6)
        for number in range(1, self.args.actions + 1):
            if self.time_is_up(start):
                break
            began = time.monotonic()
            self.heavy_now = False
            self.heavy_before = self.heavy()  # leaving the large chapter takes time too
            try:
                description = self.act_once(number)
            except self.no_answer as e:
                description = f"(no answer while choosing: {e})"
            except self.skipped as e:
                description = f"(skipped: {type(e).__name__}: {e})"
            self.actions_done = number
            line = f"#{number} {description}"
            acted = time.monotonic()
            self.after_acting(acted - began)
            self.recent.append(line)
            self.note(line)
            if not self.alive_after_action():
                continue
            if not self.answers_after_action():
                self._restart("no answer")
                continue
            settled = time.monotonic()
            next_check -= 1
            if next_check <= 0:
                self.every_few_actions()
                next_check = self.rng.randint(3, 6)
            self.after_checking(settled - acted, time.monotonic() - settled)
            if number % 500 == 0:
                rate = number / (time.monotonic() - start)
                print(f"  {number} actions, {rate:.2f} actions/s, {len(self.breaks)} breaks", flush=True)
        self.elapsed = time.monotonic() - start
        self.every_few_actions()
        self.shut_down()

    def shut_down(self):
        """Closes the boxes and dialogs, then the window, as a person would:
        the program must end, with status 0."""
        for _ in range(10):
            extra = self.windows_to_close()
            if not extra:
                break
            self.x.activate(extra[0])
            time.sleep(0.3)
            self.key("Escape")
            time.sleep(self.box_closing)
        self.x.activate(self.main)
        time.sleep(0.3)
        self.key("alt+F4")
        code = self.program.wait(60)
        if code is None:
            self.fail("the program closes", "still running 60 s after its window was closed")
            self.program.kill()
        elif code != 0:
            self.fail("the program closes", f"it ended with status {code}")
        self.after_exit()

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

    # ---- the summary ----------------------------------------------------------

    def report(self, name):
        """Prints what the run did and what broke; the exit status."""
        rate = self.actions_done / self.elapsed if self.elapsed else 0
        print(f"{name}: seed {self.args.seed}: {self.actions_done} actions done in {self.elapsed:.0f} s "
              f"({rate:.2f} actions/s), {self.checks} full checks, {self.restarts} restarts{self.more_counts()}; "
              f"slowest answer {self.slowest['light']:.2f} s after #{self.slowest_at['light']} "
              f"({self.slowest['heavy']:.2f} s after #{self.slowest_at['heavy']} {self.heavy_answers})")
        if self.spent:
            print(f"{name}: time spent: " + ", ".join(f"{k} {v:.0f} s" for k, v in sorted(self.spent.items())))
        if self.breaks:
            print(f"{name}: {len(self.breaks)} invariant(s) broke:")
            for b in self.breaks:
                again = f" (seen {len(b.repeats)} more times, after #{', #'.join(map(str, b.repeats[:8]))}" \
                        f"{', ...' if len(b.repeats) > 8 else ''})" if b.repeats else ""
                print("  ", b, again)
            return 1
        print(f"{name}: no invariant broke")
        return 0


def run_soak(name, make, args):
    """Makes the soak from `args`, runs it, takes down every process it
    started (also when it is ended from outside: a time limit, Ctrl+C), and
    prints its summary; the exit status."""
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(3))
    print(f"{name}: seed {args.seed}, {args.actions} actions", flush=True)
    soak = make(args)
    try:
        soak.run()
    finally:
        soak.close()
    return soak.report(name)
