#!/usr/bin/python3
"""Offsets the Windows end-to-end test of getting around expects, as the
view holds a chapter (every line break CR LF, two characters).

    navigation_expect.py headings FILE        each heading's start, one a line
    navigation_expect.py explaining DATA NAME the file of the chapter using the
                                              command NAME most (ties: the
                                              earlier in page order), then the
                                              offsets of NAME in it
"""
import os
import re
import sys

NAME = "[A-Za-z0-9_]"


def shown(path):
    data = open(path, "rb").read().split(b"\0")[0].decode("cp1251")
    return re.sub(r"\r\n|\r|\n", "\r\n", data)


def headings(text):
    lines = text.split("\r\n")
    starts, at = [], 0
    for line in lines:
        starts.append(at)
        at += len(line) + 2
    found, above_underlines = [], False
    for i in range(1, len(lines)):
        above = lines[i - 1]
        if not above_underlines and re.fullmatch(r"={3,}|-{3,}", lines[i]) and above.strip(" \t"):
            found.append(starts[i - 1] + len(above) - len(above.lstrip(" \t")))
            above_underlines = True
        else:
            above_underlines = False
    return found


def places(text, name):
    return [m.start() for m in re.finditer(rf"(?<![A-Za-z0-9_$%:.]){re.escape(name)}(?!{NAME}|\.{NAME})", text)]


def chapter_files(root):
    table = open(os.path.join(os.path.dirname(__file__), "..", "..", "src", "reader", "chaptertable.h"),
                 encoding="utf-8").read()
    files = []
    for path in re.findall(r'\{"Label\d+", \d, \d+, \d+, "[^"]*", "([^"]*)"\}', table):
        folder, name = path.split("/")
        found = {n.lower(): n for n in os.listdir(os.path.join(root, "Data"))}
        files.append(os.path.join(root, "Data", found[name.lower()]))
    return files


if sys.argv[1] == "headings":
    print("\n".join(str(h) for h in headings(shown(sys.argv[2]))))
elif sys.argv[1] == "explaining":
    files = chapter_files(sys.argv[2])
    counts = [len(places(shown(f), sys.argv[3])) for f in files]
    most = counts.index(max(counts))
    print(os.path.basename(files[most]), " ".join(str(p) for p in places(shown(files[most]), sys.argv[3])))
