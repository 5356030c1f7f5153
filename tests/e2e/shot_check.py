#!/usr/bin/env python3
"""Screenshot checks of the reader's window at device pixel ratios 1, 1.5 and 2.

The window is laid out in 96-dpi pixels ("logical" pixels here); at a ratio s
every logical coordinate v lands on device pixel dev(v, s) = floor(v*s + 1/2).
The shots at 1.0 are the reference: at a higher ratio the same things must be
at the scaled places, solid colours must stay solid, text must be rendered at
the device resolution and the background picture must come from the JPEG
scaled to the device size.

  shot_check.py click ABOUT_1.png
      prints the logical x y of a word of the about page to double-click
  shot_check.py check DIR JPEG SCALE...
      DIR holds about-S.png (the window at start) and selected-S.png (after the
      double-click) for every SCALE, 1 first; prints one line per check and
      exits 1 when any fails
"""
import math
import subprocess
import sys
from collections import Counter

# The window description, in logical pixels.
WINDOW = (764, 546)
PANEL = (8, 8, 169, 529)          # Panel1: 2-px sunken edge, 1-px raised bevel
MEMO = (200, 8, 553, 529)         # Memo1, framed
MEMO_TEXT_TOP = 8 + 1 + 1         # frame, then the text area's inset
UPDOWN = (8, 8, 33, 17)
BUTTON = (144, 8, 33, 17)
PICTURE = (-20, -320, 829, 897)   # ProgramIcon, the stretched background
ABOUT_ROWS = 23
CLICK_ROW = 4                     # "ИЗДАНИЕ ВТОРОЕ"
ROW_HEIGHT_GUESS = 12             # only to find the word to click; checked below

INFO_BK = (0xFF, 0xFF, 0xE1)
EDGE_COLOURS = {(0x80, 0x80, 0x80), (0x40, 0x40, 0x40), (0xFF, 0xFF, 0xFF), (0xD4, 0xD0, 0xC8), INFO_BK}


def dev(v, s):
    return math.floor(v * s + 0.5)


class Shot:
    def __init__(self, path=None, size=None, data=None):
        if path is not None:
            raw = subprocess.run(["convert", path, "-depth", "8", "ppm:-"], capture_output=True, check=True).stdout
            fields, i = [], 0
            while len(fields) < 4:
                while raw[i:i + 1].isspace():
                    i += 1
                if i >= len(raw):
                    raise ValueError(f"{path}: the picture ends inside its header")
                if raw[i:i + 1] == b"#":
                    i = raw.index(b"\n", i)
                    continue
                j = i
                while j < len(raw) and not raw[j:j + 1].isspace():
                    j += 1
                fields.append(raw[i:j])
                i = j
            size, data = (int(fields[1]), int(fields[2])), raw[i + 1:]
            if len(data) < size[0] * size[1] * 3:
                raise ValueError(f"{path}: the picture holds {len(data)} bytes, not {size[0] * size[1] * 3}")
        self.w, self.h = size
        self.data = data

    def rgb(self, x, y):
        o = (y * self.w + x) * 3
        return tuple(self.data[o:o + 3])

    def lum(self, x, y):
        r, g, b = self.rgb(x, y)
        return (299 * r + 587 * g + 114 * b) // 1000


class Report:
    def __init__(self):
        self.failures = 0

    def check(self, ok, what):
        print(("ok: " if ok else "FAIL: ") + what)
        if not ok:
            self.failures += 1
        return ok


def ink_columns(shot, x0, x1, y0, y1, dark=160):
    return [x for x in range(x0, x1) if any(shot.lum(x, y) < dark for y in range(y0, y1))]


def clusters(columns, gap):
    out = []
    for x in columns:
        if out and x - out[-1][1] <= gap:
            out[-1][1] = x
        else:
            out.append([x, x])
    return out


def text_area(s):
    """The text view's text area in device pixels: x0, x1, y0, y1 (from 1.0's viewport)."""
    x, y, w, h = MEMO
    return dev(x + 1, s), dev(x + w - 16, s), dev(y + 1, s), dev(y + h - 1, s)


# ---- the word to double-click ----------------------------------------------

def word_to_click(about1):
    x0, x1, _, _ = text_area(1)
    top = MEMO_TEXT_TOP + CLICK_ROW * ROW_HEIGHT_GUESS
    words = clusters(ink_columns(about1, x0, x1, top, top + ROW_HEIGHT_GUESS), gap=2)
    if not words:
        sys.exit("no text in the about page's row %d" % CLICK_ROW)
    a, b = words[0]
    return (a + b) // 2, top + ROW_HEIGHT_GUESS // 2


# ---- solid edges: panels and text view -----------------------------------

def runs(pixels):
    out = []
    for i, c in enumerate(pixels):
        if out and out[-1][0] == c:
            out[-1][2] = i + 1
        else:
            out.append([c, i, i + 1])
    return out


def scanline(shot, s, horizontal, fixed, a, b):
    """Pixels along a logical line segment, at device resolution."""
    f = dev(fixed + 0.5, s) if s != 1 else fixed
    if horizontal:
        return [shot.rgb(x, f) for x in range(dev(a, s), dev(b, s))]
    return [shot.rgb(f, y) for y in range(dev(a, s), dev(b, s))]


def check_edges(report, ref, shot, s, segments, solid):
    """Every solid-coloured run of the 1.0 shot along each segment is, at
    ratio s, a run of the same colour from dev(start) to dev(end) (within
    one device pixel at a fractional ratio), with nothing blended inside."""
    tol = 0 if s == int(s) else 1
    bad = []
    for name, horizontal, fixed, a, b in segments:
        ref_line = scanline(ref, 1, horizontal, fixed, a, b)
        line = scanline(shot, s, horizontal, fixed, a, b)
        base = dev(a, s)
        for colour, start, end in runs(ref_line):
            if colour not in solid:
                continue
            A, B = dev(a + start, s) - base, dev(a + end, s) - base
            inner = line[A + tol:B - tol]
            problems = []
            if any(c != colour for c in inner):
                problems.append("not solid")
            if colour not in line[max(0, A - tol):B + tol]:
                problems.append("missing")
            if start > 0 and A - tol - 1 >= 0 and line[A - tol - 1] == colour:
                problems.append("starts early")
            if end < len(ref_line) and B + tol < len(line) and line[B + tol] == colour:
                problems.append("ends late")
            if problems:
                got = runs(line[max(0, A - 3):B + 3])
                bad.append("%s: #%02x%02x%02x at %d..%d -> device %d..%d %s (seen %s)" % (
                    name, *colour, a + start, a + end, base + A, base + B, "/".join(problems),
                    ", ".join("#%02x%02x%02x@%d+%d" % (*c, base + max(0, A - 3) + i, j - i) for c, i, j in got)))
    report.check(not bad, "x%s panel and text view edges at the scaled places, solid%s" % (
        s, "" if not bad else ":\n    " + "\n    ".join(bad)))


def clear_row(ref):
    """A row of the 1.0 shot with no text in the panel or the text view (nor a row either side)."""
    px, py, pw, ph = PANEL
    for y in range(300, 520):
        if all(ref.rgb(x, yy) == INFO_BK for yy in (y - 1, y, y + 1)
               for x in list(range(px + 3, px + pw - 3)) + list(range(*text_area(1)[:2]))):
            return y
    sys.exit("no clear row in the 1.0 shot")


def edge_segments(ref):
    y = clear_row(ref)
    px, py, pw, ph = PANEL
    mx, my, mw, mh = MEMO
    return [
        ("row %d across the panel and the text view" % y, True, y, 0, mx + mw - 16),
        ("row %d, the text view's right edge" % y, True, y, mx + mw - 8, WINDOW[0]),
        ("the panel's top edge", False, 130, 0, 28),
        ("the panel's bottom edge", False, 100, py + ph - 16, WINDOW[1]),
        ("the text view's top edge", False, 300, 0, MEMO_TEXT_TOP + 8),
        ("the text view's bottom edge", False, 300, my + mh - 30, WINDOW[1]),
    ]


# ---- controls drawn by the style: compared with the 1.0 shot scaled --------

def best_shift(ref, shot, s, rect, reach=4):
    """The device offset at which the region matches the 1.0 shot blown up by s best."""
    x, y, w, h = rect
    x0, y0, x1, y1 = dev(x - 2, s), dev(y - 2, s), dev(x + w + 2, s), dev(y + h + 2, s)
    blown = {(X, Y): ref.rgb(min(ref.w - 1, int((X + 0.5) / s)), min(ref.h - 1, int((Y + 0.5) / s)))
             for Y in range(y0 - reach, y1 + reach) for X in range(x0 - reach, x1 + reach)}
    scores = {}
    for dy in range(-reach, reach + 1):
        for dx in range(-reach, reach + 1):
            total = 0
            for Y in range(max(0, y0), y1):
                for X in range(max(0, x0), x1):
                    a, b = shot.rgb(X, Y), blown[(X - dx, Y - dy)]
                    total += abs(a[0] - b[0]) + abs(a[1] - b[1]) + abs(a[2] - b[2])
            scores[(dx, dy)] = total
    return min(scores, key=scores.get)


def check_controls(report, ref, shot, s):
    for name, rect in (("arrow pair", UPDOWN), ("Search button", BUTTON)):
        dx, dy = best_shift(ref, shot, s, rect)
        report.check(abs(dx) <= 1 and abs(dy) <= 1, "x%s %s drawn at the scaled place (best match off by %d,%d)" % (
            s, name, dx, dy))


# ---- the selection ---------------------------------------------------------

def selection(before, after, s):
    x0, x1, y0, y1 = text_area(s)
    changed = Counter(after.rgb(x, y) for y in range(y0, y1) for x in range(x0, x1)
                      if before.rgb(x, y) == INFO_BK and after.rgb(x, y) != INFO_BK)
    if not changed:
        return None
    hl = changed.most_common(1)[0][0]
    xs, ys = [], []
    for y in range(y0, y1):
        for x in range(x0, x1):
            if after.rgb(x, y) == hl:
                xs.append(x)
                ys.append(y)
    return hl, min(xs), max(xs) + 1, min(ys), max(ys) + 1


def check_selection(report, shots, s):
    """The double-clicked word's highlight is one row tall, starts and ends
    where the word's cells do (around its glyphs' ink, nothing of the words
    either side) and the glyphs stay where they were before the selection."""
    before, after = shots[("about", s)], shots[("selected", s)]
    found = selection(before, after, s)
    if not report.check(found is not None, "x%s double-click shows a selection" % s):
        return None
    hl, L, R, T, B = found
    inside = [after.rgb(x, y) for y in range(T, B) for x in range(L, R)]
    report.check(INFO_BK not in inside, "x%s the selection is one solid rectangle %d..%d x %d..%d" % (s, L, R, T, B))

    hl_lum = (299 * hl[0] + 587 * hl[1] + 114 * hl[2]) // 1000
    ink = ink_columns(before, L - dev(3, s), R + dev(3, s), T, B)
    inner = [x for x in ink if L <= x < R]
    outside = [x for x in ink if not L <= x < R]
    lead = inner[0] - L if inner else -1
    trail = R - 1 - inner[-1] if inner else -1
    report.check(inner and not outside and 0 <= lead <= dev(2, s) and 0 <= trail <= dev(2, s),
                 "x%s the selection covers the word's glyphs exactly (ink %s..%s inside %d..%d, ink outside: %s)" % (
                     s, inner[0] if inner else "-", inner[-1] if inner else "-", L, R, outside[:6]))

    # The same glyph pixels before (dark on the page colour) and after (light on the highlight).
    dark = {(x, y) for y in range(T, B) for x in range(L, R) if before.lum(x, y) < 128}
    light = {(x, y) for y in range(T, B) for x in range(L, R) if after.lum(x, y) > (hl_lum + 255) // 2}
    overlap = len(dark & light) / max(1, len(dark | light))
    report.check(overlap >= 0.7, "x%s selected glyphs drawn where the plain ones were (overlap %.2f)" % (s, overlap))
    return L, R, T, B


def check_caret(report, shots, sel, s):
    """The caret after the double-click stands at the word's end: right at the
    selection's right edge, one row tall, whole device pixels wide."""
    L, R, T, B = sel
    seen = []
    for shot in shots:
        cols = [x for x in range(R - 3, R + dev(3, s)) if all(shot.lum(x, y) < 80 for y in range(T, B))]
        if cols:
            seen.append(cols)
    width = max(1, math.floor(s))
    report.check(bool(seen) and all(cols == list(range(R, R + width)) for cols in seen),
                 "x%s caret at the selection's end %d, %d device px wide (seen at %s)" % (s, R, width, seen or "none"))


def check_selection_place(report, base, sel, s):
    L1, R1, T1, B1 = base
    L, R, T, B = sel
    tol = math.ceil(s / 2) + 1
    report.check(abs(L - dev(L1, s)) <= tol and abs(R - dev(R1, s)) <= tol and abs(T - dev(T1, s)) <= 1
                 and abs(B - dev(B1, s)) <= 1,
                 "x%s selection at the scaled place of 1.0's (%d..%d x %d..%d, expected %d..%d x %d..%d)" % (
                     s, L, R, T, B, dev(L1, s), dev(R1, s), dev(T1, s), dev(B1, s)))


# ---- the about page's rows -------------------------------------------------

def row_extents(shot, s, top, pitch):
    """The ink's left and right end in each row, seen in the row's middle
    (descenders reach into the row below), counting the faintest edge pixels
    (a full stop is faint at 1x). Ink no wider than the caret is not text:
    with the focus (a window manager gives it) the caret blinks wherever it
    stands, and a shot may catch it or not."""
    x0, x1, _, _ = text_area(s)
    x0 = dev(MEMO[0] + 8, s)  # past the caret standing at the text's start
    out = []
    for k in range(ABOUT_ROWS + 3):
        y0, y1 = dev(top + k * pitch + 3, s), dev(top + (k + 1) * pitch - 3, s)
        cols = ink_columns(shot, x0, x1, y0, y1, dark=230)
        out.append((cols[0], cols[-1]) if cols and cols[-1] - cols[0] >= dev(3, s) else None)
    return out


def check_rows(report, ref_rows, shot, s, top, pitch):
    rows = row_extents(shot, s, top, pitch)
    bad = []
    tol = dev(2, s)
    for k, (r1, rs) in enumerate(zip(ref_rows, rows)):
        if r1 is None or rs is None:
            if r1 != rs:
                bad.append("row %d: %s at 1.0, %s here" % (k, "text" if r1 else "empty", "text" if rs else "empty"))
            continue
        expect = [dev(v, s) for v in r1]
        if any(abs(a - b) > tol for a, b in zip(rs, expect)):
            bad.append("row %d: ink %d..%d, expected %d..%d" % (k, *rs, *expect))
    report.check(not bad, "x%s about page: each text on its own row, at the scaled place%s" % (
        s, "" if not bad else ":\n    " + "\n    ".join(bad)))


# ---- text rendered at the device resolution -------------------------------

def check_crisp(report, ref, shot, s, regions):
    """At an integer ratio a 96-dpi rendering blown up would repeat every
    pixel s x s times; text drawn at the device resolution does not."""
    k = int(s)
    for name, (x, y, w, h) in regions:
        blocks = varied = unlike = 0
        for Y in range(dev(y, s), dev(y + h, s) - k + 1, k):
            for X in range(dev(x, s), dev(x + w, s) - k + 1, k):
                px = [shot.rgb(X + i, Y + j) for j in range(k) for i in range(k)]
                lums = [(299 * r + 587 * g + 114 * b) // 1000 for r, g, b in px]
                if min(lums) >= 128:
                    continue
                blocks += 1
                if max(lums) - min(lums) > 24:
                    varied += 1
                one = ref.lum(X // k, Y // k)
                if max(abs(v - one) for v in lums) > 48:
                    unlike += 1
        share = varied / max(1, blocks)
        differs = unlike / max(1, blocks)
        report.check(blocks > 200 and share > 0.3 and differs > 0.3,
                     "x%s %s drawn at the device resolution (%d ink blocks of %dx%d: %.0f%% not uniform, "
                     "%.0f%% unlike the 1.0 pixel blown up)" % (s, name, blocks, k, k, 100 * share, 100 * differs))


# ---- the background picture ------------------------------------------------

def check_picture(report, shot, s, jpeg, strip):
    """The picture between the panel and the text view matches the JPEG
    scaled straight to the device size, better than a 96-dpi copy blown up."""
    px, py, pw, ph = PICTURE
    size = "%dx%d!" % (round(pw * s), round(ph * s))
    direct = Shot(None, (round(pw * s), round(ph * s)), subprocess.run(
        ["convert", jpeg, "-filter", "Triangle", "-resize", size, "-depth", "8", "rgb:-"],
        capture_output=True, check=True).stdout)
    blown = Shot(None, (round(pw * s), round(ph * s)), subprocess.run(
        ["convert", jpeg, "-filter", "Triangle", "-resize", "%dx%d!" % (pw, ph), "-filter", "Point", "-resize", size,
         "-depth", "8", "rgb:-"], capture_output=True, check=True).stdout)
    ox, oy = dev(px, s), dev(py, s)
    x, y, w, h = strip
    d_direct = d_blown = n = 0
    for Y in range(dev(y, s), dev(y + h, s)):
        for X in range(dev(x, s), dev(x + w, s)):
            a, b, c = shot.rgb(X, Y), direct.rgb(X - ox, Y - oy), blown.rgb(X - ox, Y - oy)
            d_direct += sum(abs(a[i] - b[i]) for i in range(3))
            d_blown += sum(abs(a[i] - c[i]) for i in range(3))
            n += 3
    d_direct, d_blown = d_direct / n, d_blown / n
    report.check(d_direct < 6 and d_direct < 0.7 * d_blown,
                 "x%s background from the JPEG at the device size (mean difference %.2f, to a 96-dpi copy blown up %.2f)"
                 % (s, d_direct, d_blown))


# ---- main --------------------------------------------------------------------

def main():
    if sys.argv[1] == "click":
        print(*word_to_click(Shot(sys.argv[2])))
        return 0
    folder, jpeg, scales = sys.argv[2], sys.argv[3], [float(v) for v in sys.argv[4:]]
    scales = [int(s) if s == int(s) else s for s in scales]
    kinds = ("about", "selected", "blink1", "blink2", "blink3")
    shots = {(kind, s): Shot("%s/%s-%s.png" % (folder, kind, s)) for kind in kinds for s in scales}
    report = Report()
    ref = shots[("about", 1)]
    solid = EDGE_COLOURS | {ref.rgb(MEMO[0], 300)}  # the text view's frame, as the style draws it
    segments = edge_segments(ref)

    base = check_selection(report, shots, 1)
    if base is None:
        return 1
    check_caret(report, [shots[(kind, 1)] for kind in kinds[1:]], base, 1)
    L1, R1, T1, B1 = base
    pitch = B1 - T1
    top = T1 - CLICK_ROW * pitch
    report.check(top == MEMO_TEXT_TOP, "x1 rows of %d px from y %d" % (pitch, top))
    ref_rows = row_extents(ref, 1, top, pitch)
    report.check(sum(r is not None for r in ref_rows) >= 12, "x1 about page shows its texts")

    for s in scales:
        shot = shots[("about", s)]
        report.check((shot.w, shot.h) == (dev(WINDOW[0], s), dev(WINDOW[1], s)),
                     "x%s window %dx%d device pixels" % (s, shot.w, shot.h))
        if s == 1:
            continue
        check_edges(report, ref, shot, s, segments, solid)
        check_controls(report, ref, shot, s)
        sel = check_selection(report, shots, s)
        if sel:
            check_selection_place(report, base, sel, s)
            check_caret(report, [shots[(kind, s)] for kind in kinds[1:]], sel, s)
        check_rows(report, ref_rows, shot, s, top, pitch)
        if s == int(s):
            check_crisp(report, ref, shot, s, [
                ("the text view's text", (MEMO[0] + 8, top + pitch, MEMO[2] - 30, (ABOUT_ROWS - 1) * pitch)),
                ("the chapter entries", (PANEL[0] + 4, 40, PANEL[2] - 8, PANEL[3] - 40))])
        check_picture(report, shot, s, jpeg, (PANEL[0] + PANEL[2] + 2, 30, MEMO[0] - PANEL[0] - PANEL[2] - 4, 480))
    return 1 if report.failures else 0


if __name__ == "__main__":
    sys.exit(main())
