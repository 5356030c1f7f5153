#!/usr/bin/env python3
"""Draws the reader's pictures: background.jpg, icon.ico and icon.png.

Run by hand from any directory; the files land next to this script:

    python3 resources/make_pictures.py

Only the Python standard library is used.  The background is painted into a
binary PPM and then encoded by ImageMagick's `convert` as a baseline JPEG
(4:2:0, JFIF 1.01, 96 dpi); the result is checked by reading its markers
back.  The icon is drawn into a 256-colour palette and written directly as
an ICO (8-bit BMP with AND mask) and as a palette PNG.

The reader stretches the background to 829 x 897 at (-20, -320) in its
764 x 546 window, so only columns ~22..872 and rows ~247..668 are ever seen:
the horizon, the sun and the islands sit inside that band.
"""

import math
import os
import random
import shutil
import struct
import subprocess
import sys
import tempfile
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))

WIDTH, HEIGHT = 922, 692
HORIZON = 452            # row of the sea line
SUN_X, SUN_Y, SUN_R = 566.0, 432.0, 31.0
JPEG_QUALITY = 92


# --------------------------------------------------------------------------
# Small maths helpers
# --------------------------------------------------------------------------

def clamp(v, lo=0.0, hi=1.0):
    return lo if v < lo else hi if v > hi else v


def smoothstep(e0, e1, x):
    t = clamp((x - e0) / (e1 - e0))
    return t * t * (3.0 - 2.0 * t)


def lerp(a, b, t):
    return a + (b - a) * t


def mix(c1, c2, t):
    return (lerp(c1[0], c2[0], t), lerp(c1[1], c2[1], t), lerp(c1[2], c2[2], t))


def ramp(stops, t):
    """Colour at t in a list of (position, (r, g, b)) stops sorted by position."""
    if t <= stops[0][0]:
        return stops[0][1]
    for (p0, c0), (p1, c1) in zip(stops, stops[1:]):
        if t <= p1:
            return mix(c0, c1, (t - p0) / (p1 - p0))
    return stops[-1][1]


def hash01(ix, iy, seed):
    n = (ix * 374761393 + iy * 668265263 + seed * 1442695041) & 0xFFFFFFFF
    n = ((n ^ (n >> 13)) * 1274126177) & 0xFFFFFFFF
    return ((n ^ (n >> 16)) & 0xFFFF) / 65535.0


def noise2(x, y, seed):
    """Smooth value noise in [0, 1]."""
    ix, iy = math.floor(x), math.floor(y)
    fx, fy = x - ix, y - iy
    fx = fx * fx * (3.0 - 2.0 * fx)
    fy = fy * fy * (3.0 - 2.0 * fy)
    a = hash01(ix, iy, seed)
    b = hash01(ix + 1, iy, seed)
    c = hash01(ix, iy + 1, seed)
    d = hash01(ix + 1, iy + 1, seed)
    return lerp(lerp(a, b, fx), lerp(c, d, fx), fy)


def fbm(x, y, seed, octaves=4):
    total, amp, norm = 0.0, 1.0, 0.0
    for o in range(octaves):
        total += amp * noise2(x, y, seed + o * 17)
        norm += amp
        amp *= 0.5
        x *= 2.03
        y *= 2.03
    return total / norm


def fbm1(x, seed, octaves=5):
    return fbm(x, 0.5, seed, octaves)


# --------------------------------------------------------------------------
# Background: an archipelago at sunset
# --------------------------------------------------------------------------

SKY_STOPS = [
    (0.00, (34, 24, 62)),
    (0.30, (92, 38, 78)),
    (0.52, (170, 60, 62)),
    (0.72, (226, 104, 44)),
    (0.88, (249, 150, 58)),
    (1.00, (255, 196, 104)),
]

WATER_STOPS = [
    (0.00, (196, 104, 52)),
    (0.25, (140, 66, 48)),
    (0.60, (82, 38, 48)),
    (1.00, (40, 20, 36)),
]


class Island:
    """A silhouette standing on the water line `base`."""

    def __init__(self, x0, x1, height, base, seed, tone, haze, rough=0.35):
        self.x0, self.x1 = x0, x1
        self.height, self.base = height, base
        self.seed, self.tone, self.haze, self.rough = seed, tone, haze, rough

    def top(self, x):
        """Height of the silhouette above its base at column x (0 outside)."""
        if x <= self.x0 or x >= self.x1:
            return 0.0
        t = (x - self.x0) / (self.x1 - self.x0)
        hump = math.sin(math.pi * t) ** 0.7
        ridge = fbm1(x / 48.0, self.seed) - 0.5
        fuzz = (fbm1(x / 3.5, self.seed + 5, 2) - 0.5) * 2.5    # trees on the crest
        h = self.height * hump * (1.0 + self.rough * 2.0 * ridge) + fuzz * hump
        return max(0.0, h)


# Far islands stand on the horizon; the near headland on the right stands lower.
FAR_ISLANDS = [
    Island(238, 452, 17, HORIZON, 11, (150, 70, 78), 0.55, 0.5),
    Island(-60, 322, 62, HORIZON, 3, (70, 30, 52), 0.22),
    Island(372, 498, 26, HORIZON, 7, (98, 44, 62), 0.35),
    Island(628, 818, 44, HORIZON, 5, (80, 34, 56), 0.28),
    Island(790, 900, 21, HORIZON, 9, (120, 56, 70), 0.45),
]
NEAR_ISLAND = Island(716, 1120, 128, 498, 21, (28, 12, 26), 0.0, 0.25)

BIRDS = [(318, 292, 7.0), (344, 300, 5.5), (362, 286, 4.5), (700, 318, 5.0), (286, 305, 4.0)]

# Palm trees on the headland: (foot x, trunk height, lean).
PALMS = [(842, 102, 0.28), (880, 82, -0.12)]


def sky_colour(x, y):
    t = y / HORIZON
    c = ramp(SKY_STOPS, t)
    # Warm glow around the sun.
    d = math.hypot((x - SUN_X) * 0.6, y - SUN_Y)
    glow = math.exp(-d / 130.0) * 0.55 + math.exp(-d / 40.0) * 0.35
    c = mix(c, (255, 178, 86), clamp(glow))
    # Long thin clouds, darker above, lit from below near the sun.
    band = smoothstep(110, 210, y) * (1.0 - smoothstep(360, 430, y))
    if band > 0.0:
        n = fbm(x / 230.0, y / 17.0, 41, 4)
        density = smoothstep(0.48, 0.72, n) * band
        if density > 0.0:
            near = math.exp(-math.hypot(x - SUN_X, (y - SUN_Y) * 2.0) / 260.0)
            lower = smoothstep(0.0, 1.0, (y - 150.0) / 260.0)
            shade = mix((86, 34, 70), (196, 78, 66), lower)
            lit = mix(shade, (255, 190, 112), clamp(near * 1.3))
            c = mix(c, lit, density * 0.85)
    # Sun disc with a soft limb.
    ds = math.hypot(x - SUN_X, y - SUN_Y)
    disc = 1.0 - smoothstep(SUN_R - 1.2, SUN_R + 0.8, ds)
    if disc > 0.0:
        core = mix((255, 248, 214), (255, 218, 140), clamp(ds / SUN_R) ** 3)
        c = mix(c, core, disc)
    return c


def island_over(c, x, y, islands):
    """Paint the islands of `islands` standing above row y over colour c."""
    for isl in islands:
        h = isl.top(x)
        if h <= 0.0:
            continue
        cover = clamp(h - (isl.base - y) + 0.5)
        if y > isl.base:
            cover = 0.0
        if cover > 0.0:
            horizon_c = ramp(SKY_STOPS, 0.97)
            tone = mix(isl.tone, horizon_c, isl.haze)
            # Rim light on the side facing the sun.
            tone = mix(tone, (255, 150, 90), 0.12 * clamp(1.0 - abs(x - SUN_X) / 400.0))
            c = mix(c, tone, cover)
    return c


def segment_distance(px, py, ax, ay, bx, by):
    vx, vy = bx - ax, by - ay
    wx, wy = px - ax, py - ay
    t = clamp((wx * vx + wy * vy) / (vx * vx + vy * vy + 1e-9))
    return math.hypot(wx - vx * t, wy - vy * t)


def build_strokes():
    """Birds and palm trees as thick segments: (ax, ay, bx, by, half width, colour)."""
    strokes = []
    for bx, by, s in BIRDS:
        col = (46, 20, 44)
        strokes.append((bx - s, by - s * 0.35, bx - s * 0.45, by - s * 0.55, 0.55, col))
        strokes.append((bx - s * 0.45, by - s * 0.55, bx, by, 0.55, col))
        strokes.append((bx, by, bx + s * 0.45, by - s * 0.55, 0.55, col))
        strokes.append((bx + s * 0.45, by - s * 0.55, bx + s, by - s * 0.35, 0.55, col))
    for fx, height, lean in PALMS:
        base_y = NEAR_ISLAND.base - NEAR_ISLAND.top(fx) + 4
        col = (24, 10, 22)
        px, py = fx, base_y
        steps = 8
        for i in range(1, steps + 1):
            t = i / steps
            nx = fx + lean * height * t * t
            ny = base_y - height * t
            strokes.append((px, py, nx, ny, 2.6 - 1.2 * t, col))
            px, py = nx, ny
        # Fronds: drooping arcs from the crown.
        for k, ang in enumerate((-2.7, -2.1, -1.4, -0.9, -0.35, 0.25, 0.75)):
            length = 30 + 8 * ((k * 7) % 3)
            ax, ay = px, py
            for j in range(1, 7):
                t = j / 6
                nx = px + math.cos(ang) * length * t
                ny = py + math.sin(ang) * length * t * 0.55 + 14 * t * t
                strokes.append((ax, ay, nx, ny, 1.9 * (1 - t) + 0.5, col))
                ax, ay = nx, ny
    return strokes


def paint_background():
    rng = random.Random(1987)
    w, h = WIDTH, HEIGHT
    pix = [None] * (w * h)

    # Sky and far islands first: the water reflects them.
    for y in range(HORIZON + 1):
        for x in range(w):
            c = sky_colour(x, y)
            pix[y * w + x] = island_over(c, x, y, FAR_ISLANDS)

    strokes = build_strokes()

    for y in range(HORIZON + 1, h):
        depth = (y - HORIZON) / (h - HORIZON)          # 0 at horizon, 1 at bottom
        s = y - HORIZON + 2.0                           # rows below the sea line
        rows = 20.0 * math.log(s)                       # ripples grow towards the viewer
        calm = smoothstep(0.0, 0.12, depth)             # far water is smooth
        base = ramp(WATER_STOPS, depth ** 0.8)
        for x in range(w):
            # Waves in water-plane coordinates: long crests across the view.
            wave = fbm((x - SUN_X) * 2.2 / s, rows, 77, 3)
            wave = 0.5 + (wave - 0.5) * (0.55 + 0.45 * calm)
            # Reflection of the sky and far islands, wobbling on the waves.
            dx = (wave - 0.5) * (6.0 + 26.0 * depth)
            sx = int(clamp(x + dx, 0, w - 1))
            my = 2 * HORIZON - y
            ry = int(clamp(my + (wave - 0.5) * 6.0 * depth, 0, HORIZON))
            r = pix[ry * w + sx]
            refl = mix(base, r, 0.62 - 0.3 * depth)
            # Ripple shading.
            ripple = 0.86 + 0.28 * wave
            c = (refl[0] * ripple, refl[1] * ripple, refl[2] * ripple)
            # Glitter path under the sun, widening towards the viewer.
            spread = 14.0 + 150.0 * depth
            g = math.exp(-((x - SUN_X) / spread) ** 2)
            if g > 0.01:
                sparkle = smoothstep(0.55, 0.78, wave) * g
                c = mix(c, (255, 214, 150), clamp(sparkle * (1.0 - 0.5 * depth)))
            pix[y * w + x] = c

    # Near headland, its reflection, palms and birds.
    isl = NEAR_ISLAND
    for x in range(int(isl.x0), min(w, int(isl.x1))):
        top = isl.top(x)
        if top <= 0.0:
            continue
        for y in range(max(0, int(isl.base - top) - 1), min(h, int(isl.base + top * 0.8) + 2)):
            i = y * w + x
            if y <= isl.base:
                cover = clamp(top - (isl.base - y) + 0.5)
                tone = mix(isl.tone, (120, 50, 50), 0.25 * smoothstep(isl.base - 30, isl.base, y))
                pix[i] = mix(pix[i], tone, cover)
            else:
                below = y - isl.base
                wob = (fbm(x / 9.0, y / 2.0, 91, 2) - 0.5) * 8.0
                cover = clamp(top * 0.8 - below + wob) * 0.78
                pix[i] = mix(pix[i], (34, 14, 30), cover)
    for ax, ay, bx, by, half, col in strokes:
        x0, x1 = int(min(ax, bx) - half - 2), int(max(ax, bx) + half + 2)
        y0, y1 = int(min(ay, by) - half - 2), int(max(ay, by) + half + 2)
        for y in range(max(0, y0), min(h, y1 + 1)):
            for x in range(max(0, x0), min(w, x1 + 1)):
                d = segment_distance(x, y, ax, ay, bx, by)
                cover = clamp(half + 0.5 - d)
                if cover > 0.0:
                    pix[y * w + x] = mix(pix[y * w + x], col, cover)

    # Vignette and grain, then quantise.
    out = bytearray(w * h * 3)
    cx, cy = w * 0.52, h * 0.62
    for y in range(h):
        for x in range(w):
            c = pix[y * w + x]
            v = 1.0 - 0.22 * (((x - cx) / w) ** 2 + ((y - cy) / h) ** 2) * 2.2
            grain = (rng.random() + rng.random() - 1.0) * 9.0
            i = (y * w + x) * 3
            for k in range(3):
                out[i + k] = int(clamp(c[k] * v + grain + rng.random() - 0.5, 0, 255))
    return out


def write_ppm(path, w, h, rgb):
    with open(path, "wb") as f:
        f.write(b"P6\n%d %d\n255\n" % (w, h))
        f.write(rgb)


def encode_jpeg(ppm, jpg):
    tool = shutil.which("convert")
    if tool is None:
        sys.exit("ImageMagick's convert is needed to encode the JPEG")
    subprocess.run([tool, ppm, "-strip", "-interlace", "none",
                    "-sampling-factor", "2x2,1x1,1x1", "-colorspace", "sRGB",
                    "-units", "PixelsPerInch", "-density", "96",
                    "-quality", str(JPEG_QUALITY), "jpg:" + jpg], check=True)


def jpeg_markers(data):
    """Facts read from the marker segments of a JPEG file."""
    if data[:2] != b"\xff\xd8":
        raise ValueError("no SOI")
    facts = {"sof": []}
    pos = 2
    while pos < len(data):
        if data[pos] != 0xFF:
            raise ValueError("marker expected at %d" % pos)
        marker = data[pos + 1]
        if marker == 0xD9:
            break
        length = struct.unpack(">H", data[pos + 2:pos + 4])[0]
        seg = data[pos + 4:pos + 2 + length]
        if marker == 0xE0 and seg[:5] == b"JFIF\0":
            facts["jfif"] = (seg[5], seg[6], seg[7], struct.unpack(">HH", seg[8:12]))
        elif 0xC0 <= marker <= 0xCF and marker not in (0xC4, 0xC8, 0xCC):
            precision, height, width, ncomp = struct.unpack(">BHHB", seg[:6])
            comps = [(seg[6 + 3 * i], seg[7 + 3 * i] >> 4, seg[7 + 3 * i] & 15) for i in range(ncomp)]
            facts["sof"].append((marker, precision, width, height, comps))
        if marker == 0xDA:
            break  # entropy-coded data follows
        pos += 2 + length
    return facts


def check_jpeg(path):
    data = open(path, "rb").read()
    facts = jpeg_markers(data)
    assert facts["sof"] and len(facts["sof"]) == 1, facts
    marker, precision, width, height, comps = facts["sof"][0]
    assert marker == 0xC0, "not baseline: SOF%x" % (marker - 0xC0)
    assert precision == 8, precision
    assert (width, height) == (WIDTH, HEIGHT), (width, height)
    assert [(h, v) for _, h, v in comps] == [(2, 2), (1, 1), (1, 1)], comps
    assert facts.get("jfif") == (1, 1, 1, (96, 96)), facts.get("jfif")
    assert 100_000 <= len(data) <= 250_000, len(data)
    return len(data)


# --------------------------------------------------------------------------
# Icon: an open book with a "V" on its pages
# --------------------------------------------------------------------------

ICON = 32
SUPER = 6   # supersampling per axis


def icon_sample(u, v):
    """Colour (r, g, b) or None (transparent) at icon point (u, v) in [0, 32)."""
    # Cover behind the pages: a dark red-brown board, wider than the pages.
    spine_x = 16.0
    def page_top(xx):           # pages bow upwards away from the spine
        return 8.0 - 3.0 * math.sin(math.pi * min(1.0, abs(xx - spine_x) / 13.0)) ** 0.8 + \
            0.9 * abs(xx - spine_x) / 13.0
    def page_bottom(xx):
        return 25.0 - 2.2 * math.sin(math.pi * min(1.0, abs(xx - spine_x) / 13.0)) ** 0.8 + \
            1.0 * abs(xx - spine_x) / 13.0

    inside_cover = 1.5 <= u <= 30.5 and page_top(u) - 1.0 <= v <= page_bottom(u) + 2.4
    inside_pages = 3.0 <= u <= 29.0 and page_top(u) <= v <= page_bottom(u)
    if not inside_cover:
        return None
    if not inside_pages:
        # Cover edge, darker along the lower rim.
        return (122, 36, 24) if v > page_bottom(u) + 1.2 else (150, 52, 30)

    # Page paper: warm cream shaded towards the spine.
    shade = clamp(abs(u - spine_x) / 4.0)
    paper = mix((214, 166, 104), (255, 236, 196), 0.35 + 0.65 * shade)
    # Spine groove.
    if abs(u - spine_x) < 0.55:
        return (126, 70, 40)

    # Stylised V: two thick strokes meeting below the centre.
    d1 = segment_distance(u, v, 9.0, 9.2, 16.0, 22.6)
    d2 = segment_distance(u, v, 23.0, 9.2, 16.0, 22.6)
    if d1 < 1.9 or d2 < 1.3:
        # Left stroke heavier, darkening towards the point.
        t = clamp((v - 9.0) / 14.0)
        return mix((240, 112, 20), (184, 48, 20), t)
    # Thin dark outline around the V.
    if d1 < 2.7 or d2 < 2.1:
        return (96, 32, 20)
    # Faint lines of text beside the V's arms.
    if (4.4 <= u <= 6.9 or 25.1 <= u <= 27.6) and 11.0 <= v <= 22.0 and (v - 11.0) % 3.0 < 1.0:
        return (200, 140, 92)
    return paper


def median_cut(colours, limit):
    """Reduce a list of (r, g, b) to at most `limit` representative colours."""
    boxes = [list(colours)]
    while len(boxes) < limit:
        best, best_range, best_ch = None, -1, 0
        for i, b in enumerate(boxes):
            if len(b) < 2:
                continue
            for ch in range(3):
                vals = [c[ch] for c in b]
                r = max(vals) - min(vals)
                if r > best_range:
                    best, best_range, best_ch = i, r, ch
        if best is None or best_range <= 0:
            break
        box = sorted(boxes.pop(best), key=lambda c: c[best_ch])
        half = len(box) // 2
        boxes += [box[:half], box[half:]]
    palette = []
    for b in boxes:
        n = len(b)
        palette.append(tuple(int(round(sum(c[k] for c in b) / n)) for k in range(3)))
    return palette


def paint_icon():
    """Returns (palette of 256 rgb, indices[32*32], opaque[32*32]); index 0 is transparent."""
    colours, opaque = [], []
    for y in range(ICON):
        for x in range(ICON):
            acc, hits = [0.0, 0.0, 0.0], 0
            for sy in range(SUPER):
                for sx in range(SUPER):
                    c = icon_sample(x + (sx + 0.5) / SUPER, y + (sy + 0.5) / SUPER)
                    if c is not None:
                        hits += 1
                        for k in range(3):
                            acc[k] += c[k]
            on = hits * 2 >= SUPER * SUPER
            opaque.append(on)
            colours.append(tuple(int(round(a / hits)) for a in acc) if on else None)
    used = [c for c in colours if c is not None]
    distinct = sorted(set(used))
    palette = distinct if len(distinct) <= 255 else median_cut(used, 255)
    palette = [(0, 0, 0)] + palette
    lookup = {}
    indices = []
    for c in colours:
        if c is None:
            indices.append(0)
            continue
        if c not in lookup:
            lookup[c] = 1 + min(range(len(palette) - 1),
                                key=lambda i: sum((palette[i + 1][k] - c[k]) ** 2 for k in range(3)))
        indices.append(lookup[c])
    palette += [(0, 0, 0)] * (256 - len(palette))
    return palette, indices, opaque


def write_ico(path, palette, indices, opaque):
    n = ICON
    header = struct.pack("<IiiHHIIiiII", 40, n, n * 2, 1, 8, 0, 0, 0, 0, 256, 0)
    pal = b"".join(struct.pack("BBBB", b, g, r, 0) for r, g, b in palette)
    xor_rows, and_rows = [], []
    for y in range(n - 1, -1, -1):                     # BMP rows run bottom-up
        row = indices[y * n:(y + 1) * n]
        xor_rows.append(bytes(row))                    # 32 bytes: already 4-aligned
        bits = 0
        for x in range(n):
            bits = (bits << 1) | (0 if opaque[y * n + x] else 1)
        and_rows.append(struct.pack(">I", bits))       # 32 bits = one aligned row
    body = header + pal + b"".join(xor_rows) + b"".join(and_rows)
    entry = struct.pack("<BBBBHHII", n, n, 0, 0, 1, 8, len(body), 6 + 16)
    with open(path, "wb") as f:
        f.write(struct.pack("<HHH", 0, 1, 1) + entry + body)


def png_chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


def write_png(path, palette, indices):
    n = ICON
    raw = b"".join(b"\0" + bytes(indices[y * n:(y + 1) * n]) for y in range(n))
    data = b"\x89PNG\r\n\x1a\n"
    data += png_chunk(b"IHDR", struct.pack(">IIBBBBB", n, n, 8, 3, 0, 0, 0))
    data += png_chunk(b"PLTE", b"".join(bytes(c) for c in palette))   # same 256 as the ICO
    data += png_chunk(b"tRNS", b"\0")                  # index 0 is transparent
    data += png_chunk(b"IDAT", zlib.compress(raw, 9))
    data += png_chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(data)


def main():
    palette, indices, opaque = paint_icon()
    write_ico(os.path.join(HERE, "icon.ico"), palette, indices, opaque)
    write_png(os.path.join(HERE, "icon.png"), palette, indices)
    print("icon: %d opaque colours + transparent" % max(indices))

    rgb = paint_background()
    jpg = os.path.join(HERE, "background.jpg")
    with tempfile.TemporaryDirectory() as tmp:
        ppm = os.path.join(tmp, "background.ppm")
        write_ppm(ppm, WIDTH, HEIGHT, rgb)
        encode_jpeg(ppm, jpg)
    size = check_jpeg(jpg)
    print("background.jpg: %d x %d, %d bytes" % (WIDTH, HEIGHT, size))


if __name__ == "__main__":
    main()
