// What the search window's handlers decide with the box "Все формы слова"
// ticked: results that follow typing, a keystroke cancelling the search,
// opening on a new selection, the match-case box greyed, near words chosen,
// and the form found handed to the find dialog.
#include <functional>
#include <optional>

#include "entries.h"
#include "fakes.h"
#include "postedqueue.h"
#include "searchall.h"
#include "searchallwindow.h"

using behaviour::SearchAllRow;
using fakes::cp;

namespace {

struct FormsWindow : behaviour::SearchAllView {
    std::u16string field;
    bool matchCaseBox = true;  // ticked, but greyed while every form is searched
    bool formsBox = true;
    bool matchCaseEnabled = true;
    std::vector<SearchAllRow> rows;
    int current = -1;
    std::u16string status;
    std::optional<std::chrono::milliseconds> pause;  // the typing pause running
    int pausesStarted = 0;
    std::vector<behaviour::SearchAllNearWord> nearWords;
    bool open = false;

    void show() override { open = true; }
    bool isOpen() const override { return open; }
    std::u16string term() const override { return field; }
    void setTerm(std::u16string_view t) override { field = t; }
    void selectTerm() override {}
    bool matchCase() const override { return matchCaseBox; }
    void setRows(const std::vector<SearchAllRow>& r) override {
        rows = r;
        current = -1;
    }
    void setCurrentRow(int row) override { current = row; }
    void setStatus(std::u16string_view s) override { status = s; }
    bool wordForms() const override { return formsBox; }
    void setMatchCaseEnabled(bool enabled) override { matchCaseEnabled = enabled; }
    void startTypingPause(std::chrono::milliseconds p) override {
        pause = p;
        ++pausesStarted;
    }
    void cancelTypingPause() override { pause.reset(); }
    void setNearWords(const std::vector<behaviour::SearchAllNearWord>& w) override { nearWords = w; }
    void revealInView(std::int64_t offset) override { revealed.push_back(offset); }
    std::vector<std::int64_t> revealed;  // the offsets brought into sight
};

class FormsWindowTest : public fakes::FormTest {
protected:
    void SetUp() override {
        FormTest::SetUp();
        for (const reader::ChapterEntry& e : reader::ChapterTable) writeChapter(e, cp(u"ничего"));
        searchAll.emplace(*form, memo, dialog, window, posted.post());
    }
    void TearDown() override {
        searchAll.reset();
        FormTest::TearDown();
    }
    static const reader::ChapterEntry& entry(std::string_view name) {
        for (const reader::ChapterEntry& e : reader::ChapterTable)
            if (e.entry == name) return e;
        throw std::logic_error("no entry");
    }
    void waitForResult() {
        ASSERT_TRUE(posted.runUntil([&] { return !searchAll->searching(); }));
    }
    // Typing `text` into the field, then the pause passing.
    void type(std::u16string text) {
        window.field = std::move(text);
        searchAll->termEdited();
        ASSERT_EQ(window.pause, behaviour::kSearchAllTypingPause);
        window.pause.reset();
        searchAll->typingPaused();
        waitForResult();
    }
    fakes::PostedQueue posted;
    FormsWindow window;
    std::optional<behaviour::SearchAll> searchAll;
};

TEST_F(FormsWindowTest, ResultsFollowTypingAfterAPause) {
    writeChapter(entry("Label1"), cp(u"Машины и машиной."));
    window.field = u"маш";
    searchAll->termEdited();
    EXPECT_EQ(window.pause, behaviour::kSearchAllTypingPause);
    EXPECT_FALSE(searchAll->searching());  // nothing before the pause
    type(u"машина");
    EXPECT_EQ(window.rows.size(), 2u);
    EXPECT_EQ(window.status, u"Найдено 2 совпадения в 1 главе");
    // Enter searches at once and drops a pause still running.
    window.field = u"машину";
    searchAll->termEdited();
    searchAll->find();
    EXPECT_FALSE(window.pause.has_value());
    waitForResult();
    EXPECT_EQ(window.rows.size(), 2u);
}

TEST_F(FormsWindowTest, AKeystrokeCancelsTheRunningSearch) {
    writeChapter(entry("Label4"), std::string(std::size_t{16} << 20, 'a'));
    window.field = u"а";
    searchAll->find();
    ASSERT_TRUE(searchAll->searching());
    window.field = u"аб";
    searchAll->termEdited();
    EXPECT_FALSE(searchAll->searching());
    EXPECT_TRUE(window.rows.empty());
}

TEST_F(FormsWindowTest, WithTheBoxClearedTypingWaitsForEnter) {
    window.formsBox = false;
    searchAll->wordFormsToggled();
    EXPECT_TRUE(window.matchCaseEnabled);
    window.field = u"машина";
    searchAll->termEdited();
    EXPECT_EQ(window.pausesStarted, 0);
    EXPECT_FALSE(searchAll->searching());
    // Ticked again: greyed, and a term searched before is searched the new way.
    writeChapter(entry("Label1"), cp(u"МАШИНЫ"));
    searchAll->find();
    waitForResult();
    EXPECT_TRUE(window.rows.empty());  // the match-case box is ticked and the form differs
    window.formsBox = true;
    searchAll->wordFormsToggled();
    EXPECT_FALSE(window.matchCaseEnabled);
    waitForResult();
    EXPECT_EQ(window.rows.size(), 1u);
}

TEST_F(FormsWindowTest, OpeningOnANewSelectionSearchesIt) {
    writeChapter(entry("Label1"), cp(u"таймер и таймеры"));
    memo.setText(cp(u"Таймеры"));
    memo.setSelStart(0);
    memo.setSelLength(7);
    searchAll->open();
    EXPECT_EQ(window.field, u"Таймеры");
    ASSERT_TRUE(searchAll->searching());
    waitForResult();
    EXPECT_EQ(window.rows.size(), 2u);
    // The same selection again keeps the rows; no selection keeps them too.
    searchAll->open();
    EXPECT_FALSE(searchAll->searching());
    memo.setSelLength(0);
    searchAll->open();
    EXPECT_FALSE(searchAll->searching());
    EXPECT_EQ(window.rows.size(), 2u);
}

TEST_F(FormsWindowTest, GoingToARowHandsTheFormFoundToTheFindDialog) {
    writeChapter(entry("Label1"), cp(u"Одна МАШИНОЙ, потом машиной и машиной."));
    type(u"машина");
    ASSERT_EQ(window.rows.size(), 3u);
    searchAll->goToRow(1);
    EXPECT_EQ(dialog.text, u"машиной");
    EXPECT_FALSE(dialog.matchCaseBox);
    EXPECT_EQ(memo.selStart(), 20);
    EXPECT_EQ(memo.selLength(), 7);
    EXPECT_EQ(window.revealed, std::vector<std::int64_t>{20});
    form->findAgain();  // F3 finds that form again
    EXPECT_EQ(memo.selStart(), 30);
    // The chapter changed since: the row's form no longer stands there.
    writeChapter(entry("Label1"), cp(u"Одна МАШИНОЙ, потом машинам и машиной."));
    searchAll->goToRow(1);
    EXPECT_EQ(memo.selLength(), 0);
    EXPECT_EQ(window.revealed.size(), 1u);  // nothing selected, nothing brought into sight
}

TEST_F(FormsWindowTest, ChoosingANearWordSearchesIt) {
    writeChapter(entry("Label1"), cp(u"Таймер и таймеры."));
    type(u"таймор");
    EXPECT_TRUE(window.rows.empty());
    ASSERT_FALSE(window.nearWords.empty());
    EXPECT_EQ(window.nearWords[0].word, u"таймер");
    searchAll->chooseNearWord(0);
    EXPECT_EQ(window.field, u"таймер");
    EXPECT_TRUE(window.nearWords.empty());  // taken away when the new search starts
    waitForResult();
    EXPECT_EQ(window.rows.size(), 2u);
    searchAll->chooseNearWord(5);  // none such: nothing happens
    EXPECT_FALSE(searchAll->searching());
}

}  // namespace
