#!/usr/bin/python3
"""A chapter file as the reader's view shows it, and a screen reader or the
clipboard reads it: the bytes up to the first zero byte, Windows-1251 decoded
(0x98, which has no letter there, is U+0098, as in the program), and every
line break (CR LF, a lone CR, a lone LF) one "\\n".

    chapter_text.py FILE     prints it (for the shell tests)
"""
import re
import sys


def as_shown(raw):
    """The text of a chapter file's bytes as the view shows it."""
    raw = raw.split(b"\0", 1)[0]
    text = raw.decode("cp1251", errors="surrogateescape").replace("\udc98", "\x98")
    return re.sub(r"\r\n|\r|\n", "\n", text)


def read(path):
    """The text of the chapter file at `path` as the view shows it."""
    with open(path, "rb") as f:
        return as_shown(f.read())


if __name__ == "__main__":
    sys.stdout.reconfigure(encoding="utf-8")
    sys.stdout.write(read(sys.argv[1]))
