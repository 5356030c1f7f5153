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



def window_layout():
    """The window description as vexlo-print-layout prints it (built with the
    tests, in the program's build tree under tests/behaviour): the places of
    the controls, in client coordinates, and the numbers they work with."""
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


# The window's fixed layout, in client coordinates.
PLACES, VALUES = window_layout()
PANEL = PLACES["Panel1"][:2]
PANEL_SIZE = PLACES["Panel1"][2:]
PANEL_EDGE = 2
_UD = PLACES["UpDown1"]
ARROW_PREV = (_UD[0], _UD[1], _UD[2] // 2 + 1, _UD[3])
ARROW_NEXT = (_UD[0] + _UD[2] // 2 + 1, _UD[1], _UD[2] - _UD[2] // 2 - 1, _UD[3])
SEARCH = PLACES["Button2"]
MEMO = PLACES["Memo1"]
ABOUT = PLACES["Label42"][:2]
SCROLLBAR_WIDTH = 17
UPDOWN_MAX = VALUES["UpDown1.Max"]

ANSWER_LIMIT = 2.0     # seconds for any answer
HEAVY_LIMIT = 30.0     # ... while the chapter of tens of megabytes is on show (unoptimised build)
BIG_ENTRY = "Label10"

CYRILLIC = ["a", "be", "ve", "ghe", "de", "ie", "zhe", "ze", "i", "shorti", "ka", "el", "em", "en", "o", "pe",
            "er", "es", "te", "u", "ef", "ha", "tse", "che", "sha", "shcha", "hardsign", "yeru", "softsign", "e",
            "yu", "ya"]
KEYSYM_OF = {chr(0x430 + i): "Cyrillic_" + n for i, n in enumerate(CYRILLIC)}
KEYSYM_OF.update({chr(0x410 + i): "Cyrillic_" + n.upper() for i, n in enumerate(CYRILLIC)})
KEYSYM_OF.update({"ё": "Cyrillic_io", "Ё": "Cyrillic_IO", " ": "space"})
KEYSYM_PAIRS = [("Cyrillic_" + n, "Cyrillic_" + n.upper()) for n in CYRILLIC + ["io"]]

NAV_KEYS = ["Left", "Right", "Up", "Down", "Prior", "Next", "Home", "End"]
MODS = ["", "", "shift+", "ctrl+", "ctrl+shift+"]
OTHER_KEYS = ["ctrl+a", "ctrl+c", "ctrl+Insert", "Tab", "shift+Tab", "space", "Return", "Escape", "F3",
              "shift+F3", "ctrl+f", "ctrl+Next", "ctrl+Prior", "BackSpace", "Delete", "ctrl+v", "ctrl+x",
              "ctrl+z", "a", "Cyrillic_ya", "F1", "alt+c", "alt+f", "alt+n", "alt+y", "Insert"]
# Keys that may change the chapter or the page (the window's own shortcuts).
CHAPTER_KEYS = {"ctrl+Next", "ctrl+Prior"}


def inside(point, r):
    return r[0] <= point[0] < r[0] + r[2] and r[1] <= point[1] < r[1] + r[3]


class Break:
    def __init__(self, action, invariant, details):
        self.action, self.invariant, self.details = action, invariant, details

    def __str__(self):
        return f"after action #{self.action}: {self.invariant}: {self.details}"


class Soak:
    def __init__(self, args):
        self.args = args
        self.rng = random.Random(args.seed)
        self.breaks = []
        self.checks = 0
        self.actions_done = 0
        self.restarts = 0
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

    # ---- the window's places ------------------------------------------------

    def client_origin(self):
        g = self.x.geometry(self.main)
        return (g[0], g[1]) if g else (0, 0)

    def windows(self):
        """The program's windows now: {"main", "dialog", "boxes", "other"}."""
        found = {"main": None, "dialog": None, "boxes": [], "other": [],
                 # a box on its way: created and asked to show, not yet mapped
                 "boxes_coming": self.x.named_windows_of(self.program.pid, ("Confirm", self.error_title))}
        for w, name, popup in self.x.windows_of(self.program.pid):
            if w == self.main:
                found["main"] = w
            elif popup:
                found["other"].append(name or hex(w))
            elif name in ("Confirm", self.error_title):
                found["boxes"].append(w)
            elif w == self.dialog_window or self._is_dialog(w):
                self.dialog_window = w
                found["dialog"] = w
            else:
                found["other"].append(name or hex(w))
        return found

    def _is_dialog(self, window):
        # The find dialog is the one window of the reader that holds a text field.
        d = self.reader.find_dialog()
        if not d:
            return False
        g = self.x.geometry(window)
        return g is not None and inside((d["field"][0], d["field"][1]), g)

    def covered(self, point, wins):
        """Whether a window above the main one covers a screen point."""
        for w in ([wins["dialog"]] if wins["dialog"] else []) + wins["boxes"]:
            r = self.x.frame_rect(w)
            if r and inside(point, r):
                return True
        return False

    # ---- input --------------------------------------------------------------

    def click_at(self, x, y, button=1, hold=None):
        self.x.click(x, y, button, hold if hold is not None else self.rng.uniform(0.08, 0.13))

    def key(self, keys, hold=None):
        self.x.key(keys, hold if hold is not None else self.rng.uniform(0.09, 0.13))

    def type_text(self, text):
        for ch in text:
            sym = KEYSYM_OF.get(ch, ch if ch.isascii() and ch.isalnum() else None)
            if sym:
                self.key(sym, self.rng.uniform(0.08, 0.11))
                time.sleep(self.rng.uniform(0.0, 0.04))

    # ---- what a click on the main window does -------------------------------

    def entry_at(self, point_client, page):
        """The entry (chapter or about) under a client point on `page`, or None."""
        rects = self.entry_rects.get(page)
        for entry in self.chapters + [None]:
            e = entry.entry if entry else chapters.ABOUT_ENTRY[0]
            p = entry.page if entry else chapters.ABOUT_ENTRY[1]
            if p != page:
                continue
            r = rects.get(e) if rects else None
            if r is None:
                left, top = (entry.left, entry.top) if entry else chapters.ABOUT_ENTRY[2:4]
                r = (PANEL[0] + PANEL_EDGE + left, PANEL[1] + PANEL_EDGE + top, 40, 16)
            if inside(point_client, r):
                return e
        return None

    def learn_entry_rects(self, page):
        if page in self.entry_rects:
            return
        ox, oy = self.client_origin()
        names = {c.caption.strip(): c.entry for c in self.chapters}
        names[chapters.ABOUT_ENTRY[4].strip()] = chapters.ABOUT_ENTRY[0]
        rects = {}
        for name, r in self.reader.entry_rects(page).items():
            if name.strip() in names:
                rects[names[name.strip()]] = (r[0] - ox, r[1] - oy, r[2], r[3])
        self.entry_rects[page] = rects

    def known_page(self):
        """The page on show: the soak's own account when it has one, else what the bus says."""
        if self.page is None:
            self.page = self.reader.page()
        return self.page

    def main_click_effect(self, point_client, wins, blocked):
        """Applies to the model what a click at a client point does; returns a
        description. `blocked`: a modal box is (or will be) open."""
        ox, oy = self.client_origin()
        if blocked:
            return "blocked by a box"
        if self.covered((ox + point_client[0], oy + point_client[1]), wins):
            return "on a window above"
        if inside(point_client, ARROW_PREV) or inside(point_client, ARROW_NEXT):
            step = -1 if inside(point_client, ARROW_PREV) else 1
            if self.updown is None:
                self.page = None
                return "arrow (position unknown)"
            moved = 0 <= self.updown + step <= UPDOWN_MAX
            if moved:
                self.updown += step
                if self.page is not None:
                    self.page = 3 - self.page
            return f"arrow to position {self.updown}" + ("" if moved else " (at its limit)")
        if inside(point_client, SEARCH):
            return "Search"
        page = self.known_page()
        if page is None:
            self.expect = None  # whatever the click did, the next chapter opened tells
            return "page unknown"
        panel = PANEL + PANEL_SIZE
        if not inside(point_client, panel):
            return "nothing"
        e = self.entry_at(point_client, page)
        if e is None:
            return "panel"
        if e == chapters.ABOUT_ENTRY[0]:
            self.expect = {"about"}
            self.verified = False
            return "about entry"
        c = self.by_entry[e]
        if c.loads:
            if e == BIG_ENTRY and self.expect != {e}:
                self.big_loads += 1
                self.heavy_now = True
            self.expect = {e}
            self.verified = False
            return f"loads {c.path}"
        self.modal_pending = True
        return f"fails to load {c.path}"

    # ---- waiting and checking -------------------------------------------------

    def heavy(self):
        return self.heavy_now or self.expect is None or BIG_ENTRY in self.expect

    def _wait_idle(self):
        """Waits until the program has taken the input given and answers;
        the answers must come within the limit."""
        kind = "heavy" if self.heavy_before or self.heavy() else "light"
        limit = HEAVY_LIMIT if kind == "heavy" else ANSWER_LIMIT
        try:
            # First the window manager's question through X, answered once
            # the program has taken every input event sent before it; then
            # three through the accessibility bus, answered from the main loop
            # once those events have reached the window's controls (and their
            # handlers have run, or opened a box); then X again, whose answer
            # comes after every X request the program made meanwhile (a box
            # it created and asked to show is then known to the X server).
            # A click on a window without the focus reaches it only once the
            # window manager has given it the focus: the window manager first.
            if self.x.wm_sync() is None:
                raise self.reader_module.NoAnswer("the window manager does not answer")
            took = 0.0
            for ask in ("x", "bus", "bus", "bus", "x"):
                if ask == "x":
                    took_x = self.x.wm_ping(self.main, limit + 5)
                    if took_x is None:
                        raise self.reader_module.NoAnswer(
                            f"no answer to the window manager's ping in {limit + 5:.0f} s")
                    took += took_x
                else:
                    took += self.reader.ping()
        except self.reader_module.NoAnswer as e:
            if self.program.alive():
                self.fail("answers within the limit", str(e))
                return False
            took = 0.0
        except Exception as e:  # the bus lost the program
            if self.program.alive():
                self.fail("answers within the limit", f"the question failed: {e}")
                return False
            took = 0.0
        if took > self.slowest[kind]:
            self.slowest[kind] = took
            self.slowest_at[kind] = self.actions_done
        if took > limit:
            self.fail("answers within the limit", f"the answer took {took:.2f} s (limit {limit:.0f} s)")
        return True

    def check_alive_and_clean(self):
        """After every action: the program runs and no sanitizer has spoken."""
        reports = self.program.sanitizer_reports()
        if reports:
            self.program.wait(10)  # the sanitizer ends the program once its report is written
        for path in reports:
            self.fail("no sanitizer report", f"{os.path.basename(path)}:\n      " + self.report_digest(path))
            self.program.take(path)
        if not self.program.alive():
            code = self.program.exit_code()
            self.fail("the program is alive", f"it ended with status {code}")
            self._restart("it ended")
            return False
        return True

    def timed(self, what, call, *args):
        start = time.monotonic()
        try:
            return call(*args)
        finally:
            self.spent[what] = self.spent.get(what, 0.0) + time.monotonic() - start

    def full_check(self):
        self.checks += 1
        wins = self.timed("check windows", self.windows)
        if wins["other"]:
            self.fail("no other window", f"open besides the main one: {wins['other']}")
        if len(wins["boxes"]) > 1:
            self.fail("at most one box", f"{len(wins['boxes'])} boxes are open")
        if wins["main"] is None:
            self.fail("the main window is shown", "it is not mapped")
        self.timed("check page", self._check_page)
        self.timed("check text", self._check_text)
        self.timed("check caret", self._check_caret)
        self.recent = []

    def _check_caret(self):
        count = self.reader.count()
        caret, selections = self.reader.caret_and_selections()
        if not 0 <= caret <= count or any(not 0 <= a <= b <= count for a, b in selections):
            self.fail("the caret and the selection lie in the text",
                      f"caret {caret}, selections {selections}, {count} characters")

    def _check_page(self):
        if self.page is None:
            return
        seen = self.reader.page()
        if seen != self.page:
            self.fail("the page the arrows left", f"page {seen} shows, page {self.page} expected")
        self.page = seen

    def _describe(self, text):
        for c in self.chapters:
            if c.loads and c.text == text:
                return f"{c.path}"
        if self._about_problem_in(text) is None:
            return "the about page"
        return f"an unknown text of {len(text)} characters starting {text[:60]!r}"

    def _about_problem_in(self, text):
        # The page as one string: the texts in order, each after its leading
        # spaces, with nothing but spaces around them (and the one line break
        # the view held before the page was first written).
        if text.count("\n") > 1:
            return f"{text.count(chr(10))} line breaks in the page"
        pos = 0
        for i, (leading, words) in enumerate(self.about):
            if not words:
                continue
            at = text.find(" " * leading + words, pos)
            if at < 0 or text[pos:at].strip(" \n"):
                return f"text {i} ({words[:30]!r}) is not where it belongs"
            pos = at + leading + len(words)
        return None if not text[pos:].strip(" \n") else "text after the last row"

    def _about_rows_problem(self):
        rows = self.reader.display_rows(23)
        if len(rows) < 23:
            return f"only {len(rows)} display rows"
        for i, ((leading, words), row) in enumerate(zip(self.about, rows)):
            want = " " * leading + words if words else ""  # a blank text: spaces only, as many as fit
            if not row or not row.startswith(want) or row[len(want):].rstrip("\n").strip(" "):
                return f"display row {i} reads {row.strip()!r}, not its text {want.strip()!r}"
        return None

    def _chapter_problem(self, c, whole):
        want = c.text
        count = self.reader.count()
        if count != len(want):
            return f"{count} characters shown, {len(want)} in {c.path} normalised"
        if whole:
            got = self.reader.text(0, count)
            if got != want:
                at = next(i for i, (a, b) in enumerate(zip(got, want)) if a != b)
                return f"first difference at character {at}: {got[at:at + 20]!r} for {want[at:at + 20]!r}"
            return None
        # A long text: its start, its end and windows spread over it.
        for a in [0, max(0, count - 4096)] + [count * i // 32 for i in range(1, 32)]:
            got = self.reader.text(a, min(count, a + 4096))
            if got != want[a:a + 4096]:
                return f"the characters from {a} differ from {c.path} normalised"
        return None

    def _check_text(self):
        if self.expect is None:
            return
        problems = []
        for attempt in range(3):
            problems = []
            for key in sorted(self.expect):
                if key == "about":
                    problem = self._about_problem_in(self.reader.text())
                    if problem is None:
                        rows = self._about_rows_problem()
                        if rows:
                            self.fail("the about page has its 23 texts, one per display row", rows)
                else:
                    c = self.by_entry[key]
                    whole = len(c.text) < 2_000_000 or (not self.verified and self.big_loads % 8 == 1)
                    problem = self._chapter_problem(c, whole)
                if problem is None:
                    self.expect = {key}
                    self.verified = True
                    return
                problems.append(f"{key}: {problem}")
            time.sleep(0.3)  # a timer tick may still be due
            self._wait_idle()
        seen = self._describe(self.reader.text())
        names = ", ".join("the about page" if k == "about" else self.by_entry[k].path for k in sorted(self.expect))
        self.fail("the view shows what was opened last", f"expected {names}; it shows {seen}; " + "; ".join(problems))
        # Go on from what it shows.
        self.expect = None
        for c in self.chapters:
            if c.loads and seen == c.path:
                self.expect = {c.entry}
        if seen == "the about page":
            self.expect = {"about"}

    # ---- actions ----------------------------------------------------------------

    def act(self, number):
        wins = self.timed("observing", self.windows)
        deadline = time.monotonic() + 2
        while wins["boxes_coming"] and not wins["boxes"] and time.monotonic() < deadline:
            time.sleep(0.02)  # a box on its way: let the window manager show it first
            wins = self.windows()
        box_open = bool(wins["boxes"])
        dialog_open = wins["dialog"] is not None
        r = self.rng.random()
        if box_open and r < 0.7:
            return self.answer_box(wins)
        if dialog_open and r < 0.35:
            return self.dialog_action(wins)
        choices = [
            (16, self.click_entry), (3, self.burst), (3, self.click_about), (6, self.click_arrow),
            (1, self.hold_arrow), (5, self.click_search), (6, self.click_text), (4, self.drag_text),
            (2, self.double_click_text), (2, self.wheel_text), (1, self.scrollbar), (1, self.context_menu),
            (20, self.press_key), (2, self.hold_key), (4, self.focus_change), (1, self.click_elsewhere),
        ]
        total = sum(w for w, _ in choices)
        pick = self.rng.uniform(0, total)
        for weight, action in choices:
            pick -= weight
            if pick <= 0:
                return action(wins)
        return choices[-1][1](wins)

    def _client_click(self, wins, point, what, hold=None):
        ox, oy = self.client_origin()
        effect = self.main_click_effect(point, wins, bool(wins["boxes"] or wins["boxes_coming"]) or self.modal_pending)
        self.click_at(ox + point[0], oy + point[1], hold=hold)
        return f"click {what} at {point}: {effect}"

    def click_entry(self, wins):
        page = self.known_page() or 1
        self.learn_entry_rects(page) if not wins["boxes"] and page == self.reader.page() else None
        entries = [c for c in self.chapters if c.page == page]
        c = self.rng.choice(entries)
        r = self.entry_rects.get(page, {}).get(c.entry)
        if r is None:
            r = (PANEL[0] + PANEL_EDGE + c.left, PANEL[1] + PANEL_EDGE + c.top, 30, 14)
        point = (self.rng.randrange(r[0] + 2, r[0] + max(3, r[2] - 2)), self.rng.randrange(r[1] + 2, r[1] + max(3, r[3] - 2)))
        return self._client_click(wins, point, f"entry {c.entry} {c.caption.strip()!r}")

    def click_about(self, wins):
        if self.known_page() != 2:
            return self.click_arrow(wins)
        self.learn_entry_rects(2) if not wins["boxes"] and self.reader.page() == 2 else None
        r = self.entry_rects.get(2, {}).get(chapters.ABOUT_ENTRY[0]) or (PANEL[0] + PANEL_EDGE + ABOUT[0], PANEL[1] + PANEL_EDGE + ABOUT[1], 60, 14)
        point = (r[0] + r[2] // 2, r[1] + r[3] // 2)
        text = self._client_click(wins, point, "the about entry")
        # The page is written by a timer tick after the click: let it come
        # before anything else can change the text.
        self._wait_idle()
        time.sleep(0.05)
        return text

    def click_arrow(self, wins):
        r = self.rng.choice([ARROW_PREV, ARROW_NEXT])
        point = (self.rng.randrange(r[0] + 3, r[0] + r[2] - 3), self.rng.randrange(r[1] + 3, r[1] + r[3] - 3))
        return self._client_click(wins, point, "arrow")

    def hold_arrow(self, wins):
        r = self.rng.choice([ARROW_PREV, ARROW_NEXT])
        point = (r[0] + r[2] // 2, r[1] + r[3] // 2)
        hold = self.rng.uniform(0.3, 1.5)
        text = self._client_click(wins, point, f"arrow, held {hold:.1f} s", hold=hold)
        self.updown = None  # the repeat's count depends on timing
        self.page = None
        return text

    def burst(self, wins):
        """Quick clicks one after another, without waiting for the program
        (a long chapter may still be loading when the next click comes)."""
        parts = []
        about_clicked = False
        for i in range(self.rng.randint(2, 4)):
            page = self.known_page()
            kind = self.rng.random()
            # An arrow whose position is not known may or may not turn the
            # page, and the page cannot be asked in the middle of a burst.
            if kind < 0.25 and self.updown is not None:
                r = self.rng.choice([ARROW_PREV, ARROW_NEXT])
                point = (r[0] + r[2] // 2, r[1] + r[3] // 2)
            elif kind < 0.35 and page == 2:
                r = self.entry_rects.get(2, {}).get(chapters.ABOUT_ENTRY[0]) or (PANEL[0] + PANEL_EDGE + ABOUT[0], PANEL[1] + PANEL_EDGE + ABOUT[1], 60, 14)
                point = (r[0] + r[2] // 2, r[1] + r[3] // 2)
            else:
                c = self.rng.choice([c for c in self.chapters if c.page == (page or 1)])
                r = self.entry_rects.get(page or 1, {}).get(c.entry) or (PANEL[0] + PANEL_EDGE + c.left, PANEL[1] + PANEL_EDGE + c.top, 30, 14)
                point = (r[0] + min(10, r[2] // 2), r[1] + r[3] // 2)
            ox, oy = self.client_origin()
            effect = self.main_click_effect(point, wins, bool(wins["boxes"] or wins["boxes_coming"]) or self.modal_pending)
            if effect == "about entry":
                about_clicked = True
            elif effect.startswith("loads") and about_clicked:
                # The about page is written by a timer tick, which may come
                # before or after this chapter is shown: the text is not known
                # until the next chapter is opened.
                self.expect = None
                effect += " (after the about entry: text not known)"
            self.click_at(ox + point[0], oy + point[1], hold=self.rng.uniform(0.03, 0.08))
            parts.append(f"{point}: {effect}")
            time.sleep(self.rng.uniform(0.0, 0.05))
        return "burst of clicks " + "; ".join(parts)

    def click_search(self, wins):
        point = (self.rng.randrange(SEARCH[0] + 3, SEARCH[0] + SEARCH[2] - 3), self.rng.randrange(SEARCH[1] + 3, SEARCH[1] + SEARCH[3] - 3))
        return self._client_click(wins, point, "Search")

    def memo_point(self, margin=4):
        return (self.rng.randrange(MEMO[0] + margin, MEMO[0] + MEMO[2] - SCROLLBAR_WIDTH - margin),
                self.rng.randrange(MEMO[1] + margin, MEMO[1] + MEMO[3] - margin))

    def click_text(self, wins):
        return self._client_click(wins, self.memo_point(), "in the text")

    def double_click_text(self, wins):
        ox, oy = self.client_origin()
        p = self.memo_point()
        effect = self.main_click_effect(p, wins, bool(wins["boxes"] or wins["boxes_coming"]) or self.modal_pending)
        for _ in range(2):
            self.click_at(ox + p[0], oy + p[1], hold=0.06)
            time.sleep(0.05)
        return f"double click in the text at {p}: {effect}"

    def drag_text(self, wins):
        ox, oy = self.client_origin()
        a = self.memo_point()
        if self.rng.random() < 0.3:  # out of the view, so that it scrolls while held
            b = (self.rng.randrange(MEMO[0], MEMO[0] + MEMO[2]), self.rng.choice([MEMO[1] - 30, MEMO[1] + MEMO[3] + 5]))
        else:
            b = self.memo_point()
        what = "drag in the text"
        if self.rng.random() < 0.15 and self.known_page() == 2 and not wins["boxes"]:
            # The about entry, then at once a press in the text: the page is
            # written by its timer while the button is held.
            r = self.entry_rects.get(2, {}).get(chapters.ABOUT_ENTRY[0]) or (PANEL[0] + PANEL_EDGE + ABOUT[0], PANEL[1] + PANEL_EDGE + ABOUT[1], 60, 14)
            point = (r[0] + r[2] // 2, r[1] + r[3] // 2)
            what = f"the about entry ({self.main_click_effect(point, wins, bool(wins['boxes_coming']) or self.modal_pending)}), at once a drag in the text"
            self.click_at(ox + point[0], oy + point[1], hold=0.05)
        self.x.move(ox + a[0], oy + a[1])
        self.x.button_down(1)
        steps = self.rng.randint(2, 8)
        during = self.rng.randrange(1, steps + 1) if self.rng.random() < 0.3 else None
        for i in range(1, steps + 1):
            time.sleep(0.03)
            self.x.move(ox + a[0] + (b[0] - a[0]) * i // steps, oy + a[1] + (b[1] - a[1]) * i // steps)
            if i == during:
                # A key while the button is held: the caret, the page or the
                # chapter changes under the drag.
                keys = self.rng.choice(["Down", "Next", "End", "ctrl+End", "ctrl+a", "ctrl+c", "shift+Up",
                                        "ctrl+Next", "ctrl+Prior", "Escape"])
                if keys in CHAPTER_KEYS:
                    self.chapter_key_sent()
                self.key(keys)
                what += f" (key {keys} while held)"
        time.sleep(self.rng.uniform(0.05, 0.8))
        self.x.button_up(1)
        return f"{what} from {a} to {b}"

    def wheel_text(self, wins):
        ox, oy = self.client_origin()
        p = self.memo_point()
        button = self.rng.choice([4, 5])
        n = self.rng.randint(1, 6)
        self.x.move(ox + p[0], oy + p[1])
        for _ in range(n):
            self.x.button_down(button)
            self.x.button_up(button)
            time.sleep(0.03)
        return f"wheel {'up' if button == 4 else 'down'} x{n} in the text"

    def scrollbar(self, wins):
        ox, oy = self.client_origin()
        x = MEMO[0] + MEMO[2] - SCROLLBAR_WIDTH // 2 - 1
        y = self.rng.randrange(MEMO[1] + 2, MEMO[1] + MEMO[3] - 2)
        if self.rng.random() < 0.5:
            self.click_at(ox + x, oy + y)
            return f"click on the scroll bar at {y}"
        y2 = self.rng.randrange(MEMO[1] + 2, MEMO[1] + MEMO[3] - 2)
        self.x.move(ox + x, oy + y)
        self.x.button_down(1)
        for i in range(1, 5):
            time.sleep(0.04)
            self.x.move(ox + x, oy + y + (y2 - y) * i // 4)
        self.x.button_up(1)
        return f"drag on the scroll bar from {y} to {y2}"

    def context_menu(self, wins):
        ox, oy = self.client_origin()
        p = self.memo_point()
        self.click_at(ox + p[0], oy + p[1], button=3)
        time.sleep(0.3)
        how = self.rng.choice(["Escape", "click"])
        popups = [w for w, _, popup in self.x.windows_of(self.program.pid) if popup]
        if how == "Escape" or not popups:
            self.key("Escape")
        else:
            r = self.x.geometry(popups[0])
            self.click_at(r[0] + r[2] // 2, r[1] + 10)  # its first item, Copy
            time.sleep(0.2)
            if [w for w, _, popup in self.x.windows_of(self.program.pid) if popup]:
                how += " (Copy is off without a selection) and Escape"
                self.key("Escape")
        return f"context menu in the text, closed by {how}"

    def press_key(self, wins):
        if self.rng.random() < 0.55:
            keys = self.rng.choice(MODS) + self.rng.choice(NAV_KEYS)
        else:
            keys = self.rng.choice(OTHER_KEYS)
        if keys in CHAPTER_KEYS:
            self.chapter_key_sent()
        self.key(keys)
        return f"key {keys}"

    def chapter_key_sent(self):
        # The window's chapter keys may turn the page or open another
        # chapter: the next check learns which from what is shown.
        self.page = None
        if self.expect is not None:
            self.expect = self.expect | {c.entry for c in self.chapters if c.loads} | {"about"}
        self.verified = False

    def hold_key(self, wins):
        keys = self.rng.choice(["Down", "Up", "Next", "Prior", "Right", "shift+Down", "shift+Next"])
        hold = self.rng.uniform(0.4, 1.5)
        self.key(keys, hold)
        return f"key {keys} held {hold:.1f} s"

    def focus_change(self, wins):
        kind = self.rng.choice(["main", "dialog", "other", "alt+Tab", "minimise", "desktop"])
        if kind == "main":
            self.x.activate(self.main)
        elif kind == "dialog" and wins["dialog"]:
            self.x.activate(wins["dialog"])
        elif kind == "other":
            if self.other.poll() is not None:
                self._start_other_window()
                time.sleep(0.5)
            self.click_at(1075, 880)
        elif kind == "alt+Tab":
            self.x.key_down("alt")
            time.sleep(0.1)
            self.key("Tab")
            time.sleep(0.1)
            self.x.key_up("alt")
        elif kind == "minimise":
            self.x.minimize(self.main)
            time.sleep(self.rng.uniform(0.2, 0.6))
            # Back again, as from a task bar; the window manager takes a moment.
            deadline = time.monotonic() + 5
            while not self.x.viewable(self.main) and time.monotonic() < deadline:
                self.x.activate(self.main)
                time.sleep(0.2)
        else:
            self.click_at(20, 1000)
        return f"focus change: {kind}"

    def click_elsewhere(self, wins):
        where = self.rng.choice(["header", "picture", "page background"])
        if where == "header":
            point = (PANEL[0] + PANEL_EDGE + 60, PANEL[1] + PANEL_EDGE + 10)
        elif where == "picture":
            point = self.rng.choice([(3, 200), (188, 300), (760, 100), (400, 541)])
        else:
            point = (PANEL[0] + PANEL_EDGE + 150, PANEL[1] + PANEL_EDGE + self.rng.randrange(30, 500))
        return self._client_click(wins, point, where)

    # -- the find dialog --

    def dialog_action(self, wins):
        d = self.reader.find_dialog()
        if d is None:
            return self.press_key(wins)
        kind = self.rng.choices(["type", "next", "enter", "match", "cancel", "escape", "field", "paste",
                                 "select-type", "drag", "close", "mnemonic", "burst"],
                                [8, 8, 5, 3, 2, 2, 3, 1, 3, 1, 1, 2, 2])[0]
        blocked = bool(wins["boxes"])

        def centre(r):
            return r[0] + r[2] // 2, r[1] + r[3] // 2

        if kind == "burst":
            # Quick presses without waiting: the question may come up while
            # the dialog is being closed, or the other way round.
            keys = [self.rng.choice(["Return", "Escape", "Return", "next", "cancel", "y", "n"])
                    for _ in range(self.rng.randint(2, 4))]
            for k in keys:
                if k in ("next", "cancel"):
                    self.click_at(*centre(d[k]), hold=self.rng.uniform(0.04, 0.1))
                else:
                    self.key(k, self.rng.uniform(0.05, 0.1))
                time.sleep(self.rng.uniform(0.0, 0.06))
            return "quick presses in the dialog: " + " ".join(keys)
        if kind == "type":
            text = self.search_term()
            self.type_text(text)
            return f"type {text!r}"
        if kind == "select-type":
            self.click_at(*centre(d["field"]))
            self.key("ctrl+a")
            text = self.search_term()
            self.type_text(text)
            return f"replace the field with {text!r}"
        if kind == "next":
            self.click_at(*centre(d["next"]))
            return "click Find Next" + (" (blocked)" if blocked else "")
        if kind == "enter":
            self.key("Return")
            return "key Return"
        if kind == "match":
            self.click_at(*centre(d["match"]))
            return "click Match case"
        if kind == "cancel":
            self.click_at(*centre(d["cancel"]))
            return "click Cancel"
        if kind == "escape":
            self.key("Escape")
            return "key Escape"
        if kind == "field":
            r = d["field"]
            self.click_at(self.rng.randrange(r[0] + 2, r[0] + r[2] - 2), r[1] + r[3] // 2)
            return "click in the find field"
        if kind == "paste":
            self.click_at(*centre(d["field"]))
            self.key("ctrl+v")
            return "paste into the find field"
        if kind == "mnemonic":
            keys = self.rng.choice(["alt+c", "alt+f", "alt+n", "Tab", "shift+Tab", "space"])
            self.key(keys)
            return f"key {keys} in the dialog"
        if kind == "close":
            if self.x.active_window() == wins["dialog"]:
                self.key("alt+F4")
                return "close the dialog with alt+F4"
            return "close the dialog: not active, nothing done"
        # drag the dialog by its title bar
        g = self.x.geometry(wins["dialog"])
        top = self.x.frame_extents(wins["dialog"])[2]
        if not g or top < 8:
            return "drag the dialog: no title bar"
        start = (g[0] + g[2] // 2, g[1] - top // 2)
        end = (self.rng.randrange(100, 1100), self.rng.randrange(20, 900))
        self.x.move(*start)
        self.x.button_down(1)
        for i in range(1, 6):
            time.sleep(0.04)
            self.x.move(start[0] + (end[0] - start[0]) * i // 5, start[1] + (end[1] - start[1]) * i // 5)
        time.sleep(0.05)
        self.x.button_up(1)
        return f"drag the find dialog to {end}"

    def search_term(self):
        r = self.rng.random()
        shown = [self.by_entry[k] for k in (self.expect or []) if k != "about"]
        words = shown[0].words if shown and shown[0].words else ["ИЗДАНИЕ", "Vexlo", "справочник", "пишете"]
        if r < 0.6:
            w = self.rng.choice(words)
        elif r < 0.8:
            w = self.rng.choice(words).upper() if self.rng.random() < 0.5 else self.rng.choice(words).lower()
        else:
            w = "".join(self.rng.choice("абвгдеёжзийклмнопрстуфхцчшщъыьэюяAbcXyz ") for _ in range(self.rng.randint(1, 8)))
        return w[: self.rng.randint(1, max(1, len(w)))] if self.rng.random() < 0.3 else w

    # -- boxes --

    def answer_box(self, wins):
        box = wins["boxes"][0]
        kind = self.rng.choices(["click", "Return", "Escape", "space", "letter", "alt-letter", "close", "Tab",
                                 "close-main"], [10, 4, 3, 2, 2, 2, 1, 1, 1])[0]
        if kind == "close-main":
            # The main window is disabled while a box is open: its close
            # button must do nothing (the program goes on, the box stays).
            fr = self.x.frame_rect(self.main)
            top = self.x.frame_extents(self.main)[2]
            if not fr or top < 8:
                return "the main window's close button: no title bar"
            self.click_at(fr[0] + fr[2] - 11, fr[1] + top // 2)
            return "the main window's close button while a box is open"
        if kind == "click":
            buttons = self.reader.box_buttons()
            if buttons:
                name, r = self.rng.choice(buttons)
                self.click_at(r[0] + r[2] // 2, r[1] + r[3] // 2)
                self.modal_pending = False
                self._after_answer(box)
                return f"click {name!r} in the box"
            kind = "Return"
        if kind == "letter":
            keys = self.rng.choice(["y", "n"])
        elif kind == "alt-letter":
            keys = self.rng.choice(["alt+y", "alt+n"])
        elif kind == "close":
            if self.x.active_window() != box:
                return "close the box: not active, nothing done"
            keys = "alt+F4"
        else:
            keys = kind
        self.key(keys)
        self.modal_pending = False
        self._after_answer(box)
        return f"key {keys} in the box"

    def _after_answer(self, box):
        """Waits until an answered box has gone, or plainly stays. A box on its
        way out is unmapped a moment before it is destroyed; the next action
        must not take it for one still open or on its way in, or a click that
        the program rightly takes would be counted as blocked."""
        start = time.monotonic()
        while time.monotonic() - start < 2.0:
            wins = self.windows()
            if box not in wins["boxes"] and box not in wins["boxes_coming"]:
                return
            if box in wins["boxes"] and time.monotonic() - start > 0.3:
                return  # still shown: the key was no answer
            time.sleep(0.02)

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

    def guarded_check(self):
        try:
            self.full_check()
        except Exception as e:  # a question on the bus failed: the program ended or stopped answering
            time.sleep(0.5)
            if self.check_alive_and_clean():
                self.fail("answers within the limit", f"a question failed: {e}")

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

    def check_alive_and_clean_at_exit(self):
        for path in self.program.sanitizer_reports():
            self.fail("no sanitizer report", f"{os.path.basename(path)} at exit:\n      " + self.report_digest(path))
            self.program.take(path)

    @staticmethod
    def report_digest(path):
        """What a report says and where: its error lines and the first frames
        of each stack."""
        with open(path, "rb") as f:
            text = f.read().decode("utf-8", "replace")
        lines = []
        for line in text.splitlines():
            frame = re.match(r"\s*#(\d+) ", line)
            if ("ERROR" in line or "runtime error" in line or "SUMMARY" in line or "Direct leak" in line
                    or (frame and int(frame.group(1)) < 6)):
                lines.append(line.strip())
        return "\n      ".join(lines[:40])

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
          f"({rate:.2f} actions/s), {soak.checks} full checks, {soak.restarts} restarts; slowest answer "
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
