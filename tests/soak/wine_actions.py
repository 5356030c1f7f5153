"""The restless reader's actions on the Windows program: the main window's
entries, arrows, Search button and text, its keys, the Find dialog and the
window of the search over every chapter, the boxes, the context menu, other
windows taking the focus, and chapter files moved away and back. Each
returns a description for the log and keeps the soak's account of what the
view must show (`expect`)."""
import os
import time

from keyboard import MODS, NAV_KEYS
from wine_checks import BIG_ENTRY, MAIN_TITLE, PRINT_TITLES, TOOL_TITLES
from xwin import inside
from wine_input import WineInput

ABOUT_CAPTION = "О справочнике"
WINDOW_KEYS = ["ctrl+a", "ctrl+c", "Tab", "shift+Tab", "space", "Return", "Escape", "F3", "shift+F3", "ctrl+f",
               "ctrl+Next", "ctrl+Prior", "BackSpace", "Delete", "ctrl+v", "ctrl+x", "ctrl+z", "a", "F1",
               "ctrl+plus", "ctrl+equal", "ctrl+minus", "ctrl+0", "ctrl+KP_Add", "ctrl+KP_Subtract",
               "ctrl+shift+f", "F4", "shift+F4", "shift+F10", "Menu", "alt+c", "alt+n", "ctrl+p"]
# Keys after which the view may show another chapter (or the about page):
# the soak then learns from what it shows.
CHAPTER_KEYS = {"ctrl+Next", "ctrl+Prior", "F4", "shift+F4"}
TERMS = ["Vexlo", "скрипт", "ИЗДАНИЕ", "Borquimel", "актёр", "зона", "qqqzz", "ёЁ", "a", "Циклы", "the end"]


def centre(r):
    return r[0] + r[2] // 2, r[1] + r[3] // 2


class WineActions(WineInput):
    def covered(self, point):
        """Whether a box or a dialog lies over a screen point (or a box is
        open at all: the main window takes no click then)."""
        if any(w[3] and self.x.on_frame(point, w[3]) for w in self.wins["boxes"] + self.wins["dialogs"]):
            self.window_manager_clicked = True
            return "on the window manager's frame of a window above"
        if self.wins["boxes"]:
            return "blocked by a box"
        above = [d for d in self.wins["dialogs"] if inside(point, d[1])]
        if above:
            if any(d[2] in TOOL_TITLES for d in above):
                # On the window of the search over every chapter or the index
                # of the commands: a click, a double click or Enter on a row
                # there opens its chapter.
                self.expect = None
            return "on a window above"
        return None

    # ---- choosing -----------------------------------------------------------

    def act(self):
        self.wins = wins = self.windows()
        r = self.rng.random()
        if wins["menus"]:
            return self.menu_action()
        if wins["boxes"] and r < 0.7:
            return self.answer_box(wins["boxes"][0])
        if wins["dialogs"] and r < 0.35:
            return self.dialog_action(self.rng.choice(wins["dialogs"]))
        choices = [
            (16, self.click_entry), (3, self.click_about), (6, self.click_arrow), (1, self.hold_arrow),
            (5, self.click_search), (6, self.click_text), (3, self.drag_text), (2, self.double_click_text),
            (2, self.wheel_text), (1, self.context_menu), (20, self.press_key), (2, self.hold_key),
            (4, self.focus_change), (1, self.move_chapter), (1, self.close_main),
        ]
        pick = self.rng.uniform(0, sum(w for w, _ in choices))
        for weight, action in choices:
            pick -= weight
            if pick <= 0:
                return action()
        return choices[-1][1]()

    # ---- the main window ---------------------------------------------------------

    def entry_labels(self):
        """{caption: screen rect} of the entries on the page on show."""
        return {text.strip(): rect for cls, rect, text in self.controls(MAIN_TITLE) if cls == "Static"}

    def _click_label(self, caption, labels):
        rect = labels[caption]
        point = (self.rng.randrange(rect[0] + 2, rect[0] + max(3, min(rect[2], 60) - 2)),
                 self.rng.randrange(rect[1] + 2, rect[1] + max(3, rect[3] - 2)))
        blocked = self.covered(point)
        self.click_at(*point)
        return blocked

    def click_entry(self):
        labels = self.entry_labels()
        shown = [c for c in self.chapters if c.caption.strip() in labels]
        if not shown:
            return self.click_arrow()
        c = self.rng.choice(shown)
        blocked = self._click_label(c.caption.strip(), labels)
        if blocked:
            return f"click entry {c.entry} {c.caption.strip()!r}: {blocked}"
        if c.loads and c.entry not in self.away:
            if c.entry == BIG_ENTRY:
                self.big_loads += 1
                self.heavy_now = True
            self.expect = {c.entry}
            return f"click entry {c.entry} {c.caption.strip()!r}: loads {c.path}"
        return f"click entry {c.entry} {c.caption.strip()!r}: fails to load (an error box)"

    def click_about(self):
        labels = self.entry_labels()
        if ABOUT_CAPTION not in labels:
            return self.click_arrow()
        blocked = self._click_label(ABOUT_CAPTION, labels)
        if blocked:
            return f"click the about entry: {blocked}"
        self.expect = {"about"}
        return "click the about entry"

    def click_arrow(self):
        left, top, width, height = self.places["UpDown1"]
        ox, oy = self.client_origin()
        half = self.rng.choice([0, 1])
        point = (ox + left + half * width // 2 + self.rng.randrange(3, width // 2 - 2),
                 oy + top + self.rng.randrange(3, height - 3))
        blocked = self.covered(point)
        self.click_at(*point)
        return f"click the {'right' if half else 'left'} arrow" + (f": {blocked}" if blocked else "")

    def hold_arrow(self):
        point = self.client_point("UpDown1", 5)
        hold = self.rng.uniform(0.3, 1.5)
        self.click_at(*point, hold=hold)
        return f"arrow held {hold:.1f} s"

    def click_search(self):
        point = self.client_point("Button2")
        blocked = self.covered(point)
        self.click_at(*point)
        return "click Search" + (f": {blocked}" if blocked else "")

    def click_text(self):
        point = self.client_point("Memo1", 8)
        blocked = self.covered(point)
        self.click_at(*point)
        return f"click in the text at {point}" + (f": {blocked}" if blocked else "")

    def double_click_text(self):
        point = self.client_point("Memo1", 8)
        blocked = self.covered(point)
        for _ in range(2):
            self.click_at(*point, hold=0.06)
            time.sleep(0.05)
        return f"double click in the text at {point}" + (f": {blocked}" if blocked else "")

    def drag_text(self):
        a, b = self.client_point("Memo1", 8), self.client_point("Memo1", 8)
        self.covered(a)
        if self.rng.random() < 0.3:  # out of the view, so that it scrolls while held
            b = (b[0], self.client_origin()[1] + self.rng.choice([-20, self.client_size[1] + 10]))
        self.x.move(*a)
        self.x.button_down(1)
        steps = self.rng.randint(2, 8)
        for i in range(1, steps + 1):
            time.sleep(0.04)
            self.x.move(a[0] + (b[0] - a[0]) * i // steps, a[1] + (b[1] - a[1]) * i // steps)
        time.sleep(self.rng.uniform(0.05, 0.8))
        self.x.button_up(1)
        return f"drag in the text from {a} to {b}"

    def wheel_text(self):
        self.x.move(*self.client_point("Memo1", 8))
        button = self.rng.choice([4, 5])
        n = self.rng.randint(1, 6)
        ctrl = self.rng.random() < 0.2  # Ctrl+wheel: the text size
        if ctrl:
            self.x.key_down("ctrl")
        for _ in range(n):
            self.x.button_down(button)
            self.x.button_up(button)
            time.sleep(0.03)
        if ctrl:
            self.x.key_up("ctrl")
        return f"{'ctrl+' if ctrl else ''}wheel {'up' if button == 4 else 'down'} x{n} in the text"

    def context_menu(self):
        point = self.client_point("Memo1", 8)
        self.click_at(*point, button=3)
        time.sleep(0.4)
        return f"right click in the text at {point}"

    def menu_action(self):
        menus = self.wins["menus"]
        if self.rng.random() < 0.5:
            self.key("Escape")
            return "key Escape in the context menu"
        rect = menus[-1][1]
        row = self.rng.randrange(0, max(1, rect[3] // 18))
        self.click_at(rect[0] + rect[2] // 3, rect[1] + 9 + row * 18)
        return f"click near item {row + 1} of the context menu"

    def press_key(self):
        if self.rng.random() < 0.5:
            keys = self.rng.choice(MODS) + self.rng.choice(NAV_KEYS)
        else:
            keys = self.rng.choice(WINDOW_KEYS)
        if keys in CHAPTER_KEYS:
            self.expect = None
        self.key(keys)
        return f"key {keys}"

    def hold_key(self):
        keys = self.rng.choice(["Down", "Up", "Next", "Prior", "Right", "shift+Down", "shift+Next", "F3"])
        hold = self.rng.uniform(0.4, 1.5)
        self.key(keys, hold)
        return f"key {keys} held {hold:.1f} s"

    def focus_change(self):
        dialogs = self.wins["dialogs"]
        return self.change_focus(dialogs[0][3] if dialogs else None, self.bring_back)

    def move_chapter(self):
        """A chapter file moved away, or one moved away earlier moved back."""
        if self.away and self.rng.random() < 0.6:
            entry = self.rng.choice(sorted(self.away))
            path = self.away.pop(entry)
            os.rename(path, path[:-len(".away")])
            return f"the file of {entry} moved back"
        c = self.rng.choice([c for c in self.chapters if c.loads and c.entry not in self.away])
        path = os.path.join(self.work, "Data", c.path.split("/", 1)[1])
        os.rename(path, path + ".away")
        self.away[c.entry] = path + ".away"
        return f"the file of {c.entry} ({c.path}) moved away"

    def close_main(self):
        """The main window's close button, as a person clicks it; while a
        box is open the program must not hide the window and go on."""
        fr = self.x.frame_rect(self.main)
        top = self.x.frame_extents(self.main)[2]
        if not self.wins["boxes"] or not fr or top < 8:
            return self.click_text()
        self.click_at(fr[0] + fr[2] - 11, fr[1] + top // 2)
        self.close_asked = True
        return "the main window's close button while a box is open"

    # ---- boxes and dialogs ----------------------------------------------------------

    def answer_box(self, box):
        cls, rect, title, xwin = box
        if title in PRINT_TITLES:
            # Nothing is printed: the dialog is cancelled, as a person
            # who opened it by mistake does.
            if xwin:
                self.x.activate(xwin)
                time.sleep(0.1)
            self.key("Escape")
            self._after_answer(title, "Escape")
            return f"key Escape in {title!r}"
        kind = self.rng.choices(["click", "Return", "Escape", "space", "alt+F4", "alt+n", "Tab"],
                                [10, 4, 3, 2, 1, 1, 1])[0]
        if kind == "click":
            buttons = [(text, r) for c, r, text in self.controls(title) if c == "Button"]
            if buttons:
                text, r = self.rng.choice(buttons)
                self.click_at(*centre(r))
                self._after_answer(title, text)
                return f"click {text!r} in the box {title!r}"
            kind = "Return"
        if xwin:
            self.x.activate(xwin)
            time.sleep(0.1)
        self.key(kind)
        self._after_answer(title, "Return" if kind in ("Return", "space") else kind)
        return f"key {kind} in the box {title!r}"

    def _after_answer(self, title, answer):
        if answer == "Tab":
            return
        # A Yes goes on searching from the top of the same text; nothing
        # else changes the view. The box takes a moment to go.
        deadline = time.monotonic() + 2
        while time.monotonic() < deadline and any(b[2] == title for b in self.windows()["boxes"]):
            time.sleep(0.05)

    def dialog_action(self, dialog):
        cls, rect, title, xwin = dialog
        if xwin and self.rng.random() < 0.5:
            self.x.activate(xwin)
            time.sleep(0.1)
        kind = self.rng.choices(["type", "paste", "Return", "Escape", "click", "F4", "Tab", "alt+c"],
                                [5, 5, 8, 2, 6, 1, 2, 1])[0]
        if kind == "type":
            term = self.rng.choice([t for t in TERMS if t.isascii()])
            self.key("ctrl+a")
            self.x.type_text(term, 0.08)
            time.sleep(0.1 * len(term))
            return f"type {term!r} in {title!r}"
        if kind == "paste":
            term = self.rng.choice(TERMS)
            self.key("ctrl+a")
            self.paste(term)
            return f"paste {term!r} in {title!r}"
        if kind == "click":
            controls = [(c, r, text) for c, r, text in self.controls(title) if c in ("Button", "ListBox")]
            if not controls:
                return f"click in {title!r}: nothing to click"
            c, r, text = self.rng.choice(controls)
            point = centre(r) if c == "Button" else (r[0] + 20, r[1] + self.rng.randrange(4, max(5, r[3] - 4)))
            if c == "ListBox" or title in TOOL_TITLES:
                self.expect = None  # a row opens its chapter
            self.click_at(*point)
            if c == "ListBox" and self.rng.random() < 0.5:
                self.key("Return")
                return f"click a row in {title!r}, then Return"
            return f"click {text or c!r} in {title!r}"
        if kind == "F4" or (kind == "Return" and title in TOOL_TITLES):
            self.expect = None
        self.key(kind)
        return f"key {kind} in {title!r}"
