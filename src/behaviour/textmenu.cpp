#include "textmenu.h"

#include "form.h"
#include "textsize.h"
#include "textview.h"

namespace behaviour {

namespace {

struct Entry {
    Command command;
    std::u16string_view caption;
    bool separatorBefore;
};

// The access keys differ within the menu (checked by its test).
constexpr Entry kEntries[] = {
    {Command::Copy, u"&Копировать", false},
    {Command::SelectAll, u"В&ыделить всё", false},
    {Command::Find, u"&Найти…", true},
    {Command::FindNext, u"Найти &далее", false},
    {Command::SearchAll, u"Найти во &всех главах…", false},
    {Command::Enlarge, u"К&рупнее", true},
    {Command::Reduce, u"&Мельче", false},
    {Command::NormalSize, u"&Обычный размер", false},
    {Command::Print, u"&Печать…", true},
};

void call(const std::function<void()>& action) {
    if (action) action();
}

}  // namespace

TextMenu::TextMenu(Form& form, core::TextView& memo, TextSize& size, std::function<void()> copy)
    : form_(form), memo_(memo), size_(size), copy_(std::move(copy)) {}

bool TextMenu::enabled(Command command) const {
    switch (command) {
    case Command::Copy: return memo_.selLength() > 0;
    case Command::SearchAll: return static_cast<bool>(searchAll_.open);
    case Command::Enlarge: return size_.canEnlarge();
    case Command::Reduce: return size_.canReduce();
    case Command::NormalSize: return size_.canReset();
    case Command::Print: return static_cast<bool>(print_);
    case Command::SelectAll:
    case Command::Find:
    case Command::FindNext:
    case Command::SearchAllNextRow:
    case Command::SearchAllPreviousRow:
    case Command::NextChapter:
    case Command::PreviousChapter: return true;
    }
    return false;
}

std::vector<MenuItem> TextMenu::items() const {
    std::vector<MenuItem> items;
    for (const Entry& e : kEntries)
        items.push_back({e.command, e.caption, shortcutLabel(e.command), enabled(e.command), e.separatorBefore});
    return items;
}

void TextMenu::run(Command command) {
    if (!enabled(command)) return;
    switch (command) {
    case Command::Copy: call(copy_); break;
    case Command::SelectAll:
        memo_.setSelStart(0);
        memo_.setSelLength(memo_.length());
        break;
    case Command::Find: form_.searchClick(); break;
    case Command::FindNext: form_.findAgain(); break;
    case Command::SearchAll: searchAll_.open(); break;
    case Command::SearchAllNextRow: call(searchAll_.nextRow); break;
    case Command::SearchAllPreviousRow: call(searchAll_.previousRow); break;
    case Command::NextChapter: form_.nextChapter(); break;
    case Command::PreviousChapter: form_.previousChapter(); break;
    case Command::Enlarge: size_.enlarge(); break;
    case Command::Reduce: size_.reduce(); break;
    case Command::NormalSize: size_.reset(); break;
    case Command::Print: print_(); break;
    }
}

}  // namespace behaviour
