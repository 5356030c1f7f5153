// The text view's context menu: what it holds, which items are greyed and
// what each one does; and what every command of the key map does, so that a
// key and a menu item run one thing. Right-click opens the menu at the
// pointer, Shift+F10 and the Menu key at the caret; a front-end only shows
// the items and reports the one chosen. A right-click moves neither the
// caret nor the search position.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "keymap.h"

namespace core {
class TextView;
}

namespace behaviour {

class Form;
class TextSize;

struct MenuItem {
    Command command;
    std::u16string_view caption;  // "&" marks the access key
    std::u16string keys;          // the shortcut shown beside it (the key map's)
    bool enabled;
    bool separatorBefore;
    bool checkable = false;  // a check item, shown ticked when `checked`
    bool checked = false;
};

class TextMenu {
public:
    // `copy` puts the view's selection on the clipboard (the front-end's).
    TextMenu(Form& form, core::TextView& memo, TextSize& size, std::function<void()> copy);
    TextMenu(const TextMenu&) = delete;
    TextMenu& operator=(const TextMenu&) = delete;

    // What the search over every chapter does: opening its window ("Найти во
    // всех главах…", greyed while there is none) and going to the next and
    // the previous place in its list.
    struct SearchAllActions {
        std::function<void()> open, nextRow, previousRow;
    };
    void setSearchAll(SearchAllActions actions) { searchAll_ = std::move(actions); }
    // What "Печать…" runs: the print dialog (greyed while there is none).
    void setPrint(std::function<void()> print) { print_ = std::move(print); }
    // What the front-end shows for getting around: the sections menu
    // ("Разделы главы…": at the caret when a key asked for it, else at the
    // view's top left) and the index window ("Указатель команд…", greyed
    // while there is none).
    struct NavigationActions {
        std::function<void(bool atCaret)> sections;
        std::function<void()> commandIndex;
    };
    void setNavigation(NavigationActions actions) { navigation_ = std::move(actions); }

    // The items as they stand now, in order.
    std::vector<MenuItem> items() const;
    // Runs a command, given by a key or (`fromMenu`) chosen in the menu; a
    // greyed one does nothing.
    void run(Command command, bool fromMenu = false);

private:
    bool enabled(Command command) const;

    Form& form_;
    core::TextView& memo_;
    TextSize& size_;
    std::function<void()> copy_;
    SearchAllActions searchAll_;
    std::function<void()> print_;
    NavigationActions navigation_;
};

}  // namespace behaviour
