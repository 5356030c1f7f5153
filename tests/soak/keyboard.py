"""The keys the soak presses: keysyms for typed Cyrillic text, and the keys
of the view and the window it picks from."""

CYRILLIC = ["a", "be", "ve", "ghe", "de", "ie", "zhe", "ze", "i", "shorti", "ka", "el", "em", "en", "o", "pe",
            "er", "es", "te", "u", "ef", "ha", "tse", "che", "sha", "shcha", "hardsign", "yeru", "softsign", "e",
            "yu", "ya"]
KEYSYM_OF = {chr(0x430 + i): "Cyrillic_" + n for i, n in enumerate(CYRILLIC)}
KEYSYM_OF.update({chr(0x410 + i): "Cyrillic_" + n.upper() for i, n in enumerate(CYRILLIC)})
KEYSYM_OF.update({"ё": "Cyrillic_io", "Ё": "Cyrillic_IO", " ": "space"})
KEYSYM_PAIRS = [("Cyrillic_" + n, "Cyrillic_" + n.upper()) for n in CYRILLIC + ["io"]]

NAV_KEYS = ["Left", "Right", "Up", "Down", "Prior", "Next", "Home", "End"]
MODS = ["", "", "shift+", "ctrl+", "ctrl+shift+"]
OTHER_KEYS = ["ctrl+a", "ctrl+c", "ctrl+Insert", "Tab", "shift+Tab", "space", "Return", "Escape", "F3",
              "shift+F3", "ctrl+f", "ctrl+Next", "ctrl+Prior", "BackSpace", "Delete", "ctrl+v", "ctrl+x",
              "ctrl+z", "a", "Cyrillic_ya", "F1", "alt+c", "alt+f", "alt+n", "alt+y", "Insert"]
# Keys that may change the chapter or the page (the window's own shortcuts).
CHAPTER_KEYS = {"ctrl+Next", "ctrl+Prior"}
