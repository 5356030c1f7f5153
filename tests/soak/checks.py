"""Waiting for the reader and checking it: every action must be answered in
time with no sanitizer report; every few actions the windows, the page, the
text shown and the caret are checked against what the soak expects."""
import os
import re
import time

ANSWER_LIMIT = 2.0     # seconds for any answer
HEAVY_LIMIT = 30.0     # ... while the chapter of tens of megabytes is on show (unoptimised build)
BIG_ENTRY = "Label10"


class Checks:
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
            self.check_unmapped_main()
        self.window_manager_clicked = False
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

    def guarded_check(self):
        try:
            self.full_check()
        except Exception as e:  # a question on the bus failed: the program ended or stopped answering
            time.sleep(0.5)
            if self.check_alive_and_clean():
                self.fail("answers within the limit", f"a question failed: {e}")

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
