"""Checks that a text is the about page: the 23 texts of the page, in order,
each with its leading spaces before its words. Reads the text on stdin;
exits non-zero with a message when it is not the page."""
import re
import sys

# (leading spaces, words) of the rows that carry words, in order; the other
# rows are spaces only. Some letters that look Latin are Cyrillic here.
ROWS = [
    (49, "BORQUIMEL'S VEXLO BUILD\u0415R M\u0410NU\u0410L V. 2.0"),
    (43, "СПРАВОЧНИК-САМОУЧИТЕЛЬ ПО VEXLO BUILD\u0415R"),
    (70, "ИЗДАНИЕ ВТОРОЕ"),
    (40, "При написании статей дополнительно использовались :"),
    (41, "Данные из R\u0435\u0430dM\u0435 и H\u0435lp файлов Vexlo Build\u0435r v. 2.99"),
    (22, "Если будут какие-либо вопросы или предложения,то пишете на мой E-Mail"),
]

text = sys.stdin.read()
if not text.startswith(" "):
    sys.exit("the page does not start with the blank first row: %r" % text[:60])
# Every run of words (single spaces inside), with the spaces before it; the
# spaces before a row's words are what is left of the previous text's
# trailing spaces in its row, then the row's own leading spaces.
words = [(len(m.group(1)), m.group(2)) for m in re.finditer(r"( *)((?:[^ \n]| (?=[^ \n]))+)", text)]
at = 0
for leading, row in ROWS:
    found = next((i for i in range(at, len(words)) if words[i][1] == row), None)
    if found is None:
        sys.exit("row %r is missing or out of order" % row)
    if words[found][0] < leading:
        sys.exit("row %r has %d spaces before it, fewer than its %d" % (row, words[found][0], leading))
    at = found + 1
if len(words) != 14:
    sys.exit("the page has %d runs of words, not 14: %r" % (len(words), [w for _, w in words]))
