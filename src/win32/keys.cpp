/*
 * Builds the accelerator table from the rows of keyMap() that the window takes, and puts side
 * buttons and held modifiers in the table's own terms. For each row virtualKeys() gives the codes
 * and acceleratorFlags() the modifiers; a key with two codes becomes two entries sending the same
 * command.
 */
#include "win32/keys.h"

#include <vector>

namespace win {

namespace {

using behaviour::Key;

struct VirtualKey {
    WORD code;
    BYTE extraFlags;  // FSHIFT where the key is Shift with another
};

// The virtual keys that give a key of the table: "+" is Shift with the
// "=+" key, or the keypad's; "-" either minus key.
std::vector<VirtualKey> virtualKeys(Key key) {
    const auto code = static_cast<int>(key);
    // Letters and digits have virtual-key codes equal to their ASCII capitals and digits, so the
    // value passes through.
    if ((code >= 'A' && code <= 'Z') || (code >= '0' && code <= '9')) return {{static_cast<WORD>(code), 0}};
    // Relies on both numberings running consecutively: F5 gives VK_F1 + 4.
    if (key >= Key::F1 && key <= Key::F12) return {{static_cast<WORD>(VK_F1 + code - static_cast<int>(Key::F1)), 0}};
    switch (key) {
    case Key::PageUp: return {{VK_PRIOR, 0}};
    case Key::PageDown: return {{VK_NEXT, 0}};
    case Key::Home: return {{VK_HOME, 0}};
    case Key::End: return {{VK_END, 0}};
    case Key::Left: return {{VK_LEFT, 0}};
    case Key::Right: return {{VK_RIGHT, 0}};
    case Key::Up: return {{VK_UP, 0}};
    case Key::Down: return {{VK_DOWN, 0}};
    case Key::Equal: return {{VK_OEM_PLUS, 0}};
    case Key::Plus: return {{VK_OEM_PLUS, FSHIFT}, {VK_ADD, 0}};
    case Key::Minus: return {{VK_OEM_MINUS, 0}, {VK_SUBTRACT, 0}};
    // An empty list adds no entry for the row.
    default: return {};  // the mouse's buttons
    }
}

BYTE acceleratorFlags(behaviour::Modifiers modifiers) {
    // Without FVIRTKEY the system would take the entry's code for a character.
    BYTE flags = FVIRTKEY;
    if (modifiers & behaviour::Ctrl) flags |= FCONTROL;
    if (modifiers & behaviour::Shift) flags |= FSHIFT;
    if (modifiers & behaviour::Alt) flags |= FALT;
    return flags;
}

}  // namespace

HACCEL createKeyMapAccelerators(int firstId) {
    std::vector<ACCEL> keys;
    for (const behaviour::KeyBinding& b : behaviour::keyMap()) {
        if (b.taker != behaviour::Taker::Window) continue;
        const WORD id = static_cast<WORD>(firstId + static_cast<int>(b.command));
        // Ctrl with Plus yields two entries: Ctrl+Shift+VK_OEM_PLUS and Ctrl+VK_ADD.
        for (const VirtualKey& v : virtualKeys(b.key))
            keys.push_back({static_cast<BYTE>(acceleratorFlags(b.modifiers) | v.extraFlags), v.code, id});
    }
    return CreateAcceleratorTableW(keys.data(), static_cast<int>(keys.size()));
}

std::optional<behaviour::Key> mouseButton(WORD xbutton) {
    switch (xbutton) {
    case XBUTTON1: return Key::MouseBack;
    case XBUTTON2: return Key::MouseForward;
    default: return std::nullopt;
    }
}

behaviour::Modifiers heldModifiers() {
    behaviour::Modifiers held = behaviour::NoModifier;
    // Negative means down, as of the last message this thread took from its queue.
    if (GetKeyState(VK_CONTROL) < 0) held = held | behaviour::Ctrl;
    if (GetKeyState(VK_SHIFT) < 0) held = held | behaviour::Shift;
    if (GetKeyState(VK_MENU) < 0) held = held | behaviour::Alt;
    return held;
}

}  // namespace win
