/*
 * Tests the key map from three sides: the bindings themselves, the lookup from a pressed key to a
 * command, and the labels shown to people. The tables pin chosen combinations, including ones that
 * must find nothing. Two loops over keyMap() cover the bindings as they stand, so a binding added
 * later is checked for clashes and for a label without a change here.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "keymap.h"

namespace {

std::string label(behaviour::Key key, behaviour::Modifiers modifiers) {
    const std::u16string wide = behaviour::keyLabel(key, modifiers);
    return std::string(wide.begin(), wide.end());  // ASCII only
}

using behaviour::Command;
using behaviour::Key;
using behaviour::keyMap;
using namespace behaviour;  // the modifiers

TEST(KeyMap, NoTwoBindingsShareAKeyWithItsModifiers) {
    // insert reports false in second when the pair is already there. Key and modifiers count
    // together, so F3 alone and F3 with Shift would be two different entries.
    std::set<std::pair<Key, unsigned>> seen;
    for (const KeyBinding& b : keyMap())
        EXPECT_TRUE(seen.insert({b.key, b.modifiers}).second) << "bound twice: " << label(b.key, b.modifiers);
}

TEST(KeyMap, KeysFindTheirCommandsWithExactlyTheirModifiers) {
    const struct {
        Key key;
        Modifiers modifiers;
        // nullopt means the combination runs nothing. Ctrl+F gives Find, but F alone and
        // Ctrl+Alt+F give no command: a missing modifier or an extra one is not overlooked. That
        // is why Enlarge has a case with Ctrl+Shift+Plus besides Ctrl+Plus.
        std::optional<Command> command;
    } cases[] = {
        {letter('F'), Ctrl, Command::Find},
        {letter('F'), Ctrl | Shift, Command::SearchAll},
        {letter('F'), NoModifier, std::nullopt},
        {letter('F'), Ctrl | Alt, std::nullopt},
        {Key::F3, NoModifier, Command::FindNext},
        {Key::F3, Shift, std::nullopt},
        {Key::F4, NoModifier, Command::SearchAllNextRow},
        {Key::F4, Shift, Command::SearchAllPreviousRow},
        {Key::PageDown, Ctrl, Command::NextChapter},
        {Key::PageUp, Ctrl, Command::PreviousChapter},
        {Key::PageDown, NoModifier, std::nullopt},  // the text view scrolls
        {Key::Plus, Ctrl, Command::Enlarge},
        {Key::Plus, Ctrl | Shift, Command::Enlarge},
        {Key::Equal, Ctrl, Command::Enlarge},
        {Key::Minus, Ctrl, Command::Reduce},
        {digit(0), Ctrl, Command::NormalSize},
        {letter('M'), Ctrl, Command::Monospace},
        {letter('M'), Ctrl | Shift, std::nullopt},
        {letter('C'), Ctrl, Command::Copy},
        {letter('P'), Ctrl, Command::Print},
        {letter('P'), Ctrl | Shift, std::nullopt},
        {Key::MouseBack, NoModifier, Command::Back},
        {Key::MouseForward, NoModifier, Command::Forward},
        {Key::MouseBack, Shift, std::nullopt},
        {Key::Left, Alt, Command::Back},
        {Key::Right, Alt, Command::Forward},
        {Key::Left, NoModifier, std::nullopt},  // the caret moves
        {Key::Left, Ctrl | Alt, std::nullopt},
        {letter('T'), Ctrl, Command::Sections},
        {Key::Down, Alt, Command::NextHeading},
        {Key::Up, Alt, Command::PreviousHeading},
        {Key::Down, Ctrl, std::nullopt},
        {letter('I'), Ctrl, Command::CommandIndex},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(label(c.key, c.modifiers));
        EXPECT_EQ(commandForKey(c.key, c.modifiers), c.command);
    }
}

// Modifiers are combined with |, so the order they are written in is lost and keyLabel has to
// supply its own: Ctrl, then Alt, then Shift. Shift | Ctrl with F therefore reads Ctrl+Shift+F.
TEST(KeyMap, LabelsNameModifiersInOneOrderAndKeysByName) {
    const struct {
        Key key;
        Modifiers modifiers;
        std::u16string_view label;
    } cases[] = {
        {Key::F3, NoModifier, u"F3"},
        {Key::F12, NoModifier, u"F12"},
        {letter('F'), Shift | Ctrl, u"Ctrl+Shift+F"},
        {Key::Left, Alt, u"Alt+Left"},
        {Key::Down, Alt | Shift | Ctrl, u"Ctrl+Alt+Shift+Down"},
        {Key::Plus, Ctrl, u"Ctrl+Plus"},
        {Key::Equal, Ctrl, u"Ctrl+="},
        {digit(0), Ctrl, u"Ctrl+0"},
        {Key::MouseForward, NoModifier, u"MouseForward"},
    };
    for (const auto& c : cases) EXPECT_EQ(keyLabel(c.key, c.modifiers), c.label);
}

// The label the menu shows is the command's first row, so the row written
// first for a command with several keys is the one people read.
TEST(KeyMap, ShortcutLabelsComeFromEachCommandsFirstRow) {
    // Enlarge also answers Ctrl+Shift+Plus and Ctrl+=; moving one of those rows above Ctrl+Plus in
    // the map would change the label and fail here.
    EXPECT_EQ(shortcutLabel(Command::Enlarge), u"Ctrl+Plus");
    EXPECT_EQ(shortcutLabel(Command::Reduce), u"Ctrl+Minus");
    EXPECT_EQ(shortcutLabel(Command::SearchAll), u"Ctrl+Shift+F");
    EXPECT_EQ(shortcutLabel(Command::SelectAll), u"Ctrl+A");
    for (const KeyBinding& b : keyMap()) EXPECT_FALSE(shortcutLabel(b.command).empty());
}

}  // namespace
