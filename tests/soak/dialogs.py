"""Actions while the find dialog or a box is open: typing and pressing in
the dialog, and answering the not-found question and the error box."""
import time


class Dialogs:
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
