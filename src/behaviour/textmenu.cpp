/*
 * Builds the context menu's items and carries out commands, whether they come from a key or from
 * the menu. A fixed table gives the items' order and captions, while one test of the current state
 * decides both what is greyed and what may run. Commands without a table entry, such as those for
 * the next heading or chapter, go through the same dispatch. The work itself is done by the form,
 * the text view, the text size or the callbacks set by the front-end.
 */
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
    bool checkable = false;
};

// The access keys differ within the menu (checked by its test).
constexpr Entry kEntries[] = {
    {Command::Copy, u"&Копировать", false},
    {Command::SelectAll, u"В&ыделить всё", false},
    {Command::Find, u"&Найти…", true},
    {Command::FindNext, u"Найти &далее", false},
    {Command::SearchAll, u"Найти во &всех главах…", false},
    {Command::Enlarge, u"К&рупнее", true},
    {Command::Reduce, u"Ме&льче", false},
    {Command::NormalSize, u"&Обычный размер", false},
    {Command::Monospace, u"&Моноширинный шрифт", true, true},
    {Command::Print, u"&Печать…", true},
    {Command::Back, u"На&зад", true},
    {Command::Forward, u"Вп&ерёд", false},
    {Command::Sections, u"Разделы &главы…", false},
    {Command::CommandIndex, u"&Указатель команд…", false},
};

// Calling an empty std::function throws, so callbacks that enabled() doesn't test go through here
// and do nothing when unset.
void call(const std::function<void()>& action) {
    if (action) action();
}

}  // namespace

// The form, view and size are held by reference and must outlive the menu.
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
    case Command::Back: return form_.history().canGoBack();
    case Command::Forward: return form_.history().canGoForward();
    // Nothing on the about page.
    case Command::Sections: return static_cast<bool>(navigation_.sections) && form_.history().shown() >= 0;
    case Command::CommandIndex: return static_cast<bool>(navigation_.commandIndex);
    // From here on the commands count as enabled whatever the state; the two result-row commands
    // may still find no callback, which call() absorbs.
    case Command::NextHeading:
    case Command::PreviousHeading:
    case Command::SelectAll:
    case Command::Find:
    case Command::FindNext:
    case Command::SearchAllNextRow:
    case Command::SearchAllPreviousRow:
    case Command::NextChapter:
    case Command::PreviousChapter:
    case Command::Monospace: return true;
    }
    // Reached only by a value that has no case above; it counts as greyed, so run() ignores it.
    return false;
}

std::vector<MenuItem> TextMenu::items() const {
    std::vector<MenuItem> items;
    // Greying and ticks are worked out at this moment, so the list has to be fetched anew each
    // time the menu opens. The tick follows the reader's choice of font, not what the view shows,
    // and so stays on the about page too.
    for (const Entry& e : kEntries)
        items.push_back({e.command, e.caption, shortcutLabel(e.command), enabled(e.command), e.separatorBefore,
                         e.checkable, e.command == Command::Monospace && size_.monospaceChosen()});
    return items;
}

void TextMenu::run(Command command, bool fromMenu) {
    // Keys arrive without passing a greyed item, so the state is tested here as well. The test
    // also makes it sound to call `open`, `print_`, `sections` and `commandIndex` directly below,
    // since an empty one never gets this far.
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
    case Command::Monospace: size_.toggleMonospace(); break;
    case Command::Print: print_(); break;
    case Command::Back: form_.goBack(); break;
    case Command::Forward: form_.goForward(); break;
    // The argument is `atCaret`: a key passes true, a choice in the menu false.
    case Command::Sections: navigation_.sections(!fromMenu); break;
    case Command::NextHeading: form_.nextHeading(); break;
    case Command::PreviousHeading: form_.previousHeading(); break;
    case Command::CommandIndex: navigation_.commandIndex(); break;
    }
}

}  // namespace behaviour
