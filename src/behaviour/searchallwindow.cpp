#include "searchallwindow.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "cp1251.h"
#include "searchpos.h"
#include "searchstep.h"
#include "substring.h"

namespace behaviour {

SearchAll::SearchAll(Form& form, core::TextView& memo, FindDialog& findDialog, SearchAllView& window,
                     PostToWindowThread post)
    : form_(form), memo_(memo), findDialog_(findDialog), window_(window), runner_(std::move(post)) {}

void SearchAll::open() {
    // The selected characters as they stand, as the find dialog takes them;
    // with nothing selected the field keeps its term.
    const std::string selected = memo_.selectedText();
    if (!selected.empty())
        window_.setTerm(core::cp1251::decode(std::string_view(selected).substr(0, kFindTextMax)));
    window_.selectTerm();
    window_.show();
}

void SearchAll::find() {
    lastTerm_ = window_.term();
    lastMatchCase_ = window_.matchCase();
    rows_.clear();
    goneTo_ = -1;
    window_.setRows(rows_);
    window_.setStatus(u"");
    SearchAllRunner::Handlers handlers;
    handlers.progress = [this](int number, int total) { window_.setStatus(searchAllProgress(number, total)); };
    handlers.done = [this](SearchAllResult result) {
        const std::u16string status = searchAllStatus(result);
        rows_ = std::move(result.rows);
        window_.setRows(rows_);
        window_.setStatus(status);
    };
    runner_.start(SearchAllQuery{lastTerm_, lastMatchCase_, memo_.capacity()}, std::move(handlers));
}

void SearchAll::goToRow(int row) {
    if (row < 0 || static_cast<std::size_t>(row) >= rows_.size()) return;
    const SearchAllRow& target = rows_[static_cast<std::size_t>(row)];
    goneTo_ = row;
    window_.setCurrentRow(row);
    if (!form_.openEntry(target.entry)) return;  // the error box has told why

    // F3 steps on from here with the search's term and choice.
    findDialog_.takeSearch(lastTerm_, lastMatchCase_);

    // The chapter may have changed since the search: the occurrence is
    // selected only where it still stands.
    const std::optional<std::string> term = search::encodeTerm(lastTerm_);
    const std::string_view text = memo_.wholeText();
    const auto offset = static_cast<std::size_t>(target.offset);
    const auto length = static_cast<std::size_t>(target.length);
    if (term && length == term->size() && offset <= text.size() && length <= text.size() - offset &&
        search::findBytes(text.substr(offset, length), *term, lastMatchCase_) == 0) {
        memo_.setSelStart(static_cast<core::Offset>(offset));
        memo_.setSelLength(static_cast<core::Offset>(length));
        // As after a Find Next step that found it: one past its end.
        const std::int64_t next = std::int64_t{memo_.selStart()} + memo_.selLength() + 1;
        SearchPos = static_cast<std::int32_t>(std::min<std::int64_t>(next, std::numeric_limits<std::int32_t>::max()));
    }
    memo_.focus();
}

void SearchAll::nextRow() {
    if (static_cast<std::size_t>(goneTo_ + 1) < rows_.size()) goToRow(goneTo_ + 1);
}

void SearchAll::previousRow() {
    if (goneTo_ > 0) goToRow(goneTo_ - 1);
}

void SearchAll::windowClosed() {
    if (!runner_.running()) return;
    runner_.cancel();
    window_.setStatus(u"");
}

}  // namespace behaviour
