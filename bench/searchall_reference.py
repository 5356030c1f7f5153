#!/usr/bin/python3
"""The plain reference for the search over every chapter: how many times a
term stands in the 25 chapters under a folder, counted the simplest way.

    searchall_reference.py FOLDER TERM [--match-case]

Each chapter file (named by the chapter table, letter case in names ignored)
is read whole, cut at its first zero byte, every line break made CR LF,
decoded from Windows-1251 and, unless --match-case, lower-cased with the term;
str.count() then counts the occurrences, which do not overlap. A missing file
counts nothing. Prints the total.
"""
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))


def chapter_files():
    table = open(os.path.join(HERE, "..", "src", "reader", "chaptertable.h"), encoding="utf-8").read()
    return re.findall(r'\{"Label\d+", \d, \d+, \d+, "[^"]*", "([^"]*)"\}', table)


def on_disk(folder, path):
    found = folder
    for part in path.split("/"):
        names = {name.lower(): name for name in os.listdir(found)} if os.path.isdir(found) else {}
        if part.lower() not in names:
            return None
        found = os.path.join(found, names[part.lower()])
    return found


def main(argv):
    if len(argv) not in (3, 4):
        print(__doc__, file=sys.stderr)
        return 2
    folder, term, match_case = argv[1], argv[2], argv[3:] == ["--match-case"]
    files = chapter_files()
    if len(files) != 25:
        print(f"read {len(files)} chapters from the chapter table", file=sys.stderr)
        return 1
    total = 0
    for path in files:
        found = on_disk(folder, path)
        if found is None or not os.path.isfile(found):
            continue
        raw = open(found, "rb").read().split(b"\0")[0]
        text = re.sub(rb"\r\n|\r|\n", b"\r\n", raw).decode("cp1251", errors="replace")
        total += text.count(term) if match_case else text.lower().count(term.lower())
    print(total)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
