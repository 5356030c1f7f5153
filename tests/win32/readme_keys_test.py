#!/usr/bin/python3
"""The Windows read-me lists every key the README's key tables list.

    readme_keys_test.py README.md READ-ME.TXT

Each key named in the first column of the tables under the README's "Keys"
("Ctrl+F", "Shift+Tab", "Alt+Ч", "PageDown", ...) must stand in the
read-me, which is written from the key map when the program is built; the
read-me is UTF-8 with a byte-order mark and CR LF line breaks.
"""
import re
import sys

KEY = re.compile(r"(?<![\w+])((?:(?:Ctrl|Shift|Alt)\+)*"
                 r"(?:F\d{1,2}|PageDown|PageUp|Tab|Enter|Space|Escape|Home|End|Left|Right|Up|Down|Insert|"
                 r"Plus|Minus|Menu|=|[A-Z0-9]\b|[А-Я]\b))")


def readme_keys(readme):
    section = readme.split("\n## Keys", 1)[1].split("\n## ", 1)[0]
    keys = []
    for line in section.splitlines():
        if not line.startswith("| ") or line.startswith("| Key |"):
            continue
        first = line.split("|")[1]
        first = first.replace("the Menu key", "Menu").replace("arrows", "Left, Right, Up, Down")
        keys += KEY.findall(first)
    return keys


def main():
    with open(sys.argv[1], encoding="utf-8") as f:
        readme = f.read()
    with open(sys.argv[2], "rb") as f:
        raw = f.read()
    failed = []
    if not raw.startswith(b"\xef\xbb\xbf"):
        failed.append("the read-me has no UTF-8 byte-order mark")
    text = raw.decode("utf-8-sig")
    if re.search(r"(?<!\r)\n", text):
        failed.append("the read-me has a line break other than CR LF")
    keys = readme_keys(readme)
    if len(keys) < 20:
        failed.append(f"only {len(keys)} keys read from the README's tables: {keys}")
    for key in keys:
        if not re.search(r"(?<![\w+])" + re.escape(key) + r"(?![\w+])", text):
            failed.append(f"the README lists {key}, the read-me does not")
    for f in failed:
        print("FAIL:", f)
    if failed:
        return 1
    print(f"every one of the README's {len(set(keys))} keys is in the read-me")
    return 0


if __name__ == "__main__":
    sys.exit(main())
