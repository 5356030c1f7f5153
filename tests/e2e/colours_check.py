#!/usr/bin/env python3
"""The reader's colours measured on a screenshot of its window (client area,
the about page shown).

  colours_check.py SHOT BACKGROUND TEXT MIN_RATIO
      BACKGROUND and TEXT are the colours expected of the text view and the
      chapter page ("#RRGGBB"); MIN_RATIO the least contrast of the text
      against its background. Prints what it measured; exits 1 when a check
      fails.

The text view's and the page's background are read where nothing is written
(their lower ends); the text colour is the colour of the text view's pixels
that stand out most from its background (the cores of the letters; the
caret's few pixels left out).
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from shot_check import MEMO, PANEL, Shot  # noqa: E402


def hexcolour(rgb):
    return "#%02X%02X%02X" % rgb


def parse(text):
    text = text.lstrip("#")
    return tuple(int(text[i:i + 2], 16) for i in (0, 2, 4))


def luminance(rgb):
    def linear(c):
        c /= 255
        return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = (linear(c) for c in rgb)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contrast(a, b):
    la, lb = luminance(a), luminance(b)
    return (max(la, lb) + 0.05) / (min(la, lb) + 0.05)


def main(argv):
    if len(argv) != 5:
        print(__doc__, file=sys.stderr)
        return 2
    shot = Shot(argv[1])
    want_back, want_text, least = parse(argv[2]), parse(argv[3]), float(argv[4])
    mx, my, mw, mh = MEMO
    px, py, pw, ph = PANEL
    back = shot.rgb(mx + mw // 2, my + mh - 12)
    page = shot.rgb(px + pw // 2, py + ph - 12)
    # The about page's rows, inside the view's frame and its scroll bar.
    ink = [shot.rgb(x, y) for y in range(my + 4, my + 300) for x in range(mx + 4, mx + mw - 24)]
    # Colours of a few pixels only are left out: the blinking caret, drawn
    # inverted, stands out more than any letter while it shows.
    counts = {}
    for c in ink:
        counts[c] = counts.get(c, 0) + 1
    letters = [c for c, n in counts.items() if n >= 50] or list(counts)
    text = max(letters, key=lambda c: contrast(c, back))
    exact = sum(1 for c in ink if c == want_text)
    ratio = contrast(text, back)
    print(f"text view {hexcolour(back)}, page {hexcolour(page)}, text {hexcolour(text)} "
          f"({exact} pixels exactly {hexcolour(want_text)}), contrast {ratio:.1f}:1")
    failures = []
    if back != want_back:
        failures.append(f"the text view is {hexcolour(back)}, not {hexcolour(want_back)}")
    if page != want_back:
        failures.append(f"the page is {hexcolour(page)}, not {hexcolour(want_back)}")
    if text != want_text or exact < 20:  # the cores of the letters, not a stray pixel
        failures.append(f"the text is {hexcolour(text)}, not {hexcolour(want_text)}")
    if ratio < least:
        failures.append(f"the text's contrast {ratio:.1f}:1 is below {least}:1")
    for failure in failures:
        print("FAIL:", failure, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
