#include "searchallwindow.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "cp1251.h"
#include "searchallforms.h"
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
    std::u16string term;
    if (!selected.empty()) {
        term = core::cp1251::decode(std::string_view(selected).substr(0, kFindTextMax));
        window_.setTerm(term);
    }
    window_.selectTerm();
    window_.show();
    if (!selected.empty() && (!searched_ || term != lastTerm_)) find();
}

void SearchAll::find() {
    window_.cancelTypingPause();
    searched_ = true;
    lastTerm_ = window_.term();
    lastWordForms_ = window_.wordForms();
    lastMatchCase_ = !lastWordForms_ && window_.matchCase();
    rows_.clear();
    goneTo_ = -1;
    window_.setRows(rows_);
    window_.setStatus(u"");
    if (!nearWords_.empty()) {
        nearWords_.clear();
        window_.setNearWords(nearWords_);
    }
    SearchAllRunner::Handlers handlers;
    handlers.progress = [this](int number, int total) { window_.setStatus(searchAllProgress(number, total)); };
    handlers.done = [this](SearchAllResult result) {
        const std::u16string status = searchAllStatus(result);
        rows_ = std::move(result.rows);
        window_.setRows(rows_);
        window_.setStatus(status);
        nearWords_ = std::move(result.nearWords);
        if (!nearWords_.empty()) window_.setNearWords(nearWords_);
    };
    SearchAllQuery query{lastTerm_, lastMatchCase_, memo_.capacity()};
    query.wordForms = lastWordForms_;
    runner_.start(std::move(query), std::move(handlers), searchAllFor);
}

void SearchAll::termEdited() {
    if (!window_.wordForms()) return;
    runner_.cancel();
    window_.startTypingPause(kSearchAllTypingPause);
}

void SearchAll::typingPaused() {
    if (window_.wordForms()) find();
}

void SearchAll::wordFormsToggled() {
    const bool forms = window_.wordForms();
    window_.setMatchCaseEnabled(!forms);
    if (!forms) window_.cancelTypingPause();
    if (searched_ && !window_.term().empty()) find();
}

void SearchAll::chooseNearWord(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= nearWords_.size()) return;
    const std::u16string term = nearWords_[static_cast<std::size_t>(index)].term;
    window_.setTerm(term);
    find();
}

void SearchAll::goToRow(int row) {
    if (row < 0 || static_cast<std::size_t>(row) >= rows_.size()) return;
    const SearchAllRow& target = rows_[static_cast<std::size_t>(row)];
    goneTo_ = row;
    window_.setCurrentRow(row);
    const Place left = form_.history().here();
    if (!form_.openEntry(target.entry)) return;  // the error box has told why
    // A move to another chapter is kept by the chapter's opening itself.
    if (left.shown == target.entry) form_.history().jumped(left);

    // F3 steps on from here with the search's term and choice; with every
    // form of a word, with the form found here.
    const std::u16string& handed = lastWordForms_ ? target.found : lastTerm_;
    findDialog_.takeSearch(handed, lastMatchCase_);

    // The chapter may have changed since the search: the occurrence is
    // selected only where it still stands (the same bytes with every form
    // of a word, the term by the search's rule otherwise).
    const std::optional<std::string> term = search::encodeTerm(handed);
    const std::string_view text = memo_.wholeText();
    const auto offset = static_cast<std::size_t>(target.offset);
    const auto length = static_cast<std::size_t>(target.length);
    if (term && length == term->size() && offset <= text.size() && length <= text.size() - offset &&
        search::findBytes(text.substr(offset, length), *term, lastMatchCase_ || lastWordForms_) == 0) {
        memo_.setSelStart(static_cast<core::Offset>(offset));
        memo_.setSelLength(static_cast<core::Offset>(length));
        window_.revealInView(static_cast<std::int64_t>(offset));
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
