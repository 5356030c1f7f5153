// The text view's context menu: what it holds, which items are greyed and
// what each one does. Right-click opens it at the pointer, Shift+F10 and the
// Menu key at the caret; a front-end only shows the items and reports the
// one chosen. A right-click moves neither the caret nor the search position.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

namespace core {
class TextView;
}

namespace behaviour {

class Form;
class TextSize;

enum class MenuCommand {
    Copy,            // Ctrl+C: the selection to the clipboard
    SelectAll,       // Ctrl+A
    Find,            // Ctrl+F: what the Search button does
    FindNext,        // F3
    FindInChapters,  // Ctrl+Shift+F: the search over every chapter
    Enlarge,         // Ctrl+Plus
    Reduce,          // Ctrl+Minus
    NormalSize,      // Ctrl+0
};

struct MenuItem {
    MenuCommand command;
    std::u16string_view caption;  // "&" marks the access key
    std::u16string_view keys;     // the shortcut shown beside it
    bool enabled;
    bool separatorBefore;
};

class TextMenu {
public:
    // `copy` puts the view's selection on the clipboard (the front-end's).
    TextMenu(Form& form, core::TextView& memo, TextSize& size, std::function<void()> copy);
    TextMenu(const TextMenu&) = delete;
    TextMenu& operator=(const TextMenu&) = delete;

    // What "Найти во всех главах…" runs; greyed while there is none.
    void setFindInChapters(std::function<void()> action) { findInChapters_ = std::move(action); }

    // The items as they stand now, in order.
    std::vector<MenuItem> items() const;
    // Runs a chosen item; a greyed one does nothing.
    void run(MenuCommand command);

private:
    bool enabled(MenuCommand command) const;

    Form& form_;
    core::TextView& memo_;
    TextSize& size_;
    std::function<void()> copy_;
    std::function<void()> findInChapters_;
};

}  // namespace behaviour
