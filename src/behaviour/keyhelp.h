// The list of keys a reader is given (the Windows read-me's "Клавиши"):
// every command of the key map with every key that runs it, in the map's
// order, then the keys the system's controls handle themselves (the text
// view, the Search button, the find dialog, the window of the search over
// every chapter), which the map leaves to them. A key added to the map
// appears here by itself; a command without words here does not compile.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "keymap.h"

namespace behaviour {

struct KeyHelpRow {
    std::u16string keys;       // "Ctrl+Plus, Ctrl+Shift+Plus, Ctrl+="
    std::u16string_view what;  // "крупнее текст"
};

// What a command does, in a few Russian words.
std::u16string_view commandHelp(Command command);

// The rows, the key map's first.
std::vector<KeyHelpRow> keyHelpRows();

// The rows as plain text: each row's keys, then its words from column
// `column` (one space at least), lines ending in CR LF.
std::u16string keyHelpText(std::size_t column = 36);

}  // namespace behaviour
