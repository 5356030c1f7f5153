// Every key the program binds, in one table: which key with which modifiers
// runs which command, and the shortcut label the context menu shows beside a
// command. A front-end only translates its own key codes and mouse buttons
// into the table's terms (Key, Modifiers) and runs what the table gives;
// adding a key is one row in keymap.cpp.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace behaviour {

// What a key, a mouse button or a menu item asks for.
enum class Command {
    Copy,                  // the selection to the clipboard
    SelectAll,             // the whole text selected
    Find,                  // what the Search button does: the find dialog
    FindNext,              // the next occurrence of the find dialog's term
    SearchAll,             // the search over every chapter: its window opened
    SearchAllNextRow,      // the place after the one gone to last in its list
    SearchAllPreviousRow,  // the place before it
    NextChapter,           // the chapter after the one shown, in page order
    PreviousChapter,       // the one before it
    Enlarge,               // the text one size step larger
    Reduce,                // one step smaller
    NormalSize,            // back to 100 %
    Monospace,             // chapters in the monospace font, or no longer
    Print,                 // the print dialog for what the view shows
    // Getting around (history.h, sections.h, commandindex.h).
    Back,             // the place left last
    Forward,          // the place gone back from last
    Sections,         // the menu of the chapter's headings
    NextHeading,      // the heading after the caret
    PreviousHeading,  // the heading before it
    CommandIndex,     // the window "Указатель команд" opened
};

// A key as the table names it, whatever the toolkit calls it: letters and
// digits by their own (upper-case ASCII) code, other keys and the mouse's
// side buttons by name. The number keys of the keypad are the same keys as
// the main ones; Plus and Minus include the keypad's.
enum class Key : std::uint16_t {
    // 'A'..'Z' and '0'..'9' stand for themselves: letter('F'), digit(0).
    F1 = 0x100,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    PageUp,
    PageDown,
    Home,
    End,
    Left,
    Right,
    Up,
    Down,
    Plus,          // "+": Shift with "=" on most layouts, and the keypad's
    Minus,         // "-", and the keypad's
    Equal,         // "=" without Shift
    MouseBack,     // the mouse's side button "back" (the first extra button)
    MouseForward,  // its "forward" button
};
constexpr Key letter(char c) { return static_cast<Key>(c); }
constexpr Key digit(int d) { return static_cast<Key>('0' + d); }

enum Modifiers : unsigned {
    NoModifier = 0,
    Ctrl = 1,
    Shift = 2,
    Alt = 4,
};
constexpr Modifiers operator|(Modifiers a, Modifiers b) { return Modifiers(unsigned(a) | unsigned(b)); }

// Who takes a key: the window, through the front-end's shortcuts, or the
// text view, which handles the key itself as a text control does (the row
// is there for the menu's label and so that no other binding takes the key).
enum class Taker { Window, TextView };

struct KeyBinding {
    Key key;
    Modifiers modifiers;
    Command command;
    Taker taker = Taker::Window;
};

// The table, in order; the first row of a command gives its label.
std::span<const KeyBinding> keyMap();

// The command a key with its modifiers runs, if any.
std::optional<Command> commandForKey(Key key, Modifiers modifiers);

// "Ctrl+Shift+F", "F3", "Ctrl+Plus": a key as the menu writes it.
std::u16string keyLabel(Key key, Modifiers modifiers);
// The label of a command's first binding; empty when no key runs it.
std::u16string shortcutLabel(Command command);

}  // namespace behaviour
