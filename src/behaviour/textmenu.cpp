#include "textmenu.h"

#include "form.h"
#include "textsize.h"
#include "textview.h"

namespace behaviour {

namespace {

struct Entry {
    MenuCommand command;
    std::u16string_view caption;
    std::u16string_view keys;
    bool separatorBefore;
};

constexpr Entry kEntries[] = {
    {MenuCommand::Copy, u"&Копировать", u"Ctrl+C", false},
    {MenuCommand::SelectAll, u"Выделить &всё", u"Ctrl+A", false},
    {MenuCommand::Find, u"&Найти…", u"Ctrl+F", true},
    {MenuCommand::FindNext, u"Найти &далее", u"F3", false},
    {MenuCommand::FindInChapters, u"Найти во &всех главах…", u"Ctrl+Shift+F", false},
    {MenuCommand::Enlarge, u"&Крупнее", u"Ctrl+Plus", true},
    {MenuCommand::Reduce, u"&Мельче", u"Ctrl+Minus", false},
    {MenuCommand::NormalSize, u"&Обычный размер", u"Ctrl+0", false},
};

}  // namespace

TextMenu::TextMenu(Form& form, core::TextView& memo, TextSize& size, std::function<void()> copy)
    : form_(form), memo_(memo), size_(size), copy_(std::move(copy)) {}

bool TextMenu::enabled(MenuCommand command) const {
    switch (command) {
    case MenuCommand::Copy: return memo_.selLength() > 0;
    case MenuCommand::FindInChapters: return static_cast<bool>(findInChapters_);
    case MenuCommand::Enlarge: return size_.canEnlarge();
    case MenuCommand::Reduce: return size_.canReduce();
    case MenuCommand::NormalSize: return size_.canReset();
    case MenuCommand::SelectAll:
    case MenuCommand::Find:
    case MenuCommand::FindNext: return true;
    }
    return false;
}

std::vector<MenuItem> TextMenu::items() const {
    std::vector<MenuItem> items;
    for (const Entry& e : kEntries)
        items.push_back({e.command, e.caption, e.keys, enabled(e.command), e.separatorBefore});
    return items;
}

void TextMenu::run(MenuCommand command) {
    if (!enabled(command)) return;
    switch (command) {
    case MenuCommand::Copy:
        if (copy_) copy_();
        break;
    case MenuCommand::SelectAll:
        memo_.setSelStart(0);
        memo_.setSelLength(memo_.length());
        break;
    case MenuCommand::Find: form_.searchClick(); break;
    case MenuCommand::FindNext: form_.findAgain(); break;
    case MenuCommand::FindInChapters: findInChapters_(); break;
    case MenuCommand::Enlarge: size_.enlarge(); break;
    case MenuCommand::Reduce: size_.reduce(); break;
    case MenuCommand::NormalSize: size_.reset(); break;
    }
}

}  // namespace behaviour
