"""What the Windows soak reads of the program and checks: its windows (from
the Windows side, through the probe, and the main window's state from the X
side), its answers, and the text of its view through the clipboard."""
import subprocess
import tempfile
import time

from wine_input import WineInput
from xwin import inside


MAIN_TITLE = "BORQUIMEL ' S  VEXLO  BUILDER  MANUAL  V. 2.0"
QUESTION_TITLE = "Confirm"
SEARCH_ALL_TITLE = "Поиск по всем главам"
INDEX_TITLE = "Указатель команд"
# The program's tool windows: a click, a double click or Enter on a row of
# their lists opens a chapter.
TOOL_TITLES = (SEARCH_ALL_TITLE, INDEX_TITLE)
FIND_TITLES = ("Find", "Найти", "Поиск")
PRINT_TITLES = ("Print", "Печать")  # the system's print dialog: modal, answered like a box
ERROR_TITLE = "vexlo-manual"  # the program's file name: the error box's caption
ANSWER_LIMIT = 2.0
BIG_ENTRY = "Label10"
NOT_COPIED = "nothing copied"


class WineChecks(WineInput):
    def read_layout(self):
        """The window description as vexlo-print-layout.exe prints it."""
        _, lines = self._wine_output([self.args.layout])
        self.places, self.values = {}, {}
        for line in lines:
            f = line.split(" ")
            if f[0] == "control":
                self.places[f[1]] = tuple(int(n) for n in f[4:8])
            elif f[0] == "value":
                self.values[f[1]] = int(f[2])
        self.client_size = self.places["Form1"][2:4]

    def _wine_output(self, argv):
        # Through a file: a pipe would be held open by whatever Wine starts.
        with tempfile.TemporaryFile() as out:
            code = subprocess.run(["wine"] + argv, env=self.desktop.env, stdin=subprocess.DEVNULL, stdout=out,
                                  stderr=subprocess.DEVNULL, timeout=120).returncode
            out.seek(0)
            return code, out.read().decode("utf-8", "replace").replace("\r", "").splitlines()

    def heavy(self):
        return self.heavy_now or self.expect is None or BIG_ENTRY in self.expect

    # ---- windows ------------------------------------------------------------

    def x_main(self):
        for w in self.x.cardinals(self.x.root, "_NET_CLIENT_LIST"):
            if self.x.name(w) == MAIN_TITLE:
                return w
        return None

    def x_window(self, title):
        for w in reversed(self.x.cardinals(self.x.root, "_NET_CLIENT_LIST_STACKING")):
            if self.x.name(w) == title and self.x.viewable(w):
                return w
        return None

    def windows(self):
        """The program's visible top-level windows, from the Windows side:
        {"main", "boxes", "dialogs", "menus", "other"}, each window as
        (class, (left, top, width, height), title, X window or None)."""
        code, lines = self.probe.ask("windows")
        found = {"main": None, "boxes": [], "dialogs": [], "menus": [], "other": []}
        if code != 0:
            return found
        for line in lines:
            parts = line.split("\t")
            if len(parts) < 3:
                continue
            cls, title = parts[0], parts[2]
            rect = tuple(int(n) for n in parts[1].split())
            entry = (cls, rect, title, self.x_window(title) if title else None)
            if title == MAIN_TITLE:
                found["main"] = entry
            elif cls == "#32770" and title in (QUESTION_TITLE, ERROR_TITLE) + PRINT_TITLES:
                found["boxes"].append(entry)
            elif (cls == "#32770" and title in FIND_TITLES) or title in TOOL_TITLES:
                found["dialogs"].append(entry)
            elif cls == "#32768":
                found["menus"].append(entry)
            else:
                found["other"].append(f"{cls} {title!r}")
        return found

    def controls(self, title):
        """[(class, rect, text)] of the window's visible controls."""
        code, lines = self.probe.ask("controls", title)
        out = []
        for line in lines if code == 0 else []:
            parts = line.split("\t")
            if len(parts) >= 3:
                out.append((parts[0], tuple(int(n) for n in parts[1].split()), parts[2]))
        return out

    # ---- after every action ------------------------------------------------

    def check_alive(self):
        if self.program.alive():
            return True
        code = self.program.exit_code()
        if self.close_asked and code == 0:
            # The main window's close button was clicked while a box was
            # open: closing once the box is answered is one right outcome.
            self.note("   the program ended after the close asked for while a box was open")
        else:
            self.fail("the program is alive", f"it ended with status {code}")
        self._restart("it ended")
        return False

    def check_answers(self):
        """The main window's thread answers, through X and through Windows,
        within the limit."""
        kind = "heavy" if self.heavy_before or self.heavy() else "light"
        limit = self.args.heavy_limit if kind == "heavy" else ANSWER_LIMIT
        wait = max(30, 2 * self.args.heavy_limit)
        start = time.monotonic()
        if self.x.wm_ping(self.main, wait) is None:
            if not self.program.alive():
                return True  # the next look finds it gone
            self.fail("answers within the limit", f"no answer to the window manager's ping within {wait:.0f} s")
            return False
        try:
            code, lines = self.probe.ask("answer", MAIN_TITLE, timeout=wait)
        except Exception as e:  # the probe itself did not answer
            self.fail("answers within the limit", str(e))
            return False
        if code == 2:
            return True  # no main window: the full check says so
        if code != 0:
            self.fail("answers within the limit", "a message sent to the main window was not answered in 10 s")
            return False
        took = time.monotonic() - start
        if took > self.slowest[kind]:
            self.slowest[kind], self.slowest_at[kind] = took, self.actions_done
        if took > limit:
            self.fail("answers within the limit", f"the answer took {took:.2f} s (limit {limit:.0f} s)")
        return True

    # ---- every few actions -----------------------------------------------------

    def full_check(self):
        self.checks += 1
        wins = self.windows()
        if wins["other"]:
            self.fail("no other window", f"open besides the main one: {wins['other']}")
        if len(wins["boxes"]) > 1:
            self.fail("at most one box", f"{len(wins['boxes'])} boxes are open")
        if wins["main"] is None:
            self.fail("the main window exists", "no visible window has its caption")
        if not wins["boxes"]:
            self.close_asked = False  # the box is answered and the program runs: the close was dropped
        attrs = self.x.attributes(self.main)
        if attrs is None:
            self.fail("the main window exists", "its X window is gone")
        elif not self.x.viewable(self.main):
            self.check_unmapped_main()
            self.bring_back()
        else:
            if self.x.name(self.main) != MAIN_TITLE:
                self.fail("the main window's caption", f"it reads {self.x.name(self.main)!r}")
            if (attrs.width, attrs.height) != tuple(self.client_size):
                self.fail("the main window's size", f"{attrs.width}x{attrs.height}, not "
                          f"{self.client_size[0]}x{self.client_size[1]}")
        self.window_manager_clicked = False
        if not wins["boxes"] and not wins["menus"] and wins["main"] and self.x.viewable(self.main):
            self._check_text()
        self.recent = []

    def focus_view(self):
        """A click in the view where no other window covers it; whether the
        keyboard focus is then in it."""
        dialogs = [d[1] for d in self.windows()["dialogs"]]
        for _ in range(20):
            point = self.client_point("Memo1", 20)
            if not any(inside(point, r) for r in dialogs):
                self.click_at(*point)
                code, lines = self.probe.ask("focusroot")
                return code == 0 and lines == [MAIN_TITLE, "Edit"]
        return False

    def view_text(self):
        """The view's text as Ctrl+A, Ctrl+C copies it, line breaks as "\\n";
        None when nothing was copied, False when the view could not be
        reached (other windows cover it)."""
        # Emptied on Wine's side first, so that only the program's copy can
        # be found there if X's clipboard has none (below).
        self.probe.ask("emptyclipboard")
        self.put_on_clipboard(NOT_COPIED)
        if not self.focus_view():
            return False
        self.key("ctrl+a")
        self.key("ctrl+c")
        deadline = time.monotonic() + (30 if self.heavy() else 5)
        text = NOT_COPIED
        while time.monotonic() < deadline:
            out = subprocess.run(["xclip", "-o", "-selection", "clipboard"], env=self.desktop.env,
                                 capture_output=True, timeout=60)
            text = out.stdout.decode("utf-8", "replace")
            if text != NOT_COPIED:
                break
            time.sleep(0.2)
        if text == NOT_COPIED:
            # An empty view copies nothing: its length tells.
            code, lines = self.probe.ask("length")
            if code == 0 and lines == ["0"]:
                return ""
            # The program copied its whole text but Wine had not handed it on
            # to X in time: Wine's doing, counted, and this check skipped.
            code, lines = self.probe.ask("clipboard")
            if code == 0 and len(lines) == 1 and lines[0].endswith(" same"):
                self.clipboard_lags += 1
                self.note(f"the view's copy ({lines[0].split()[0]} characters) was on the Windows clipboard "
                          "but had not reached X's within the wait")
                return False
            return None
        return text.replace("\r\n", "\n")

    def _describe(self, text):
        """What the view shows: the entries whose chapter reads so (two
        entries share one text), {"about"}, or an empty set."""
        seen = {c.entry for c in self.chapters if c.loads and c.text == text}
        if not seen and self._about_problem_in(text) is None:
            seen = {"about"}
        return seen

    def _about_problem_in(self, text):
        """The about page as the system's edit control shows it: the texts in
        order, each after its leading spaces, with only spaces between them.
        A text wider than its row keeps the part that fits: the next text
        replaces the rest (the row breaks where the control's font puts it)."""
        pos = 0
        for i, (leading, words) in enumerate(self.about):
            if not words:
                continue
            head = " " * leading + words[:12]
            at = text.find(head, pos)
            if at < 0 or text[pos:at].strip(" \n"):
                return f"text {i} ({words[:30]!r}) is not where it belongs"
            pos = at + len(head)
            rest = words[12:]
            while rest and text.startswith(rest[:1], pos):
                pos, rest = pos + 1, rest[1:]
        return None if not text[pos:].strip(" \n") else "text after the last row"

    def _check_text(self):
        text = self.view_text()
        if text is False:
            return
        if text is None:
            self.fail("the view's text can be copied", "Ctrl+A, Ctrl+C put nothing on the clipboard")
            return
        seen = self._describe(text)
        if not seen:
            self.fail("the view shows a chapter as its file reads, or the about page",
                      f"{len(text)} characters starting {text[:60]!r}")
            self.expect = None
            return
        if self.expect is not None and not seen & self.expect:
            self.fail("the view shows what was opened last",
                      f"expected {', '.join(sorted(self.expect))}; it shows {', '.join(sorted(seen))}")
        self.expect = seen
