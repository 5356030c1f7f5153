"""The running reader as the accessibility bus shows it: its windows, the text
view's text, the visible chapter page, the places of the find dialog's and the
boxes' controls. Reading through the bus changes nothing in the program: no
click, no focus, no selection.
"""
import time

import pyatspi
from gi.repository import Atspi, GLib

MAIN_TITLE = "BORQUIMEL ' S  VEXLO  BUILDER  MANUAL  V. 2.0"
VIEW_NAME = "Текст главы"
PAGE_NAMES = {1: "Главы, страница 1", 2: "Главы, страница 2"}
CHUNK = 1 << 20  # characters per read of a long text

# A call the program does not answer in this time counts as no answer; the
# soak measures the time of each answer itself.
Atspi.set_timeout(30000, 30000)


class NoAnswer(Exception):
    pass


def pump():
    context = GLib.MainContext.default()
    while context.iteration(False):
        pass


def walk(node, depth=0, limit=12):
    yield node
    if depth >= limit:
        return
    for child in node:
        if child is not None:
            yield from walk(child, depth + 1, limit)


def rect(node):
    e = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return e.x, e.y, e.width, e.height


class Reader:
    def __init__(self, pid, timeout=30.0):
        self.pid = pid
        deadline = time.monotonic() + timeout
        while True:
            pump()
            try:
                if self._connect():
                    return
            except GLib.Error:
                pass
            if time.monotonic() > deadline:
                raise NoAnswer("the reader did not appear on the accessibility bus")
            time.sleep(0.1)

    def _connect(self):
        self.app = None
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.get_process_id() == self.pid:
                self.app = app
        if self.app is None:
            return False
        self.app.clear_cache()
        self.main = next((w for w in self.app if w is not None and w.name == MAIN_TITLE), None)
        if self.main is None:
            return False
        self.view = None
        self.panels = {}
        self.entries = {}
        for node in walk(self.main):
            role = node.getRole()
            if role == pyatspi.ROLE_TEXT and node.name == VIEW_NAME:
                self.view = node
            elif node.name in PAGE_NAMES.values():
                self.panels[1 if node.name == PAGE_NAMES[1] else 2] = node
        if self.view is None or len(self.panels) != 2:
            return False
        self.text_iface = self.view.queryText()
        return True

    # ---- the view ---------------------------------------------------------

    def ping(self):
        """Asks the program one question; returns the seconds its answer took."""
        start = time.monotonic()
        try:
            self.text_iface.caretOffset
        except GLib.Error as error:
            raise NoAnswer(f"no answer after {time.monotonic() - start:.1f} s: {error.message}") from None
        return time.monotonic() - start

    def count(self):
        return self.text_iface.characterCount

    def caret_and_selections(self):
        t = self.text_iface
        return t.caretOffset, [t.getSelection(i) for i in range(t.getNSelections())]

    def text(self, start=0, end=None):
        if end is None:
            end = self.count()
        parts = []
        for a in range(start, end, CHUNK):
            parts.append(self.text_iface.getText(a, min(end, a + CHUNK)))
        return "".join(parts)

    def display_rows(self, count):
        """The first `count` display rows of the view, as read by line."""
        rows = []
        offset = 0
        total = self.count()
        while len(rows) < count and offset < total:
            text, start, end = self.text_iface.getTextAtOffset(offset, pyatspi.TEXT_BOUNDARY_LINE_START)
            if end <= offset:
                break
            rows.append(text)
            offset = end
        return rows

    # ---- the window -----------------------------------------------------

    def page(self):
        """1 or 2, the chapter page on show (None when neither or both show)."""
        showing = [n for n, panel in self.panels.items() if panel.getState().contains(pyatspi.STATE_SHOWING)]
        return showing[0] if len(showing) == 1 else None

    def entry_rects(self, page):
        """Screen rectangles of the push buttons on a page: {name: rect}."""
        return {node.name: rect(node) for node in walk(self.panels[page])
                if node.getRole() == pyatspi.ROLE_PUSH_BUTTON}

    def _windows(self):
        self.app.clear_cache()
        return [w for w in self.app if w is not None and w.name != MAIN_TITLE
                and w.getState().contains(pyatspi.STATE_SHOWING)]

    def find_dialog(self):
        """The find dialog's controls and their screen rectangles, or None:
        {"field", "match", "next", "cancel"}."""
        for window in self._windows():
            nodes = list(walk(window, limit=4))
            field = [n for n in nodes if n.getRole() == pyatspi.ROLE_TEXT]
            check = [n for n in nodes if n.getRole() == pyatspi.ROLE_CHECK_BOX]
            buttons = [n for n in nodes if n.getRole() == pyatspi.ROLE_PUSH_BUTTON]
            if len(field) == 1 and len(check) == 1 and len(buttons) == 2:
                default = [b for b in buttons if b.getState().contains(pyatspi.STATE_IS_DEFAULT)]
                find_next = default[0] if len(default) == 1 else min(buttons, key=lambda b: rect(b)[1])
                cancel = buttons[1] if buttons[0] is find_next else buttons[0]
                return {"field": rect(field[0]), "match": rect(check[0]), "next": rect(find_next),
                        "cancel": rect(cancel), "field_node": field[0]}
        return None

    def box_buttons(self):
        """The open box's buttons: [(name, rect)], or [] when no box is open."""
        for window in self._windows():
            nodes = list(walk(window, limit=4))
            if any(n.getRole() == pyatspi.ROLE_CHECK_BOX for n in nodes):
                continue  # the find dialog
            buttons = [(n.name, rect(n)) for n in nodes if n.getRole() == pyatspi.ROLE_PUSH_BUTTON]
            if buttons:
                return buttons
        return []
