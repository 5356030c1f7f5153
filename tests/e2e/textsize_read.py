#!/usr/bin/python3
"""The text size and the text view's context menu as a person uses them
(keys held about 100 ms, the wheel turned with Ctrl held, the menu opened by
a right-click and by Shift+F10 and its items clicked), read back through
AT-SPI: the view's text, selection and character extents (the font's size),
and screenshots of the screen at 100, 200 and 300 %.

    textsize_read.py PID ROOT SHOTS

Prints what it checked and the rows' pitch measured on each screenshot;
exits 1 with the reason on the first failure.
"""
import os
import subprocess
import sys
import time

import pyatspi

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from atspi_read import Failure, ReaderWindow, check, find, run_script, wait_for  # noqa: E402

HOLD = 0.1
BETWEEN = 0.2


def xdo(*args):
    subprocess.run(["xdotool", *args], check=True)


def key(chord):
    keys = chord.split("+")
    for name in keys:
        xdo("keydown", name)
        time.sleep(0.03)
    time.sleep(HOLD)
    for name in reversed(keys):
        xdo("keyup", name)
        time.sleep(0.03)
    time.sleep(BETWEEN)


def click_at(x, y, button=1):
    xdo("mousemove", "--sync", str(x), str(y))
    time.sleep(0.05)
    xdo("mousedown", str(button))
    time.sleep(HOLD)
    xdo("mouseup", str(button))
    time.sleep(BETWEEN)


def clipboard():
    return subprocess.run(["xclip", "-o", "-selection", "clipboard"], capture_output=True, text=True).stdout


class Reader(ReaderWindow):
    def char_height(self, offset=0):
        return self.view().queryText().getCharacterExtents(offset, pyatspi.DESKTOP_COORDS)[3]

    def view_box(self):
        return self.view().queryComponent().getExtents(pyatspi.DESKTOP_COORDS)

    def windows_shown(self):
        """The program's windows on the screen (the context menu is one)."""
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(self.pid)], capture_output=True,
                               text=True).stdout.split()
        return len(found)


def open_menu(reader, how):
    """Opens the context menu with `how` (a function that presses or clicks)
    and waits until it is on the screen."""
    before = reader.windows_shown()
    how()
    wait_for("the context menu", lambda: reader.windows_shown() > before)
    # The pointer off the menu, so that no item stands under it.
    box = reader.view_box()
    xdo("mousemove", "--sync", str(box.x + 20), str(box.y + 20))
    time.sleep(0.2)
    return before


def choose(reader, before, downs, opens=0):
    """Chooses a menu item with the arrow keys (greyed items are passed
    over) and Enter; the item opens `opens` windows of its own."""
    for _ in range(downs):
        key("Down")
    key("Return")
    wait_for("the menu to close", lambda: reader.windows_shown() == before + opens)


def shot(path, box):
    subprocess.run(["import", "-window", "root", "-crop", f"{box.width}x{box.height}+{box.x}+{box.y}", path],
                   check=True)


def row_pitch(path):
    """The distance between the tops of the text's rows on a screenshot of the
    view: rows of pixels with ink in them, grouped into bands."""
    ppm = subprocess.run(["convert", path, "-colorspace", "gray", "-depth", "8", "pgm:-"], capture_output=True,
                         check=True).stdout
    parts = ppm.split(maxsplit=4)
    width, height, data = int(parts[1]), int(parts[2]), parts[4]
    inked = [any(data[y * width + x] < 100 for x in range(4, width - 24)) for y in range(4, height - 4)]
    tops = [y for y in range(1, len(inked)) if inked[y] and not inked[y - 1]]
    gaps = sorted(b - a for a, b in zip(tops, tops[1:]))
    return gaps[len(gaps) // 2] if gaps else 0


def run(pid, root, shots):
    reader = Reader(pid)
    wait_for("the about page", lambda: "ИЗДАНИЕ ВТОРОЕ" in reader.text())
    wait_for("the focus in the text", lambda: reader.focused() == "Текст главы")
    about_height = reader.char_height()

    # Larger on the about page: it stays at 100 %; the chapter opened next is larger.
    key("ctrl+plus")
    time.sleep(0.3)
    check(reader.char_height() == about_height, f"Ctrl+Plus on the about page leaves it at its size ({about_height} px)")
    key("ctrl+minus")
    key("ctrl+Next")
    text = wait_for("the first chapter", lambda: reader.text() if "ИЗДАНИЕ" not in reader.text() else None)
    h100 = reader.char_height()
    check(h100 == about_height, f"the chapter opens at 100 % ({h100} px rows)")
    box = reader.view_box()
    shot(f"{shots}/size-100.png", box)

    # Ctrl+Plus twice: 150 %.
    key("ctrl+plus")
    key("ctrl+plus")
    wait_for("150 %", lambda: reader.char_height() >= h100 * 1.4)
    h150 = reader.char_height()
    check(reader.text() == text, f"Ctrl+Plus twice: rows {h100} -> {h150} px, the text unchanged")

    # Ctrl with the wheel over the text: two notches up, 200 %.
    xdo("mousemove", "--sync", str(box.x + box.width // 2), str(box.y + box.height // 2))
    xdo("keydown", "ctrl")
    time.sleep(0.05)
    for _ in range(2):
        xdo("click", "4")
        time.sleep(0.1)
    xdo("keyup", "ctrl")
    wait_for("200 %", lambda: reader.char_height() >= h100 * 1.8)
    h200 = reader.char_height()
    check(reader.text() == text, f"Ctrl+wheel two notches: rows {h200} px")
    shot(f"{shots}/size-200.png", box)

    # Reading at 200 %: by line, word and character, lines following on.
    view = reader.view().queryText()
    lines, offset = [], 0
    while offset < min(len(text), 2000):
        line, start, end = view.getTextAtOffset(offset, pyatspi.TEXT_BOUNDARY_LINE_START)
        if start != offset or end <= start:
            raise Failure(f"the line at {offset} runs {start}..{end}")
        lines.append(line)
        offset = end
    check("".join(lines) == text[:offset], f"at 200 % the first {len(lines)} lines read in turn give the text")
    word_at = text.find(" ", 50) + 1
    word, wstart, wend = view.getTextAtOffset(word_at, pyatspi.TEXT_BOUNDARY_WORD_START)
    check(wstart == word_at and word.strip() == text[word_at:].split()[0],
          f"the word at {word_at} is {word.strip()!r}")
    char, cstart, cend = view.getTextAtOffset(word_at, pyatspi.TEXT_BOUNDARY_CHAR)
    check((char, cstart, cend) == (text[word_at], word_at, word_at + 1), f"the character at {word_at} is {char!r}")

    # The largest size, then Ctrl+0.
    for _ in range(3):
        key("ctrl+plus")
    wait_for("300 %", lambda: reader.char_height() >= h100 * 2.7)
    h300 = reader.char_height()
    shot(f"{shots}/size-300.png", box)
    key("ctrl+0")
    wait_for("100 %", lambda: reader.char_height() == h100)
    check(reader.text() == text, f"300 %: rows {h300} px; Ctrl+0 back to {h100} px")

    # The context menu by a right-click: Select all, then Copy.
    before = open_menu(reader, lambda: click_at(box.x + 100, box.y + 60, 3))
    shot(f"{shots}/menu.png", reader.view_box())
    choose(reader, before, 1)  # "Выделить всё": "Копировать" is greyed
    wait_for("everything selected", lambda: reader.selection() == (0, len(text)))
    check(reader.focused() == "Текст главы", "right-click, Выделить всё: the whole text selected, focus in the text")
    subprocess.run(["xclip", "-i", "-selection", "clipboard"], input="nothing", text=True, check=True)
    before = open_menu(reader, lambda: click_at(box.x + 100, box.y + 60, 3))
    choose(reader, before, 1)  # "Копировать"
    # AT-SPI and the clipboard both give line breaks as "\n".
    wait_for("the copied text", lambda: clipboard() == text)
    check(reader.selection() == (0, len(text)), "right-click, Копировать: the chapter on the clipboard, selection kept")

    # Shift+F10 at the caret, Escape: the focus is the text's again.
    key("ctrl+Home")
    key("shift+ctrl+Right")
    selected = reader.selection()
    check(selected is not None and selected[0] == 0, f"a word selected from the keyboard {selected}")
    before = open_menu(reader, lambda: key("shift+F10"))
    key("Escape")
    wait_for("the menu to close", lambda: reader.windows_shown() == before)
    wait_for("the focus back in the text", lambda: reader.focused() == "Текст главы")
    check(reader.selection() == selected, "Shift+F10 opens the menu, Escape closes it; the focus back in the text")

    # Shift+F10, Найти…: the find dialog with the selected word.
    before = open_menu(reader, lambda: key("shift+F10"))
    choose(reader, before, 3, opens=1)  # "Найти…"
    dialog = wait_for("the find dialog", reader.dialog)
    field = find(dialog, pyatspi.ROLE_TEXT, "Что:")
    word = text[selected[0]:selected[1]]
    wait_for("the field", lambda: field.queryText().getText(0, -1) == word)
    check(True, f"Shift+F10, Найти…: the find dialog opens with {word!r}")
    key("Escape")
    wait_for("the dialog to close", lambda: reader.dialog() is None)

    pitches = {size: row_pitch(f"{shots}/size-{size}.png") for size in (100, 200, 300)}
    print("rows' pitch on the screenshots:", ", ".join(f"{s} %: {p} px" for s, p in pitches.items()))
    check(pitches[100] > 0 and pitches[200] >= pitches[100] * 1.8 and pitches[300] >= pitches[100] * 2.6,
          "the screenshots' rows grow with the size")


if __name__ == "__main__":
    sys.exit(run_script(sys.argv, __doc__, lambda pid, root, shots: run(int(pid), root, shots)))
