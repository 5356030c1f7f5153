#include "keymap.h"

#include <iterator>
#include <string_view>

namespace behaviour {

namespace {

// Adding a key is one row here. Both front-ends bind every Taker::Window row
// (Qt as window shortcuts, Windows as its accelerator table) and turn the
// mouse's side buttons into MouseBack / MouseForward before looking them up.
constexpr KeyBinding kKeyMap[] = {
    // The text view's own keys.
    {letter('C'), Ctrl, Command::Copy, Taker::TextView},
    {letter('A'), Ctrl, Command::SelectAll, Taker::TextView},
    // Chapters in page order, the find dialog and Find Next.
    {Key::PageDown, Ctrl, Command::NextChapter},
    {Key::PageUp, Ctrl, Command::PreviousChapter},
    {letter('F'), Ctrl, Command::Find},
    {Key::F3, NoModifier, Command::FindNext},
    // The search over every chapter and the places in its list.
    {letter('F'), Ctrl | Shift, Command::SearchAll},
    {Key::F4, NoModifier, Command::SearchAllNextRow},
    {Key::F4, Shift, Command::SearchAllPreviousRow},
    // The text size: Ctrl+Plus is Ctrl+Shift+= on most layouts, and Ctrl+=
    // does the same.
    {Key::Plus, Ctrl, Command::Enlarge},
    {Key::Plus, Ctrl | Shift, Command::Enlarge},
    {Key::Equal, Ctrl, Command::Enlarge},
    {Key::Minus, Ctrl, Command::Reduce},
    {digit(0), Ctrl, Command::NormalSize},
    // The monospace font, for the columns of the code examples.
    {letter('M'), Ctrl, Command::Monospace},
    // Printing: the system's print dialog.
    {letter('P'), Ctrl, Command::Print},
    // Getting around: back and forward (also the mouse's side buttons), the
    // chapter's sections, the index of the commands.
    {Key::Left, Alt, Command::Back},
    {Key::Right, Alt, Command::Forward},
    {Key::MouseBack, NoModifier, Command::Back},
    {Key::MouseForward, NoModifier, Command::Forward},
    {letter('T'), Ctrl, Command::Sections},
    {Key::Down, Alt, Command::NextHeading},
    {Key::Up, Alt, Command::PreviousHeading},
    {letter('I'), Ctrl, Command::CommandIndex},
};

constexpr std::u16string_view kNamedKeys[] = {
    u"F1",  u"F2",   u"F3",   u"F4",     u"F5",       u"F6",        u"F7",           u"F8",   u"F9",
    u"F10", u"F11",  u"F12",  u"PageUp", u"PageDown", u"Home",      u"End",          u"Left", u"Right",
    u"Up",  u"Down", u"Plus", u"Minus",  u"=",        u"MouseBack", u"MouseForward",
};
static_assert(std::size(kNamedKeys) ==
              static_cast<std::size_t>(Key::MouseForward) - static_cast<std::size_t>(Key::F1) + 1);

}  // namespace

std::span<const KeyBinding> keyMap() { return kKeyMap; }

std::optional<Command> commandForKey(Key key, Modifiers modifiers) {
    for (const KeyBinding& b : kKeyMap)
        if (b.key == key && b.modifiers == modifiers) return b.command;
    return std::nullopt;
}

std::u16string keyLabel(Key key, Modifiers modifiers) {
    std::u16string label;
    if (modifiers & Ctrl) label += u"Ctrl+";
    if (modifiers & Alt) label += u"Alt+";
    if (modifiers & Shift) label += u"Shift+";
    const auto code = static_cast<std::uint16_t>(key);
    if (code >= static_cast<std::uint16_t>(Key::F1))
        label += kNamedKeys[code - static_cast<std::uint16_t>(Key::F1)];
    else
        label += static_cast<char16_t>(code);
    return label;
}

std::u16string shortcutLabel(Command command) {
    for (const KeyBinding& b : kKeyMap)
        if (b.command == command) return keyLabel(b.key, b.modifiers);
    return {};
}

}  // namespace behaviour
