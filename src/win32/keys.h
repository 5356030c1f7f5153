// The key map on Windows: the table's keys as virtual-key codes in an
// accelerator table, and the mouse's side buttons looked up in the same
// table.
#pragma once

#include <windows.h>

#include <optional>

#include "behaviour/keymap.h"

namespace win {

// An accelerator table of every row the window takes; each sends WM_COMMAND
// with `firstId` plus its command's number (the caller destroys the table).
HACCEL createKeyMapAccelerators(int firstId);

// The table's name for a side button (GET_XBUTTON_WPARAM's XBUTTON1 or
// XBUTTON2), if it has one.
std::optional<behaviour::Key> mouseButton(WORD xbutton);

// Ctrl, Shift and Alt as they are held now.
behaviour::Modifiers heldModifiers();

}  // namespace win
