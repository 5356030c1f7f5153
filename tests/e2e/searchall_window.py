"""The window "Поиск по всем главам" as a screen reader finds it through
AT-SPI: the window, its field, its status line and its rows; and a term
typed into the field as a person types it, letter by letter on a keyboard
with a Russian layout where the letter is Cyrillic."""
import os
import sys

import pyatspi

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.append(os.path.join(HERE, "..", "soak"))
from atspi_read import check, find, wait_for  # noqa: E402
from keyboard import KEYSYM_OF  # noqa: E402  (the soak's keysyms for typed Cyrillic text)
from keyboard_read import key  # noqa: E402

TITLE = "Поиск по всем главам"
FIELD = "Что:"
LIST = "Найденные места"
KEYSYMS = dict(KEYSYM_OF, **{".": "period"})


def type_text(text):
    """Types `text` where the focus is, a key held for each letter."""
    for letter in text:
        key(KEYSYMS.get(letter, letter))


def extents(node):
    e = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return e.x, e.y, e.width, e.height


class SearchWindow:
    def __init__(self, reader):
        self.reader = reader

    def window(self):
        return find(self.reader.app(), pyatspi.ROLE_DIALOG, TITLE)

    def open(self):
        """Once the about page is written and the text has the focus,
        Ctrl+Shift+F: the window, with the focus in its field."""
        wait_for("the about page", lambda: "ИЗДАНИЕ ВТОРОЕ" in self.reader.text())
        self.reader.wait_focus("Текст главы")
        key("ctrl+shift+f")
        wait_for("the search window", self.window)
        self.reader.wait_focus(FIELD)
        return self.window()

    def status(self):
        """The status line: the window's label other than the field's;
        None without the window, "" while the line is empty."""
        window = self.window()
        if window is None:
            return None
        for label in pyatspi.findAllDescendants(window, lambda n: n.getRole() == pyatspi.ROLE_LABEL):
            if label.name and label.name != FIELD:
                return label.name
        return ""

    def wait_status(self, what, expected):
        wait_for(f"{what}: status {expected!r}", lambda: self.status() == expected)
        check(True, f"{what}: the status line reads {expected!r}")

    def list(self):
        return find(self.window(), pyatspi.ROLE_LIST, LIST)

    def rows(self):
        lst = self.list()
        return [child.name for child in lst] if lst is not None else []

    def focused_row(self):
        """The name of the row with the focus, or None."""
        lst = self.list()
        if lst is None or not lst.getState().contains(pyatspi.STATE_FOCUSED):
            return None
        for row in lst:
            if row is not None and row.getState().contains(pyatspi.STATE_FOCUSED):
                return row.name
        return None

    def field(self):
        return find(self.window(), pyatspi.ROLE_TEXT, FIELD)

    def field_text(self):
        return self.field().queryText().getText(0, -1)
