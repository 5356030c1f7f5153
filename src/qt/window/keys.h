// The key map on Qt: the table's keys as Qt's key combinations, bound as
// shortcuts of the window, and the mouse's side buttons over the window
// looked up in the same table.
#pragma once

#include <QKeyCombination>
#include <QList>

#include <functional>
#include <optional>

#include "behaviour/keymap.h"

class QWidget;

namespace qtkeys {

// The key combinations Qt reports for a key of the table (Plus and Minus
// also from the keypad); none for the mouse's buttons.
QList<QKeyCombination> combinations(behaviour::Key key, behaviour::Modifiers modifiers);

// The table's name for a mouse button, if it has one.
std::optional<behaviour::Key> mouseButton(Qt::MouseButton button);

// Binds every row the window takes, and the mouse's side buttons pressed
// anywhere in `window`, to `run`.
void bindKeyMap(QWidget& window, std::function<void(behaviour::Command)> run);

}  // namespace qtkeys
