#!/usr/bin/python3
"""The search for every form of a word, driven from the keyboard as a person
drives it (every key held about 120 ms, no Enter after typing) and read back
through AT-SPI.

    wordforms_read.py PID WORKDIR

PID is the reader's process, WORKDIR its current folder, whose Data/ holds a
copy of the shipped chapters. Relies only on words the chapters keep:
машина and its forms, актёр, таймер. Prints what it checked; exits 1 with
the reason on the first failure.
"""
import os
import re
import sys

import pyatspi

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from atspi_read import check, find, run_script, wait_for  # noqa: E402
from keyboard_read import Reader, key  # noqa: E402
from searchall_window import SearchWindow, extents, type_text  # noqa: E402

FORMS_BOX = "Все формы слова"


def chapter_words(workdir):
    """Every word of every chapter, in small letters."""
    words = []
    data = os.path.join(workdir, "Data")
    for name in os.listdir(data):
        with open(os.path.join(data, name), "rb") as f:
            words += re.findall(r"\w+", f.read().decode("cp1251").lower())
    return words


def retype(search, text):
    """Selects the field's text and types `text` over it, with no Enter."""
    key("ctrl+a")
    key("BackSpace")
    wait_for("the field emptied", lambda: search.field_text() == "")
    type_text(text)
    wait_for(f"the field reads {text!r}", lambda: search.field_text() == text)


def inside(inner, outer):
    return (inner[0] >= outer[0] and inner[1] >= outer[1] and inner[0] + inner[2] <= outer[0] + outer[2]
            and inner[1] + inner[3] <= outer[1] + outer[3])


def overlap(a, b):
    return a[0] < b[0] + b[2] and b[0] < a[0] + a[2] and a[1] < b[1] + b[3] and b[1] < a[1] + a[3]


def run(pid, workdir):
    reader = Reader(pid, workdir)
    search = SearchWindow(reader)
    words = chapter_words(workdir)
    window = search.open()
    box = find(window, pyatspi.ROLE_CHECK_BOX, FORMS_BOX)
    check(box is not None and box.getState().contains(pyatspi.STATE_CHECKED),
          f"the box {FORMS_BOX!r} is there, ticked")
    case = find(window, pyatspi.ROLE_CHECK_BOX, "С учётом регистра")
    check(case is not None and not case.getState().contains(pyatspi.STATE_SENSITIVE),
          "the match-case box is greyed while it is ticked")

    # One form typed, no Enter: the other forms are listed.
    retype(search, "машину")
    wait_for("results without Enter", lambda: (search.status() or "").startswith("Найдено"))
    rows = search.rows()
    exact = words.count("машину")
    forms = {w for row in rows for w in re.findall(r"[Мм]ашин\w*", row)}
    check(len(rows) > exact and {"машина", "машины"} & {f.lower() for f in forms},
          f"'машину' typed finds {len(rows)} places (the exact form stands {exact} times), forms {sorted(forms)}")

    # The results follow the typing: one letter more, a new list.
    key("BackSpace")
    type_text("ой")
    wait_for("the list for 'машиной'", lambda: search.field_text() == "машиной" and search.rows() != [])
    check(True, "the list follows the field as it changes")

    # ё is е.
    retype(search, "актер")
    wait_for("'актер' found", lambda: (search.status() or "").startswith("Найдено"))
    check(any("актёр" in row.lower() for row in search.rows()), "'актер' finds 'актёр'")

    # The Latin layout.
    retype(search, "vfibyf")
    wait_for("the other layout's results", lambda: (search.status() or "").startswith("Показаны результаты для «машина»"))
    check(any("машин" in row.lower() for row in search.rows()),
          f"'vfibyf' lists the places of 'машина': {search.status()!r}")

    # One letter off: the right word offered, chosen from the keyboard.
    retype(search, "таймор")
    wait_for("the near word offered", lambda: find(search.window(), pyatspi.ROLE_PUSH_BUTTON, "таймер") is not None)
    check("таймер" in (search.status() or ""), f"the status offers «таймер»: {search.status()!r}")
    for _ in range(10):
        key("Tab")
        if reader.focused() == "таймер":
            break
    check(reader.focused() == "таймер", "Tab reaches the offered word")
    key("space")
    wait_for("the offered word searched", lambda: search.field_text() == "таймер"
             and (search.status() or "").startswith("Найдено"))
    check(True, "choosing it searches «таймер»")

    # A row gone to: the occurrence in the view, in sight, clear of the window.
    retype(search, "актер")
    wait_for("'актер' found", lambda: (search.status() or "").startswith("Найдено"))
    rows = search.rows()
    lst = search.list()
    for _ in range(6):
        key("Tab")
        if lst.getState().contains(pyatspi.STATE_FOCUSED):
            break
    wait_for("the list focused by Tab", lambda: lst.getState().contains(pyatspi.STATE_FOCUSED))
    target = min(len(rows) - 1, 5)
    for _ in range(target):
        key("Down")
    key("Return")
    reader.wait_focus("Текст главы")
    wait_for("a selection", lambda: reader.selection() is not None and reader.selection()[1] > reader.selection()[0])
    start, end = reader.selection()
    view = reader.view()
    text = view.queryText()
    check(text.getText(start, end).lower().startswith("актёр") or text.getText(start, end).lower().startswith("актер"),
          f"the row's occurrence is selected: {text.getText(start, end)!r}")
    place = text.getCharacterExtents(start, pyatspi.DESKTOP_COORDS)
    view_box = extents(view)
    window_box = extents(search.window())
    check(inside((place[0], place[1], 1, place[3]), view_box), f"the occurrence {place} is inside the view {view_box}")
    check(place[1] + place[3] <= view_box[1] + view_box[3] * 2 // 3 + place[3],
          f"the occurrence stands in the upper part of the view ({place[1]} in {view_box})")
    check(not overlap((place[0], place[1], max(1, place[2]), place[3]), window_box),
          f"the search window {window_box} does not cover it")

    # A row deep in a long chapter: the view scrolls its occurrence into the
    # upper third, clear of the search window.
    key("ctrl+shift+f")
    reader.wait_focus("Что:")
    retype(search, "мишура")
    wait_for("'мишура' found", lambda: (search.status() or "").startswith("Найдено 1 совпадение"))
    lst = search.list()
    for _ in range(6):
        key("Tab")
        if lst.getState().contains(pyatspi.STATE_FOCUSED):
            break
    key("Return")
    reader.wait_focus("Текст главы")
    wait_for("'мишура' selected", lambda: reader.selection() is not None
             and reader.view().queryText().getText(*reader.selection()) == "мишура")
    start, _ = reader.selection()
    view = reader.view()
    text = view.queryText()
    view_box = extents(view)
    place = text.getCharacterExtents(start, pyatspi.DESKTOP_COORDS)
    first = text.getOffsetAtPoint(view_box[0] + 8, view_box[1] + 8, pyatspi.DESKTOP_COORDS)
    check(0 < first < start, f"the view scrolled: its first character shown is {first}, the occurrence at {start}")
    check(view_box[1] <= place[1] and place[1] + place[3] <= view_box[1] + view_box[3] // 3 + place[3],
          f"the occurrence {place} is in the upper third of the view {view_box}")
    check(not overlap((place[0], place[1], max(1, place[2]), place[3]), extents(search.window())),
          "the search window does not cover it")


if __name__ == "__main__":
    sys.exit(run_script(sys.argv, __doc__, lambda pid, workdir: run(int(pid), workdir)))
