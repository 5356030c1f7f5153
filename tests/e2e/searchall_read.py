#!/usr/bin/python3
"""The search over every chapter, driven from the keyboard as a person drives
it (every key held about 120 ms) and read back through AT-SPI, as a screen
reader reads it.

    searchall_read.py PID WORKDIR

PID is the reader's process, WORKDIR its current folder, whose Data/ holds a
copy of the shipped chapters (the test removes one of them on the way).
Prints what it checked; exits 1 with the reason on the first failure.
"""
import os
import sys

import pyatspi

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from atspi_read import chapter_text, check, find, find_field_runs, run_script, wait_for  # noqa: E402
from keyboard_read import Reader, key  # noqa: E402
from searchall_window import TITLE, SearchWindow, type_text  # noqa: E402

TERM = "интерьер"  # 20 times in "Интерьеры" (page 2), once in "Разное" (page 2)


def places(text, term):
    """Every occurrence of `term` in `text`, letter case ignored, not
    overlapping, as (start, end) in characters."""
    found, at, lowered = [], 0, text.lower()
    while (at := lowered.find(term, at)) >= 0:
        found.append((at, at + len(term)))
        at += len(term)
    return found


def run(pid, workdir):
    reader = Reader(pid, workdir)
    search = SearchWindow(reader)
    # Ctrl+Shift+F opens the window with the focus in its field.
    window = search.open()
    check(window.getRole() == pyatspi.ROLE_DIALOG, f"Ctrl+Shift+F opens the window {TITLE!r}")
    for role, name in [(pyatspi.ROLE_TEXT, "Что:"), (pyatspi.ROLE_CHECK_BOX, "С учётом регистра"),
                       (pyatspi.ROLE_PUSH_BUTTON, "Найти"), (pyatspi.ROLE_LIST, "Найденные места"),
                       (pyatspi.ROLE_PUSH_BUTTON, "Закрыть")]:
        check(find(window, role, name) is not None, f"the window holds {name!r}")
    # The terms as typed, as the find dialog matches them: the box "Все
    # формы слова" (ticked at start) cleared with the space bar.
    key("Tab")
    reader.wait_focus("Все формы слова")
    key("space")
    box = find(window, pyatspi.ROLE_CHECK_BOX, "Все формы слова")
    wait_for("the box cleared", lambda: not box.getState().contains(pyatspi.STATE_CHECKED))
    key("shift+Tab")
    reader.wait_focus("Что:")
    check(True, "the box 'Все формы слова' cleared from the keyboard")
    field = find(window, pyatspi.ROLE_TEXT, "Что:")
    find_field_runs(field)
    field.queryEditableText().setTextContents("")
    wait_for("the field emptied", lambda: field.queryText().getText(0, -1) == "")

    # The term typed, Enter: the status line and the rows.
    type_text(TERM)
    wait_for("the typed term", lambda: field.queryText().getText(0, -1) == TERM)
    key("Return")
    search.wait_status("Enter in the field", "Найдено 21 совпадение в 2 главах")
    rows = search.rows()
    check(len(rows) == 21 and all(TERM in row.lower() for row in rows),
          f"the list reads 21 rows, each with the term ({rows[:1]}...)")
    check(rows[0].startswith("Интерьеры: ") and rows[20].startswith("Разное: "),
          "each row starts with its chapter's caption")

    # Tab to the list, down two rows, Enter: the chapter on page 2, the
    # third occurrence selected, the focus in the text.
    for name in ["Все формы слова", "С учётом регистра", "Найти"]:
        key("Tab")
        reader.wait_focus(name)
    key("Tab")
    wait_for("the focus on the first row", lambda: search.focused_row() == rows[0])
    key("Down")
    key("Down")
    wait_for("the focus on the third row", lambda: search.focused_row() == rows[2])
    check(True, f"Tab and Down reach the third row, which a screen reader reads as {rows[2]!r}")
    check(reader.page_shown("Циклы"), "page 1 is shown before")
    chapter = chapter_text(workdir, "Data/NextSearch.dll")
    steps = places(chapter, TERM)
    key("Return")
    reader.wait_text("Enter on the third row", chapter)
    wait_for(f"the third occurrence {steps[2]} selected", lambda: reader.selection() == steps[2])
    reader.wait_focus("Текст главы")
    check(reader.page_shown("Интерьеры") and not reader.page_shown("Циклы"),
          "Enter on the row shows page 2, opens 'Интерьеры' and selects the third occurrence")
    check(search.window() is not None, "the search window stays open")

    # F3 steps on inside the chapter; F4 and Shift+F4 go along the rows.
    key("F3")
    wait_for(f"F3: the fourth occurrence {steps[3]}", lambda: reader.selection() == steps[3])
    check(True, "F3 steps on to the fourth occurrence")
    key("F4")
    wait_for(f"F4: the fourth row {steps[3]}", lambda: reader.selection() == steps[3])
    key("shift+F4")
    key("shift+F4")
    wait_for(f"Shift+F4 twice: the second row {steps[1]}", lambda: reader.selection() == steps[1])
    check(True, "F4 goes to the next row, Shift+F4 to the previous one")

    # A term found nowhere: Ctrl+Shift+F brings the window forward with the
    # selected occurrence in the field, selected, so typing replaces it.
    key("ctrl+shift+f")
    reader.wait_focus("Что:")
    field = find(search.window(), pyatspi.ROLE_TEXT, "Что:")
    check(field.queryText().getText(0, -1).lower() == TERM, "Ctrl+Shift+F again takes the selected text")
    for letter in "qzx":
        key(letter)
    wait_for("the term nobody wrote", lambda: field.queryText().getText(0, -1) == "qzx")
    key("Return")
    search.wait_status("a term found nowhere", "Не найдено ни в одной главе")
    check(search.rows() == [], "the list is empty")

    # A chapter gone from Data/: the others are searched, it is named, and
    # no box appears.
    os.remove(os.path.join(workdir, "Data", "workgroup.dll"))
    field.queryEditableText().setTextContents(TERM)
    key("Return")
    search.wait_status("a chapter removed", "Найдено 21 совпадение в 2 главах. Не прочитаны: Зоны.")
    check(find(reader.app(), pyatspi.ROLE_ALERT) is None, "no box is shown for the missing chapter")

    # Escape closes the window.
    key("Escape")
    wait_for("the window to close", lambda: search.window() is None)
    reader.wait_focus("Текст главы")
    check(True, "Escape closes the window and the text has the focus")


if __name__ == "__main__":
    sys.exit(run_script(sys.argv, __doc__, lambda pid, workdir: run(int(pid), workdir)))
