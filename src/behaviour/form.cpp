#include "form.h"

#include <algorithm>

#include "aboutrows.h"
#include "cp1251.h"
#include "entries.h"
#include "failure.h"
#include "failureguard.h"
#include "loadchapter.h"
#include "searchpos.h"
#include "searchstep.h"
#include "vocabulary.h"

namespace behaviour {

std::u16string notFoundQuestion(std::u16string_view term) {
    std::u16string q = u"Текст \"";
    q += term;
    q += u"\" не найден. Продолжить поиск ?";
    return q;
}

Form::Form(core::TextView& memo, FindDialog& findDialog, Boxes& boxes, Timer& timer, Pages& pages)
    : memo_(memo), findDialog_(findDialog), boxes_(boxes), timer_(timer), pages_(pages) {
    SearchPos = 0;
}

void Form::start() {
    guarded(boxes_, [&] {
        memo_.setText("\r\n");
        if (!timer_.arm()) throw core::Failure(kNoTimerMessage);
    });
}

// Chapters.

bool Form::chapterClick(const reader::ChapterEntry& entry) {
    bool shown = false;
    guarded(boxes_, [&] {
        // The entry counts as the one opened last even when its file fails to
        // open, so that stepping through the chapters by key gets past it.
        lastEntry_ = entryIndex(entry);
        const Place left = history_.here();
        // The chapter is laid out once, at the chosen size; when its file
        // fails to open, the about page it was to replace keeps 100 %.
        const bool fromAboutPage = textSize_.onAboutPage();
        textSize_.chapter();
        try {
            reader::LoadChapter(memo_, entry.file);
        } catch (...) {
            if (fromAboutPage) textSize_.aboutPage();
            throw;
        }
        shownEntry_ = lastEntry_;
        shown = true;
        history_.moved(left, lastEntry_);
        sections_.forget();
    });
    return shown;
}

bool Form::openEntry(int index) {
    const reader::ChapterEntry& entry = reader::ChapterTable[static_cast<std::size_t>(index)];
    if (pages_.shownPage() != entry.page) pages_.showPage(entry.page);
    return chapterClick(entry);
}

void Form::nextChapter() {
    const int next = lastEntry_ + 1;  // -1 (none yet) gives the first chapter of page 1
    if (next < static_cast<int>(reader::ChapterTable.size())) openEntry(next);
}

void Form::previousChapter() {
    if (lastEntry_ > 0) openEntry(lastEntry_ - 1);
}

// Pages.

void Form::upDownClick() {
    guarded(boxes_, [&] { pages_.showPage(pages_.shownPage() == 1 ? 2 : 1); });
}

// The about page.

void Form::timerTick() {
    guarded(boxes_, [&] {
        // The page's texts stand one per display row only at the view's own size.
        textSize_.aboutPage();
        about::writeAboutPage(memo_);
        timer_.disarm();
        history_.moved(aboutLeft_, kAboutPlace);
        aboutLeft_ = Place{};
    });
}

void Form::aboutClick() {
    guarded(boxes_, [&] {
        // Checked before anything changes: when no timer is left, the view
        // keeps what it shows.
        if (!timer_.arm()) throw core::Failure(kNoTimerMessage);
        lastEntry_ = -1;
        shownEntry_ = -1;
        aboutLeft_ = history_.here();
        memo_.clear();
    });
}

// Going back and forward.

bool Form::showChapter(int entry) {
    const reader::ChapterEntry& e = reader::ChapterTable[static_cast<std::size_t>(entry)];
    // The page changes only once the chapter shows: a file that fails leaves it.
    if (!chapterClick(e)) return false;
    if (pages_.shownPage() != e.page) pages_.showPage(e.page);
    return true;
}

void Form::showAboutPage() {
    lastEntry_ = -1;  // as after the about entry
    memo_.clear();
    textSize_.aboutPage();
    about::writeAboutPage(memo_);
}

// Sections.

std::optional<Headings> Form::headings() {
    const int shown = history_.shown();
    if (shown < 0) return std::nullopt;
    return sections_.menu(shown);
}

void Form::goToHeading(const Heading& heading) {
    const Place left = history_.here();
    sections_.goTo(heading);
    history_.jumped(left);
}

void Form::goToHeading(std::size_t index) {
    if (history_.shown() < 0) return;
    const std::vector<Heading>& all = sections_.of(history_.shown());
    if (index < all.size()) goToHeading(all[index]);
}

void Form::nextHeading() {
    if (history_.shown() < 0) return;
    if (const auto heading = sections_.next(history_.shown())) goToHeading(*heading);
}

void Form::previousHeading() {
    if (history_.shown() < 0) return;
    if (const auto heading = sections_.previous(history_.shown())) goToHeading(*heading);
}

// Search.

void Form::textClick() {
    guarded(boxes_, [&] { SearchPos = memo_.selStart(); });
}

void Form::textKeyDown(int key) {
    if (std::find(keysDownInText_.begin(), keysDownInText_.end(), key) == keysDownInText_.end())
        keysDownInText_.push_back(key);
}

void Form::textKeyUp(int key) {
    const auto it = std::find(keysDownInText_.begin(), keysDownInText_.end(), key);
    if (it == keysDownInText_.end()) return;  // pressed elsewhere
    keysDownInText_.erase(it);
    guarded(boxes_, [&] { SearchPos = memo_.selStart(); });
}

void Form::textFocusLost() { keysDownInText_.clear(); }

void Form::searchClick() {
    guarded(boxes_, [&] {
        SearchPos = memo_.selStart();
        // The selected characters as they stand, line breaks included, so
        // that the term finds this very text again.
        const std::string selected = memo_.selectedText();
        findDialog_.setFindText(core::cp1251::decode(std::string_view(selected).substr(0, kFindTextMax)));
        findDialog_.setPosition(kFindDialogX, kFindDialogY);
        findDialog_.execute();
    });
}

void Form::searchStep() {
    const std::u16string term = findDialog_.findText();
    if (!search::searchStep(memo_, SearchPos, term, findDialog_.matchCase())) {
        if (boxes_.askConfirm(notFoundQuestion(term)) != Answer::Yes) findDialog_.close();
    }
    memo_.focus();
}

void Form::findNext() {
    guarded(boxes_, [&] { searchStep(); });
}

void Form::findAgain() {
    if (findDialog_.findText().empty()) {
        searchClick();
        return;
    }
    findNext();
}

}  // namespace behaviour
