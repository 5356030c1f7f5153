#!/usr/bin/env python3
"""The text of a PostScript file as Wine's PostScript driver writes it: the
characters of each page in the order they are drawn, one page a line. The
driver draws every character with `/NAME glyphshow`; NAME is the Adobe glyph
name, mapped back here. A name not in the table prints as <NAME>.

    ps_text.py FILE.ps
"""
import re
import sys
import unicodedata

NAMES = {
    "space": " ", "exclam": "!", "quotedbl": '"', "numbersign": "#", "dollar": "$", "percent": "%",
    "ampersand": "&", "quotesingle": "'", "quoteright": "'", "parenleft": "(", "parenright": ")",
    "asterisk": "*", "plus": "+", "comma": ",", "hyphen": "-", "minus": "-", "period": ".", "slash": "/",
    "colon": ":", "semicolon": ";", "less": "<", "equal": "=", "greater": ">", "question": "?", "at": "@",
    "bracketleft": "[", "backslash": "\\", "bracketright": "]", "asciicircum": "^", "underscore": "_",
    "grave": "`", "quoteleft": "`", "braceleft": "{", "bar": "|", "braceright": "}", "asciitilde": "~",
    "guillemotleft": "«", "guillemotright": "»", "endash": "–", "emdash": "—", "quotedblleft": "“",
    "quotedblright": "”", "quotedblbase": "„", "ellipsis": "…", "bullet": "•", "degree": "°",
    "afii61352": "№", "section": "§", "copyright": "©", "registered": "®", "trademark": "™",
    "plusminus": "±", "uni00A0": "\u00a0",
    # A font may draw the hyphen with the one glyph it has for it and the
    # soft hyphen, named for the latter.
    "uni00AD": "-", "sfthyphen": "-",
}
DIGITS = ["zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"]
NAMES.update({d: str(i) for i, d in enumerate(DIGITS)})
NAMES.update({c: c for c in "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"})
# Cyrillic: afii10017..10022 А..Е, 10023 Ё, 10024..10049 Ж..Я; lower case 48 on.
for case, base in ((0, 0x410), (48, 0x430)):
    for i in range(6):
        NAMES["afii%d" % (10017 + case + i)] = chr(base + i)
    NAMES["afii%d" % (10023 + case)] = chr(base - 0x0F if case == 0 else 0x451)
    for i in range(26):
        NAMES["afii%d" % (10024 + case + i)] = chr(base + 6 + i)


def char(name):
    if name in NAMES:
        return NAMES[name]
    if re.fullmatch(r"uni[0-9A-F]{4}", name):
        # A glyph named after a character that stands for another one (the
        # Greek question mark for the semicolon) is that one.
        return unicodedata.normalize("NFC", chr(int(name[3:], 16)))
    return "<%s>" % name


def pages(ps):
    out = []
    for page in re.split(r"^%%Page: .*$", ps, flags=re.M)[1:]:
        out.append("".join(char(n) for n in re.findall(r"/(\S+) glyphshow", page)))
    return out


if __name__ == "__main__":
    with open(sys.argv[1], encoding="latin-1") as f:
        for p in pages(f.read()):
            print(p)
