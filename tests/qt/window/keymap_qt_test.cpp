// The key map as Qt's shortcuts: two shortcuts of one window on the same
// key combination are ambiguous, and Qt then runs neither.
#include <gtest/gtest.h>

#include <QKeySequence>

#include <set>

#include "behaviour/keymap.h"
#include "qt/window/keys.h"

namespace {

TEST(KeyMapOnQt, EveryWindowRowBecomesShortcutsNoOtherRowShares) {
    std::set<int> seen;
    for (const behaviour::KeyBinding& b : behaviour::keyMap()) {
        if (b.taker != behaviour::Taker::Window) continue;
        const QList<QKeyCombination> keys = qtkeys::combinations(b.key, b.modifiers);
        // The mouse's side buttons are no shortcuts: the window looks them up as they are pressed.
        if (b.key == behaviour::Key::MouseBack || b.key == behaviour::Key::MouseForward) {
            EXPECT_TRUE(keys.isEmpty());
            continue;
        }
        EXPECT_FALSE(keys.isEmpty()) << "a row Qt cannot bind";
        for (QKeyCombination k : keys)
            EXPECT_TRUE(seen.insert(k.toCombined()).second)
                << QKeySequence(k).toString().toStdString() << " bound by two rows";
    }
}

TEST(KeyMapOnQt, KeysAndButtonsTranslateToQtsNames) {
    using behaviour::Key;
    EXPECT_EQ(qtkeys::combinations(behaviour::letter('F'), behaviour::Ctrl | behaviour::Shift),
              QList{QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_F)});
    EXPECT_EQ(qtkeys::combinations(Key::Left, behaviour::Alt), QList{QKeyCombination(Qt::AltModifier, Qt::Key_Left)});
    EXPECT_EQ(qtkeys::combinations(Key::F12, behaviour::NoModifier), QList{QKeyCombination(Qt::Key_F12)});
    EXPECT_EQ(qtkeys::combinations(behaviour::digit(0), behaviour::Ctrl),
              QList{QKeyCombination(Qt::ControlModifier, Qt::Key_0)});
    // The keypad's minus is Minus too.
    EXPECT_EQ(qtkeys::combinations(Key::Minus, behaviour::Ctrl),
              (QList{QKeyCombination(Qt::ControlModifier, Qt::Key_Minus),
                     QKeyCombination(Qt::ControlModifier | Qt::KeypadModifier, Qt::Key_Minus)}));
    EXPECT_TRUE(qtkeys::combinations(Key::MouseBack, behaviour::NoModifier).isEmpty());
    EXPECT_EQ(qtkeys::mouseButton(Qt::BackButton), Key::MouseBack);
    EXPECT_EQ(qtkeys::mouseButton(Qt::ForwardButton), Key::MouseForward);
    EXPECT_EQ(qtkeys::mouseButton(Qt::LeftButton), std::nullopt);
}

}  // namespace
