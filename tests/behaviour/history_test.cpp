// Back and forward: which places are kept, the cap, the places ahead
// dropped, and going back to a chapter changed or gone meanwhile, to the
// about page, and after the text size changed.
#include <filesystem>
#include <string>
#include <vector>

#include "aboutrows.h"
#include "entries.h"
#include "fakes.h"
#include "history.h"

using behaviour::chapterEntry;
using behaviour::History;
using behaviour::kAboutPlace;
using behaviour::Place;
using reader::ChapterTable;

namespace {

class HistoryTest : public fakes::FormTest {
protected:
    void SetUp() override {
        FormTest::SetUp();
        // Each chapter: its entry's name as title, 3000 characters, the
        // heading "PART" and 1000 more.
        for (const auto& e : ChapterTable)
            writeChapter(e, std::string(e.entry) + " \n======\n" + std::string(3000, 'x') + "\n\nPART\n----\n" +
                                std::string(1000, 'y'));
        form->timerTick();  // the about page at start
    }
    void click(int index) { form->chapterClick(ChapterTable[static_cast<std::size_t>(index)]); }
    void about() {
        form->aboutClick();
        form->timerTick();
    }
    // Moves the caret and the scroll position within what is shown.
    void standAt(core::Offset caret, core::Offset length, core::Offset top) {
        memo.setSelStart(caret);
        memo.setSelLength(length);
        memo.setFirstVisible(top);
    }
    std::vector<int> backShown() {
        std::vector<int> out;
        for (const Place& p : history().backPlaces()) out.push_back(p.shown);
        return out;
    }
    std::vector<int> forwardShown() {
        std::vector<int> out;
        for (const Place& p : history().forwardPlaces()) out.push_back(p.shown);
        return out;
    }

    History& history() { return form->history(); }
};

TEST_F(HistoryTest, WhatIsKept) {
    enum Action { Click, About, Jump };
    struct Step {
        const char* name;
        Action action;
        int entry;              // Click: ChapterTable index
        std::vector<int> back;  // the places kept afterwards, oldest first
    };
    const Step steps[] = {
        {"the about page is left for a chapter", Click, 14, {kAboutPlace}},
        {"a click on the chapter shown keeps nothing", Click, 14, {kAboutPlace}},
        {"another chapter", Click, 3, {kAboutPlace, 14}},
        {"a jump within the chapter", Jump, 0, {kAboutPlace, 14, 3}},
        {"the about page entry", About, 0, {kAboutPlace, 14, 3, 3}},
        {"the about page again keeps nothing", About, 0, {kAboutPlace, 14, 3, 3}},
        {"a chapter whose file fails keeps nothing", Click, 20, {kAboutPlace, 14, 3, 3}},
    };
    std::filesystem::remove(full("Data/Form1.dll"));
    for (const Step& s : steps) {
        switch (s.action) {
        case Click: click(s.entry); break;
        case About: about(); break;
        case Jump:
            standAt(20, 3, 0);
            form->nextHeading();  // to "PART"
            break;
        }
        EXPECT_EQ(backShown(), s.back) << s.name;
    }
    EXPECT_EQ(boxes.errors.size(), 1u);
}

TEST_F(HistoryTest, BackAndForwardRestoreThePlaceTheFocusAndTheSearchStart) {
    click(3);  // "Транспорт", page 1
    standAt(1200, 7, 1100);
    const Place transport = history().here();
    click(22);  // "Интерьеры", page 2
    pages.showPage(2);
    standAt(40, 0, 0);
    const Place interiors = history().here();

    focusRequests = 0;
    form->goBack();
    EXPECT_EQ(history().here(), transport);
    EXPECT_NE(transport.firstVisible, 0);
    EXPECT_EQ(pages.shownPage(), 1) << "the page holding the entry";
    EXPECT_EQ(focusRequests, 1);
    EXPECT_EQ(SearchPos, 1200);
    EXPECT_EQ(forwardShown(), std::vector<int>{22});

    form->goForward();
    EXPECT_EQ(history().here(), interiors);
    EXPECT_EQ(pages.shownPage(), 2);
    EXPECT_EQ(SearchPos, 40);
    EXPECT_EQ(backShown(), (std::vector<int>{kAboutPlace, 3}));
    EXPECT_TRUE(history().forwardPlaces().empty());
}

TEST_F(HistoryTest, AHeadingIsAJumpWithinTheChapterAndBackReturnsToTheCaretLeft) {
    click(14);
    standAt(100, 5, 40);
    const Place left = history().here();
    const std::optional<behaviour::Headings> headings = form->headings();
    ASSERT_TRUE(headings);
    EXPECT_FALSE(headings->capped);
    ASSERT_EQ(headings->list.size(), 2u);
    form->goToHeading(1);
    const core::Offset part = static_cast<core::Offset>(memo.text().find("PART"));
    EXPECT_EQ(memo.selStart(), part);
    EXPECT_EQ(memo.selLength(), 0);
    EXPECT_EQ(memo.firstVisible(), memo.rowStart(memo.rowOfOffset(part)));
    form->previousHeading();  // Alt+Up: the title
    EXPECT_EQ(memo.selStart(), 0);
    form->previousHeading();  // nothing before the first
    EXPECT_EQ(memo.selStart(), 0);
    EXPECT_EQ(history().backPlaces().size(), 3u);
    form->goBack();
    form->goBack();
    EXPECT_EQ(history().here(), left);
    EXPECT_EQ(SearchPos, 100);

    about();
    EXPECT_FALSE(form->headings()) << "none on the about page";
    form->nextHeading();
    EXPECT_EQ(history().shown(), kAboutPlace);
}

TEST_F(HistoryTest, NowhereToGoDoesNothing) {
    const std::string before = memo.text();
    form->goBack();  // the about page at start: nothing before it
    form->goForward();
    EXPECT_EQ(history().shown(), kAboutPlace);
    EXPECT_EQ(memo.text(), before);
    EXPECT_EQ(focusRequests, 0);
    EXPECT_TRUE(boxes.errors.empty());
    EXPECT_TRUE(boxes.questions.empty());
}

TEST_F(HistoryTest, ANewMoveAfterGoingBackDropsThePlacesAhead) {
    click(1);
    click(2);
    click(3);
    form->goBack();
    form->goBack();
    EXPECT_EQ(forwardShown(), (std::vector<int>{3, 2}));
    click(10);
    EXPECT_TRUE(history().forwardPlaces().empty());
    EXPECT_EQ(backShown(), (std::vector<int>{kAboutPlace, 1}));
    EXPECT_FALSE(history().canGoForward());
}

TEST_F(HistoryTest, AtMostAHundredPlacesBackTheOldestGoingFirst) {
    for (int i = 0; i < 130; ++i) click(i % 25);
    EXPECT_EQ(history().backPlaces().size(), behaviour::kHistoryMax);
    int steps = 0;
    while (history().canGoBack()) {
        form->goBack();
        ++steps;
    }
    EXPECT_EQ(steps, 100);
    // 130 places were kept, the about page and then the chapter of each
    // click but the last: the last hundred remain, the oldest of them the
    // chapter of click 29 (0-based), left by click 30.
    EXPECT_EQ(memo.text().substr(0, 6), ChapterTable[29 % 25].entry);
    EXPECT_EQ(history().forwardPlaces().size(), 100u);
    // Going forward again all the way keeps at most a hundred back too.
    while (history().canGoForward()) form->goForward();
    EXPECT_EQ(history().backPlaces().size(), behaviour::kHistoryMax);
}

TEST_F(HistoryTest, AChapterGoneMeanwhileShowsTheErrorBoxAndChangesNothing) {
    click(20);  // " Гаражи"
    standAt(30, 2, 0);
    click(14);  // "Циклы"
    standAt(700, 5, 600);
    std::filesystem::remove(full("Data/Form1.dll"));
    pages.showPage(2);  // the reader looks at page 2 meanwhile
    const int pageShows = pages.shows;
    const std::string text = memo.text();
    const Place here = history().here();
    const auto back = history().backPlaces();
    form->goBack();
    ASSERT_EQ(boxes.errors.size(), 1u);
    EXPECT_NE(boxes.errors[0].find(u"Form1.dll"), std::u16string::npos);
    EXPECT_EQ(memo.text(), text);
    EXPECT_EQ(history().here(), here);
    EXPECT_EQ(history().backPlaces(), back);
    EXPECT_TRUE(history().forwardPlaces().empty());
    EXPECT_EQ(pages.shows, pageShows) << "the page stays as it was";
    EXPECT_EQ(pages.page, 2);
}

TEST_F(HistoryTest, AChapterChangedMeanwhileIsReadAgainAndThePlaceClamped) {
    click(14);
    standAt(2900, 50, 2800);
    click(15);
    writeChapter(ChapterTable[14], "short now");
    form->goBack();
    EXPECT_EQ(memo.text(), "short now");
    EXPECT_EQ(memo.selStart(), memo.length());
    EXPECT_EQ(memo.selLength(), 0);
    EXPECT_EQ(SearchPos, memo.length());
}

TEST_F(HistoryTest, TheAboutPageIsWrittenAgainAndShownFromItsStart) {
    standAt(10, 4, 500);
    const Place left = history().here();
    click(14);
    form->textSize().enlarge();
    form->goBack();
    EXPECT_EQ(history().shown(), kAboutPlace);
    core::TextModel page;
    about::writeAboutPage(page);
    EXPECT_EQ(memo.text(), page.text()) << "written again whole";
    EXPECT_EQ(memo.firstVisible(), 0);
    EXPECT_EQ(memo.selStart(), left.selStart);
    EXPECT_EQ(memo.selLength(), left.selLength);
    EXPECT_EQ(form->textSize().shown(), behaviour::kNormalTextSize);
}

TEST_F(HistoryTest, TheFirstVisibleCharacterHoldsAcrossAChangeOfTheTextSize) {
    // Rows of 100 characters, then of 70: the row holding the character
    // that was on top is on top again.
    memo.setMetrics(core::Metrics::uniform(core::kFixedOne, 100 * core::kFixedOne));
    click(14);
    standAt(1250, 0, 1234);
    const core::Offset left = memo.firstVisible();  // the start of the row holding 1234
    EXPECT_LE(left, 1234);
    EXPECT_GT(left + 100, 1234);
    click(15);
    memo.setMetrics(core::Metrics::uniform(core::kFixedOne, 70 * core::kFixedOne));
    form->goBack();
    const core::RowIndex top = memo.rowOfOffset(memo.firstVisible());
    EXPECT_EQ(top, memo.rowOfOffset(left)) << "the row that now holds that character is on top";
    EXPECT_NE(memo.rowStart(top), left) << "rows of 70 start elsewhere: the test shows the change";
}

}  // namespace
