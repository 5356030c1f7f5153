#!/usr/bin/python3
"""Back and forward, a chapter's sections and the index of the commands,
driven as a person drives them (keys held about 120 ms, the mouse's back
button) and read back through AT-SPI, as a screen reader reads them.

    navigation_read.py PID ROOT

PID is the reader's process, ROOT the source tree (chapter files and the
chapter table). Prints what it checked; exits 1 with the reason on the first
failure.
"""
import os
import re
import subprocess
import sys

import pyatspi

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from atspi_read import chapter_text, check, find, run_script, wait_for  # noqa: E402
from keyboard_read import Reader, chapter_order, key  # noqa: E402

INDEX_TITLE = "Указатель команд"
NAME = r"[A-Za-z0-9_]"


def headings(text):
    """(start, words) of every heading: a line with words directly followed by
    a line of three or more "=" or "-" and nothing else; offsets in
    characters, a line break counting one."""
    lines = text.split("\n")
    found, at, above_underlines = [], 0, False
    starts = []
    for line in lines:
        starts.append(at)
        at += len(line) + 1
    for i in range(1, len(lines)):
        line, above = lines[i], lines[i - 1]
        if not above_underlines and re.fullmatch(r"={3,}|-{3,}", line) and above.strip(" \t"):
            indent = len(above) - len(above.lstrip(" \t"))
            found.append((starts[i - 1] + indent, above.strip(" \t")))
            above_underlines = True
        else:
            above_underlines = False
    return found


def command_places(text, name):
    """Offsets of the command `name` in `text`, as the index finds them."""
    pattern = rf"(?<![A-Za-z0-9_$%:.]){re.escape(name)}(?!{NAME}|\.{NAME})"
    return [m.start() for m in re.finditer(pattern, text)]


class Navigation(Reader):
    def __init__(self, pid, root):
        super().__init__(pid, root)
        self.focus_events = []
        pyatspi.Registry.registerEventListener(self.on_focus, "object:state-changed:focused")

    def on_focus(self, event):
        if event.detail1:
            self.focus_events.append(event.source)
    def caret(self):
        return self.view().queryText().caretOffset

    def first_visible(self):
        """The character at the top left of the view."""
        view = self.view()
        x, y, _, _ = view.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        return view.queryText().getOffsetAtPoint(x + 6, y + 6, pyatspi.DESKTOP_COORDS)

    def place(self):
        return self.caret(), self.first_visible()

    def index(self):
        return find(self.app(), pyatspi.ROLE_DIALOG, INDEX_TITLE)

    def focused_item(self, role):
        """The last object of `role` that got the focus, as events told."""
        for source in reversed(self.focus_events):
            if source.getRole() == role:
                return source
        return None

    def click(self, node):
        """A click of the left button in the middle of `node`, as a person clicks."""
        x, y, w, h = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        subprocess.run(["xdotool", "mousemove", "--sync", str(x + w // 2), str(y + h // 2), "click", "1"], check=True)

    def mouse_over_text(self):
        x, y, w, h = self.view().queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        subprocess.run(["xdotool", "mousemove", str(x + w // 2), str(y + h // 2)], check=True)


def type_text(text):
    for c in text:
        key({".": "period", "_": "underscore"}.get(c, c))


def run(pid, root):
    nav = Navigation(pid, root)
    order = chapter_order(root)
    captions = [caption for caption, _, _ in order]
    transport = captions.index("Транспорт (машины...)")
    loops = captions.index("Циклы")
    wait_for("the about page", lambda: "ИЗДАНИЕ ВТОРОЕ" in nav.text())
    nav.wait_focus("Текст главы")

    # "Транспорт", three PageDowns down; then "Циклы"; then back.
    for _ in range(transport + 1):
        key("ctrl+Next")
    nav.wait_text("Транспорт", chapter_text(root, order[transport][1]))
    for _ in range(3):
        key("Next")
    left = wait_for("the view scrolled", lambda: nav.place() if nav.first_visible() > 0 else None)
    nav.click(find(nav.app(), pyatspi.ROLE_PUSH_BUTTON, "Циклы"))  # its entry, with the mouse
    nav.wait_text("Циклы", chapter_text(root, order[loops][1]))
    key("alt+Left")
    nav.wait_text("Alt+Left: Транспорт again", chapter_text(root, order[transport][1]))
    wait_for("the place restored", lambda: nav.place() == left)
    nav.wait_focus("Текст главы")
    check(True, f"Транспорт -> Циклы -> Alt+Left: caret and first visible character {left} restored")
    key("alt+Right")
    nav.wait_text("Alt+Right: Циклы", chapter_text(root, order[loops][1]))
    wait_for("Циклы from its top", lambda: nav.place() == (0, 0))
    check(True, "Alt+Right goes forward to Циклы, at its top as it was left")

    # The mouse's back button over the window.
    nav.mouse_over_text()
    subprocess.run(["xdotool", "click", "8"], check=True)
    nav.wait_text("the back button: Транспорт", chapter_text(root, order[transport][1]))
    wait_for("the place restored", lambda: nav.place() == left)
    check(True, "the mouse's back button goes back to Транспорт, place restored")

    # Back across the two pages: the arrows to page 2 and a click on
    # " Интерьеры", then back to Транспорт with page 1 shown again.
    interiors = captions.index("Интерьеры")
    nav.click(find(find(nav.app(), pyatspi.ROLE_PANEL, "Листать страницы"), pyatspi.ROLE_PUSH_BUTTON,
                   "Следующая страница"))
    wait_for("page 2", lambda: nav.page_shown("Интерьеры"))
    nav.click(find(nav.app(), pyatspi.ROLE_PUSH_BUTTON, "Интерьеры"))
    nav.wait_text("a click: Интерьеры", chapter_text(root, order[interiors][1]))
    key("alt+Left")
    nav.wait_text("Alt+Left from page 2: Транспорт", chapter_text(root, order[transport][1]))
    wait_for("page 1 shown again", lambda: nav.page_shown(captions[0]) and not nav.page_shown("Интерьеры"))
    wait_for("the place restored", lambda: nav.place() == left)
    key("alt+Right")
    nav.wait_text("Alt+Right: Интерьеры", chapter_text(root, order[interiors][1]))
    wait_for("page 2 shown again", lambda: nav.page_shown("Интерьеры"))
    key("alt+Left")
    nav.wait_text("Alt+Left: Транспорт", chapter_text(root, order[transport][1]))
    check(True, "back and forward across the two pages show the page holding the chapter")

    # Ctrl+T: the headings in a menu; the third chosen.
    text = nav.text()
    expected = headings(text)
    key("ctrl+t")
    # A popup menu is no child of the application: a screen reader meets it
    # through the focus its first item gets.
    key("Down")
    item = wait_for("a heading with the focus", lambda: nav.focused_item(pyatspi.ROLE_MENU_ITEM))
    menu = item.parent
    items = [child.name for child in menu]
    check(menu.name == "Разделы главы" and items == [words for _, words in expected],
          f"Ctrl+T opens the menu \"{menu.name}\" of the {len(expected)} headings of Транспорт, first {items[:1]}")
    key("Down")
    key("Down")
    key("Return")
    start = expected[2][0]
    wait_for(f"the caret at {expected[2][1]!r}", lambda: nav.caret() == start)
    wait_for("its line on top", lambda: nav.first_visible() == start)
    nav.wait_focus("Текст главы")
    check(True, f"a heading chosen: the caret on {expected[2][1]!r}, its line at the top")
    key("alt+Down")
    wait_for("Alt+Down: the next heading", lambda: nav.caret() == expected[3][0])
    key("alt+Up")
    wait_for("Alt+Up: the heading before", lambda: nav.caret() == expected[2][0])
    check(True, "Alt+Down and Alt+Up go to the next and the previous heading")

    # Ctrl+I, the first letters of a command, Enter, then F3.
    key("ctrl+i")
    wait_for("the index window", nav.index)
    nav.wait_focus("Команда:")
    lists = [node.name for node in pyatspi.findAllDescendants(nav.index(), lambda n: n.getRole() == pyatspi.ROLE_LIST)]
    check(lists == ["Команды", "Места"], f"the index window holds the field and the lists {lists}")
    type_text("text.sh")
    commands = find(nav.index(), pyatspi.ROLE_LIST, "Команды")
    wait_for("the filtered commands", lambda: [row.name.split(" ")[0] for row in commands] == ["text.show", "text.show_num"])
    texts = [chapter_text(root, path) for _, path, _ in order]
    counts = [len(command_places(t, "text.show")) for t in texts]
    most = counts.index(max(counts))
    places = command_places(texts[most], "text.show")
    key("Return")
    nav.wait_text(f"Enter: {captions[most]}", texts[most])
    wait_for("the explaining place selected", lambda: nav.selection() == (places[0], places[0] + 9))
    nav.wait_focus("Текст главы")
    check(True, f"Enter on text.show goes to its first place in {captions[most]!r}, the chapter using it most")
    key("F3")
    wait_for("F3: the next text.show", lambda: nav.selection() == (places[1], places[1] + 9))
    check(True, "F3 then finds its next occurrence")


if __name__ == "__main__":
    sys.exit(run_script(sys.argv, __doc__, lambda pid, root: run(int(pid), root)))
