"""Checks that the text view shows the about page: its first 23 display rows
are the page's 23 texts, in order, one a row, each starting with its leading
spaces and then its words (the rest of a row is the text's trailing spaces,
as far as they fit). Reads the display rows on stdin, one a line (probe
rows); exits non-zero with a message when they are not the page.

Each text's leading spaces follow the trailing spaces of the text before it
in one run, and the edit control decides where in that run the row ends.
Wine's edit control does not fill a row to its edge but breaks near an
estimate, so a row may start with a few spaces more or less than its own;
SLACK bounds that."""
import sys

SLACK = 16

# Leading spaces of each row, and the words where the page's wording is
# fixed (None: words of the program's own wording; "": a blank row). Some
# letters that look Latin are Cyrillic here.
ROWS = [
    (178, ""),
    (49, "BORQUIMEL'S VEXLO BUILD\u0415R M\u0410NU\u0410L V. 2.0"),
    (178, ""),
    (43, "СПРАВОЧНИК-САМОУЧИТЕЛЬ ПО VEXLO BUILD\u0415R"),
    (70, "ИЗДАНИЕ ВТОРОЕ"),
    (178, ""),
    (178, ""),
    (21, None),
    (61, None),
    (72, None),
    (178, ""),
    (16, None),
    (178, ""),
    (40, "При написании статей дополнительно использовались :"),
    (41, "Данные из R\u0435\u0430dM\u0435 и H\u0435lp файлов Vexlo Build\u0435r v. 2.99"),
    (24, None),
    (247, ""),
    (26, None),
    (34, None),
    (178, ""),
    (22, "Если будут какие-либо вопросы или предложения,то пишете на мой E-Mail"),
    (178, ""),
    (70, None),
]

rows = sys.stdin.read().split("\n")
if len(rows) < len(ROWS):
    sys.exit("the view has %d display rows, fewer than the page's %d" % (len(rows), len(ROWS)))
for i, (leading, words) in enumerate(ROWS):
    row = rows[i].rstrip(" ")
    if words == "":
        ok = row == ""
    else:
        spaces = len(row) - len(row.lstrip(" "))
        ok = abs(spaces - leading) <= SLACK and spaces < len(row) and (words is None or row[spaces:] == words)
    if not ok:
        sys.exit("display row %d is %r, not about %d spaces and %r" % (i, rows[i], leading, words or "its words"))
