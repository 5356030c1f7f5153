"""The chapter folder the soak reads from, and what the view must show for
each entry.

The folder holds the 25 chapter paths with test chapters of every shape the
reader meets: shipped chapters, line breaks CR LF / CR / LF mixed, a zero byte,
an empty file, every byte value, a long line without spaces, a chapter of tens
of megabytes, two entries with the same text, one missing file and a directory
where a file should be.
"""
import os
import re
import shutil
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from chapter_text import as_shown  # noqa: E402

# The entries as the window places them: (entry, page, left, top, caption, path).
ENTRIES = [
    ("Label1", 1, 5, 24, " Основы скриптинга в SA", "Data/mss32.dll"),
    ("Label4", 1, 8, 48, "Актёры (Actors)", "Data/ketgpop64.dll"),
    ("Label2", 1, 8, 72, "ПикАпы (PickUps)", "Data/ketgpop32.dll"),
    ("Label6", 1, 8, 96, "Транспорт (машины...)", "Data/Background.jpg"),
    ("Label7", 1, 8, 120, "Объекты (Objects)", "Data/UniGscl.dll"),
    ("Label5", 1, 8, 144, "Анимации для актёров", "Data/FreeSpace.dll"),
    ("Label3", 1, 8, 168, "Условия и переходы", "Data/mss64.dll"),
    ("Label8", 1, 8, 192, "Подусловия (проверки)", "Data/OverWrite.dll"),
    ("Label9", 1, 8, 216, "Particle эффекты", "Data/PopupMenu.dll"),
    ("Label10", 1, 8, 240, "Текст в игре и билдере", "Data/Treqglht128.dll"),
    ("Label11", 1, 8, 264, "Клавиши", "Data/ActPanel.dll"),
    ("Label12", 1, 8, 288, "Статистики игрока", "Data/comctl32.dll"),
    ("Label13", 1, 8, 312, "Маркеры и иконки", "Data/comcbr32.dll"),
    ("Label14", 1, 8, 336, "Математика", "Data/d3dim700.dll"),
    ("Label15", 1, 8, 360, "Циклы", "Data/d3d8thk.dll"),
    ("Label16", 1, 8, 384, "Дополнительные команды", "Data/d3dx9_26.dll"),
    ("Label17", 1, 5, 408, " Аудио и видео", "Data/MFC42RUS.DLL"),
    ("Label22", 1, 5, 432, " External скрипты", "Data/Base.dll"),
    ("Label23", 1, 5, 456, " Примочки игрока", "Data/Search.dll"),
    ("Label19", 1, 5, 480, " Зоны", "data/workgroup.dll"),
    ("Label24", 1, 5, 504, " Гаражи", "data/Form1.dll"),
    ("Label25", 2, 5, 24, " События актёров", "Data/ClickEvents.dll"),
    ("Label27", 2, 5, 48, " Интерьеры", "Data/NextSearch.dll"),
    ("Label28", 2, 5, 72, " Миссии", "Data/Unicode.dll"),
    ("Label18", 2, 5, 96, " Разное", "Data/rtcdll.dll"),
]
ABOUT_ENTRY = ("Label42", 2, 5, 152, " О справочнике")

BIG_BYTES = 24 * 1024 * 1024


def _mixed_breaks(text, pattern=(b"\r\n", b"\n", b"\r", b"\r\n", b"\n\r", b"\r\r\n")):
    """`text`'s CR LF line breaks replaced in turn by the breaks of `pattern`."""
    lines = text.split(b"\r\n")
    out = bytearray()
    for i, line in enumerate(lines):
        out += line
        if i + 1 < len(lines):
            out += pattern[i % len(pattern)]
    return bytes(out)


def _shipped(source_root, name):
    with open(os.path.join(source_root, "Data", name), "rb") as f:
        return f.read()


def _big(source_root):
    """Tens of megabytes: the shipped chapters over and over, line breaks of
    every kind, now and then a line of a thousand letters without a space."""
    names = sorted(os.listdir(os.path.join(source_root, "Data")))
    block = b"".join(_shipped(source_root, n) for n in names)
    block = _mixed_breaks(block) + b"\r\n" + b"\xc0\xe1\xe2" * 400 + b"\n"
    return (block * (BIG_BYTES // len(block) + 1))[:BIG_BYTES]


def make_folder(source_root, folder):
    """Writes the chapter folder into `folder` (made anew). Returns
    {path: bytes or None}; None for a path that cannot be read."""
    shutil.rmtree(os.path.join(folder, "Data"), ignore_errors=True)
    os.makedirs(os.path.join(folder, "Data"))
    loops = _shipped(source_root, "d3d8thk.dll")
    every_byte = bytes(b for b in range(1, 256)) * 3 + "\t\tтабуляция\tи\tконец".encode("cp1251")
    contents = {
        "Data/mss32.dll": _shipped(source_root, "mss32.dll"),
        "Data/ketgpop64.dll": _shipped(source_root, "ketgpop64.dll").replace(b"\r\n", b"\r"),
        "Data/ketgpop32.dll": _shipped(source_root, "ketgpop32.dll").replace(b"\r\n", b"\n"),
        "Data/Background.jpg": b"\n\r" + _mixed_breaks(_shipped(source_root, "Background.jpg")) + b"\r",
        "Data/UniGscl.dll": loops[:1500] + b"\0" + loops[1500:],
        "Data/FreeSpace.dll": b"",
        "Data/mss64.dll": every_byte,
        "Data/OverWrite.dll": b"\xcd\xe5\xf0\xe0\xe7\xf0\xfb\xe2\xed\xe0\xff" * 20000 + b"\r\n\xea\xee\xed\xe5\xf6",
        "Data/PopupMenu.dll": _mixed_breaks(loops * 170),  # about a megabyte
        "Data/Treqglht128.dll": _big(source_root),
        "Data/ActPanel.dll": _shipped(source_root, "mss32.dll"),  # the same text as Label1's
        "Data/comctl32.dll": b"\0" + loops,
        "Data/comcbr32.dll": b"\r\n\n\r\r\r\n\n\n\r",
        "Data/d3dim700.dll": _shipped(source_root, "d3dim700.dll"),
        "Data/d3d8thk.dll": loops,
        "Data/d3dx9_26.dll": _shipped(source_root, "d3dx9_26.dll"),
        "Data/MFC42RUS.DLL": _shipped(source_root, "MFC42RUS.DLL"),
        "Data/Base.dll": None,  # a directory
        "Data/Search.dll": _shipped(source_root, "Search.dll"),
        "data/workgroup.dll": _shipped(source_root, "workgroup.dll"),
        "data/Form1.dll": _shipped(source_root, "Form1.dll"),
        "Data/ClickEvents.dll": _shipped(source_root, "ClickEvents.dll"),
        "Data/NextSearch.dll": _mixed_breaks(_shipped(source_root, "NextSearch.dll"), (b"\r", b"\n")) + b"\0tail",
        "Data/Unicode.dll": None,  # missing
        "Data/rtcdll.dll": _shipped(source_root, "rtcdll.dll"),
    }
    for path, data in contents.items():
        # One folder, spelt "Data" on disk; the reader finds "data/..." in it.
        on_disk = os.path.join(folder, "Data", path.split("/", 1)[1])
        if data is not None:
            with open(on_disk, "wb") as f:
                f.write(data)
    os.mkdir(os.path.join(folder, "Data", "Base.dll"))
    return contents


class Chapter:
    def __init__(self, entry, page, left, top, caption, path, raw):
        self.entry, self.page, self.left, self.top, self.caption, self.path = entry, page, left, top, caption, path
        self.loads = raw is not None
        self.text = as_shown(raw) if raw is not None else None
        # Words worth searching for: some from the text, as a reader would pick them.
        self.words = sorted(set(re.findall(r"[А-Яа-яЁёA-Za-z]{3,12}", self.text[:20000]))) if self.text else []


def chapters(source_root, folder):
    contents = make_folder(source_root, folder)
    return [Chapter(*entry, contents[entry[5]]) for entry in ENTRIES]


def about_rows(source_root):
    """The about page's 23 texts as (leading spaces, words), from the program's source."""
    with open(os.path.join(source_root, "src", "about", "aboutrows.h"), encoding="utf-8") as f:
        source = f.read()
    rows = []
    for leading, words, _trailing in re.findall(r'\{(\d+),\s*u"((?:[^"\\]|\\.)*)",\s*(\d+)\}', source):
        words = re.sub(r"\\u([0-9A-Fa-f]{4})", lambda m: chr(int(m.group(1), 16)), words)
        rows.append((int(leading), words))
    if len(rows) != 23:
        raise ValueError(f"expected the 23 about texts, found {len(rows)}")
    return rows
