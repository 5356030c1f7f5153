"""The restless reader's actions on the main window: clicks on the entries,
the arrows and Search, clicks, drags and the wheel in the text, keys, and the
focus going elsewhere. Each returns a description for the log."""
import time

import chapters
from keyboard import CHAPTER_KEYS, KEYSYM_OF, MODS, NAV_KEYS, OTHER_KEYS
from layout import ARROW_NEXT, ARROW_PREV, MEMO, PANEL, PANEL_EDGE, SCROLLBAR_WIDTH, SEARCH


class Actions:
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
        r = self.entry_rects.get(2, {}).get(chapters.ABOUT_ENTRY[0]) or (PANEL[0] + PANEL_EDGE + 5, PANEL[1] + PANEL_EDGE + 152, 60, 14)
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
                r = self.entry_rects.get(2, {}).get(chapters.ABOUT_ENTRY[0]) or (PANEL[0] + PANEL_EDGE + 5, PANEL[1] + PANEL_EDGE + 152, 60, 14)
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
            r = self.entry_rects.get(2, {}).get(chapters.ABOUT_ENTRY[0]) or (PANEL[0] + PANEL_EDGE + 5, PANEL[1] + PANEL_EDGE + 152, 60, 14)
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
        return self.change_focus(wins["dialog"], self.bring_back)

    def click_elsewhere(self, wins):
        where = self.rng.choice(["header", "picture", "page background"])
        if where == "header":
            point = (PANEL[0] + PANEL_EDGE + 60, PANEL[1] + PANEL_EDGE + 10)
        elif where == "picture":
            point = self.rng.choice([(3, 200), (188, 300), (760, 100), (400, 541)])
        else:
            point = (PANEL[0] + PANEL_EDGE + 150, PANEL[1] + PANEL_EDGE + self.rng.randrange(30, 500))
        return self._client_click(wins, point, where)
