#!/usr/bin/python3
"""The monospace choice as a person uses it (Ctrl+M held about 100 ms, the
context menu's check item chosen with the keys), read back through AT-SPI:
the characters' extents of the view (one width for all in a fixed-pitch
font, the table of "Подусловия (проверки)" in its columns) and their height
(the text size); screenshots of the table at 100, 150 and 300 %.

    monospace_read.py PID ROOT SHOTS

Prints what it checked; exits 1 with the reason on the first failure.
"""
import os
import sys
import time

import pyatspi

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from atspi_read import check, find, press, run_script, wait_for  # noqa: E402
from textsize_read import Reader, key, open_menu, shot  # noqa: E402

TABLE = "    $a == 5     равно"


def widths(reader, start, end):
    """The distinct widths of the characters from start to end (line breaks left out)."""
    text = reader.view().queryText()
    content = text.getText(start, end)
    return {text.getCharacterExtents(i, pyatspi.DESKTOP_COORDS)[2]
            for i, c in zip(range(start, end), content) if c != "\n"}


def monospaced(reader, start=0, end=600):
    """Whether every character is as wide as the next: a fixed pitch that is
    not a whole number of pixels rounds to two widths a pixel apart, where
    the window's font has narrow and wide letters several pixels apart."""
    found = widths(reader, start, end)
    return max(found) - min(found) <= 1


def proportional(reader, start=0, end=600):
    found = widths(reader, start, end)
    return max(found) - min(found) >= 3


def column_x(reader, offset):
    return reader.view().queryText().getCharacterExtents(offset, pyatspi.DESKTOP_COORDS)[0]


def table_columns(reader, text):
    """The x of the first and the second column in each row of the table
    (one x for each column for the columns to hold)."""
    first = text.index(TABLE)
    rows = [first]
    for _ in range(5):
        rows.append(text.index("\n", rows[-1]) + 1)
    return [{column_x(reader, row + TABLE.index(part)) for row in rows} for part in ("$a", "равно")]


def scroll_to_table(reader, text):
    """The caret to the end of the table's last row and a step there and
    back by the keys, which brings the whole table into view."""
    first = text.index(TABLE)
    last = first
    for _ in range(5):
        last = text.index("\n", last) + 1
    end = text.index("\n", last)
    reader.view().queryText().setCaretOffset(end)
    key("Left")
    key("Right")
    box = reader.view_box()
    wait_for("the table in view", lambda: box.y <= column_x_y(reader, first)[1]
             and column_x_y(reader, end)[1] < box.y + box.height - 20)


def column_x_y(reader, offset):
    return reader.view().queryText().getCharacterExtents(offset, pyatspi.DESKTOP_COORDS)[:2]


def run(pid, root, shots):
    reader = Reader(pid)
    wait_for("the about page", lambda: "ИЗДАНИЕ ВТОРОЕ" in reader.text())
    wait_for("the focus in the text", lambda: reader.focused() == "Текст главы")
    about = reader.text()
    about_widths = widths(reader, 0, 400)
    about_height = reader.char_height()

    # Ctrl+M on the about page: chosen, but the page keeps the window's font.
    key("ctrl+m")
    time.sleep(0.5)
    check(widths(reader, 0, 400) == about_widths and proportional(reader, 0, 400) and reader.char_height() == about_height,
          f"Ctrl+M on the about page leaves its font ({len(about_widths)} widths, {about_height} px)")
    check(reader.text() == about, "the about page's text unchanged")

    # The chapter with the table: one width for every character, the columns kept.
    press(wait_for("the entry", lambda: find(reader.app(), pyatspi.ROLE_PUSH_BUTTON, "Подусловия (проверки)")))
    text = wait_for("the chapter", lambda: reader.text() if TABLE in reader.text() else None)
    h100 = wait_for("the monospace font", lambda: reader.char_height() if monospaced(reader) else None)
    check(h100 == about_height, f"the chapter opens monospaced at 100 %: every character "
          f"{sorted(widths(reader, 0, 600))} px wide, {h100} px high")
    scroll_to_table(reader, text)
    columns = table_columns(reader, text)
    check(all(len(c) == 1 for c in columns), f"the table's columns stand one under the other at x {columns}")
    shot(f"{shots}/monospace-100.png", reader.view_box())

    # 150 % and 300 %: still one width, the columns kept, the rows larger.
    for presses, percent, ratio in ((2, 150, 1.4), (4, 300, 2.7)):
        for _ in range(presses):
            key("ctrl+plus")
        height = wait_for(f"{percent} %", lambda: reader.char_height() if reader.char_height() >= h100 * ratio else None)
        scroll_to_table(reader, text)
        columns = table_columns(reader, text)
        check(monospaced(reader) and all(len(c) == 1 for c in columns),
              f"at {percent} % ({height} px) monospaced, the table's columns at x {columns}")
        shot(f"{shots}/monospace-{percent}.png", reader.view_box())

    # The context menu's check item, chosen by its access key "М", gives the
    # window's font back at the same size, and the monospace one again.
    box = reader.view_box()
    for wanted, name in ((proportional, "the window's font"), (monospaced, "the monospace font")):
        before = open_menu(reader, lambda: key("shift+F10"))
        key("Cyrillic_em")
        wait_for("the menu to close", lambda: reader.windows_shown() == before)
        wait_for(name, lambda: wanted(reader))
        check(reader.char_height() == height, f"«Моноширинный шрифт» in the menu: {name}, {height} px")
    key("ctrl+m")
    wait_for("Ctrl+M: the window's font", lambda: proportional(reader))
    check(reader.text() == text and box == reader.view_box(), "Ctrl+M: the window's font; the text and the view unchanged")

if __name__ == "__main__":
    sys.exit(run_script(sys.argv, __doc__, lambda pid, root, shots: run(int(pid), root, shots)))
