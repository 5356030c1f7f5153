/*
 * Carries the behaviour's key table over to Qt. Keyboard rows taken by the window become a
 * QShortcut for each matching Qt combination, while the mouse's side buttons, which a key sequence
 * cannot express, are caught by an application-wide event filter and looked up at each press. Both
 * ways end in the same run callback with the command found.
 */
#include "qt/window/keys.h"

#include <QApplication>
#include <QKeySequence>
#include <QMouseEvent>
#include <QShortcut>
#include <QWidget>

namespace qtkeys {

namespace {

using behaviour::Key;

Qt::KeyboardModifiers qtModifiers(behaviour::Modifiers modifiers) {
    Qt::KeyboardModifiers result;
    if (modifiers & behaviour::Ctrl) result |= Qt::ControlModifier;
    if (modifiers & behaviour::Shift) result |= Qt::ShiftModifier;
    if (modifiers & behaviour::Alt) result |= Qt::AltModifier;
    return result;
}

// Other Qt flags, Meta or Keypad for example, are dropped, so a press with them is looked up as if
// they were not held.
behaviour::Modifiers tableModifiers(Qt::KeyboardModifiers modifiers) {
    behaviour::Modifiers result = behaviour::NoModifier;
    if (modifiers & Qt::ControlModifier) result = result | behaviour::Ctrl;
    if (modifiers & Qt::ShiftModifier) result = result | behaviour::Shift;
    if (modifiers & Qt::AltModifier) result = result | behaviour::Alt;
    return result;
}

// The mouse's side buttons pressed over the window, looked up in the table;
// a button no row names goes on as before.
class SideButtons final : public QObject {
public:
    SideButtons(QWidget& window, std::function<void(behaviour::Command)> run)
        : QObject(&window), window_(window), run_(std::move(run)) {
        // A press goes to the child widget under the pointer, so a filter on the window alone
        // would miss it.
        qApp->installEventFilter(this);
    }

private:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The type test also makes the cast below valid: an application filter sees events of
        // objects that are not widgets.
        if (event->type() != QEvent::MouseButtonPress || !watched->isWidgetType()) return false;
        // A dialog is its own window() even when this window owns it, so presses over it pass
        // through.
        if (static_cast<QWidget*>(watched)->window() != &window_) return false;
        const auto* press = static_cast<QMouseEvent*>(event);
        const std::optional<Key> key = mouseButton(press->button());
        if (!key) return false;
        const auto command = behaviour::commandForKey(*key, tableModifiers(press->modifiers()));
        if (!command) return false;
        run_(*command);
        return true;
    }

    QWidget& window_;
    std::function<void(behaviour::Command)> run_;
};

}  // namespace

QList<QKeyCombination> combinations(Key key, behaviour::Modifiers modifiers) {
    const Qt::KeyboardModifiers mods = qtModifiers(modifiers);
    const auto code = static_cast<int>(key);
    const auto one = [&](int qtKey) { return QList{QKeyCombination(mods, Qt::Key(qtKey))}; };
    // Letters and digits are reached by distance: for 'C', 67 - 65 = 2, and Qt::Key_A + 2 is
    // Qt::Key_C.
    if (code >= 'A' && code <= 'Z') return one(Qt::Key_A + (code - 'A'));
    if (code >= '0' && code <= '9') return one(Qt::Key_0 + (code - '0'));
    if (key >= Key::F1 && key <= Key::F12) return one(Qt::Key_F1 + (code - static_cast<int>(Key::F1)));
    switch (key) {
    case Key::PageUp: return one(Qt::Key_PageUp);
    case Key::PageDown: return one(Qt::Key_PageDown);
    case Key::Home: return one(Qt::Key_Home);
    case Key::End: return one(Qt::Key_End);
    case Key::Left: return one(Qt::Key_Left);
    case Key::Right: return one(Qt::Key_Right);
    case Key::Up: return one(Qt::Key_Up);
    case Key::Down: return one(Qt::Key_Down);
    case Key::Equal: return one(Qt::Key_Equal);
    case Key::Plus:
        // Qt marks keypad keys with a modifier of their own, so the keypad's plus needs a second
        // combination.
        return {QKeyCombination(mods, Qt::Key_Plus), QKeyCombination(mods | Qt::KeypadModifier, Qt::Key_Plus)};
    case Key::Minus:
        return {QKeyCombination(mods, Qt::Key_Minus), QKeyCombination(mods | Qt::KeypadModifier, Qt::Key_Minus)};
    // The mouse buttons end here too; with an empty list bindKeyMap() makes no shortcut, and
    // SideButtons serves them.
    default: return {};
    }
}

std::optional<Key> mouseButton(Qt::MouseButton button) {
    switch (button) {
    case Qt::BackButton: return Key::MouseBack;
    case Qt::ForwardButton: return Key::MouseForward;
    default: return std::nullopt;
    }
}

void bindKeyMap(QWidget& window, std::function<void(behaviour::Command)> run) {
    for (const behaviour::KeyBinding& b : behaviour::keyMap()) {
        if (b.taker != behaviour::Taker::Window) continue;
        for (QKeyCombination keys : combinations(b.key, b.modifiers)) {
            const behaviour::Command command = b.command;
            QObject::connect(new QShortcut(QKeySequence(keys), &window), &QShortcut::activated, &window,
                             [run, command] { run(command); });
        }
    }
    // Moved only after the loop, as each shortcut's lambda copies run. The window, as parent, owns
    // the new object and deletes it.
    new SideButtons(window, std::move(run));
}

}  // namespace qtkeys
