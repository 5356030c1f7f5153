"""What the soak knows of the reader's windows and what a click on the main
window does: which windows are open, where the entries are, and the effect of
a click on the soak's account of the program (page, arrows' position, the
chapter the view must show)."""
import chapters
from checks import BIG_ENTRY
from layout import ARROW_NEXT, ARROW_PREV, PANEL, PANEL_EDGE, PANEL_SIZE, SEARCH, UPDOWN_MAX
from xwin import inside


class WindowModel:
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

    def frame_hit(self, point, wins):
        """Whether a screen point lies on the frame (title bar, buttons,
        border) the window manager draws around the find dialog or a box: a
        click there goes to the window manager, not to the program."""
        return any(self.x.on_frame(point, w) for w in ([wins["dialog"]] if wins["dialog"] else []) + wins["boxes"])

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
        if self.frame_hit((ox + point_client[0], oy + point_client[1]), wins):
            # Its minimise button iconifies the window's whole group, the
            # main window with it (openbox gives a box one, asked or not).
            self.window_manager_clicked = True
            return "on the window manager's frame of a window above"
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
