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

// Shows a place's text through the form, as the window does.
struct FormShower : behaviour::PlaceShower {
    behaviour::Form& form;
    fakes::Pages& pages;
    int shown = 0;
    FormShower(behaviour::Form& f, fakes::Pages& p) : form(f), pages(p) {}
    bool showChapter(int entry) override {
        ++shown;
        const reader::ChapterEntry& e = ChapterTable[static_cast<std::size_t>(entry)];
        if (!form.chapterClick(e)) return false;
        if (pages.shownPage() != e.page) pages.showPage(e.page);
        return true;
    }
    void showAboutPage() override {
        ++shown;
        form.aboutClick();
        form.timerTick();
    }
};

class HistoryTest : public fakes::FormTest {
protected:
    void SetUp() override {
        FormTest::SetUp();
        for (const auto& e : ChapterTable) writeChapter(e, std::string(e.entry) + " " + std::string(3000, 'x'));
        form->timerTick();  // the about page at start
        history.moved(Place{}, kAboutPlace);
    }
    // A click on the entry at ChapterTable index `index`, as the window records it.
    void click(int index) {
        const Place left = history.here();
        if (form->chapterClick(ChapterTable[static_cast<std::size_t>(index)])) history.moved(left, index);
    }
    void about() {
        const Place left = history.here();
        form->aboutClick();
        form->timerTick();
        history.moved(left, kAboutPlace);
    }
    // Moves the caret and the scroll position within what is shown.
    void standAt(core::Offset caret, core::Offset length, core::Offset top) {
        memo.setSelStart(caret);
        memo.setSelLength(length);
        memo.setFirstVisible(top);
    }
    std::vector<int> backShown() const {
        std::vector<int> out;
        for (const Place& p : history.backPlaces()) out.push_back(p.shown);
        return out;
    }
    std::vector<int> forwardShown() const {
        std::vector<int> out;
        for (const Place& p : history.forwardPlaces()) out.push_back(p.shown);
        return out;
    }

    History history{memo};
    FormShower shower{*form, pages};
};

TEST_F(HistoryTest, WhatIsKept) {
    enum Action { Click, About, Jump };
    struct Step {
        const char* name;
        Action action;
        int entry;               // Click: ChapterTable index
        std::vector<int> back;   // the places kept afterwards, oldest first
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
        case Jump: {
            const Place left = history.here();
            standAt(2000, 3, 1500);
            history.jumped(left);
            break;
        }
        }
        EXPECT_EQ(backShown(), s.back) << s.name;
    }
    EXPECT_EQ(boxes.errors.size(), 1u);
}

TEST_F(HistoryTest, BackAndForwardRestoreThePlaceTheFocusAndTheSearchStart) {
    click(3);                   // "Транспорт", page 1
    standAt(1200, 7, 1100);
    const Place transport = history.here();
    click(22);                  // "Интерьеры", page 2
    pages.showPage(2);
    standAt(40, 0, 0);
    const Place interiors = history.here();

    focusRequests = 0;
    history.goBack(shower);
    EXPECT_EQ(history.here(), transport);
    EXPECT_NE(transport.firstVisible, 0);
    EXPECT_EQ(pages.shownPage(), 1) << "the page holding the entry";
    EXPECT_EQ(focusRequests, 1);
    EXPECT_EQ(SearchPos, 1200);
    EXPECT_EQ(forwardShown(), std::vector<int>{22});

    history.goForward(shower);
    EXPECT_EQ(history.here(), interiors);
    EXPECT_EQ(pages.shownPage(), 2);
    EXPECT_EQ(SearchPos, 40);
    EXPECT_EQ(backShown(), (std::vector<int>{kAboutPlace, 3}));
    EXPECT_TRUE(history.forwardPlaces().empty());
}

TEST_F(HistoryTest, NowhereToGoDoesNothing) {
    History fresh(memo);
    const std::string before = memo.text();
    fresh.goBack(shower);
    fresh.goForward(shower);
    history.goForward(shower);
    EXPECT_EQ(shower.shown, 0);
    EXPECT_EQ(memo.text(), before);
    EXPECT_EQ(focusRequests, 0);
    EXPECT_TRUE(boxes.errors.empty());
}

TEST_F(HistoryTest, ANewMoveAfterGoingBackDropsThePlacesAhead) {
    click(1);
    click(2);
    click(3);
    history.goBack(shower);
    history.goBack(shower);
    EXPECT_EQ(forwardShown(), (std::vector<int>{3, 2}));
    click(10);
    EXPECT_TRUE(history.forwardPlaces().empty());
    EXPECT_EQ(backShown(), (std::vector<int>{kAboutPlace, 1}));
    EXPECT_FALSE(history.canGoForward());
}

TEST_F(HistoryTest, AtMostAHundredPlacesBackTheOldestGoingFirst) {
    for (int i = 0; i < 130; ++i) click(i % 25);
    EXPECT_EQ(history.backPlaces().size(), behaviour::kHistoryMax);
    int steps = 0;
    while (history.canGoBack()) {
        history.goBack(shower);
        ++steps;
    }
    EXPECT_EQ(steps, 100);
    // 130 places were kept, the about page and then the chapter of each
    // click but the last: the last hundred remain, the oldest of them the
    // chapter of click 29 (0-based), left by click 30.
    EXPECT_EQ(memo.text().substr(0, 6), ChapterTable[29 % 25].entry);
    EXPECT_EQ(history.forwardPlaces().size(), 100u);
    // Going forward again all the way keeps at most a hundred back too.
    while (history.canGoForward()) history.goForward(shower);
    EXPECT_EQ(history.backPlaces().size(), behaviour::kHistoryMax);
}

TEST_F(HistoryTest, AChapterGoneMeanwhileShowsTheErrorBoxAndChangesNothing) {
    click(20);  // " Гаражи"
    standAt(30, 2, 0);
    click(14);  // "Циклы"
    standAt(700, 5, 600);
    std::filesystem::remove(full("Data/Form1.dll"));
    const std::string text = memo.text();
    const Place here = history.here();
    const auto back = history.backPlaces();
    history.goBack(shower);
    ASSERT_EQ(boxes.errors.size(), 1u);
    EXPECT_NE(boxes.errors[0].find(u"Form1.dll"), std::u16string::npos);
    EXPECT_EQ(memo.text(), text);
    EXPECT_EQ(history.here(), here);
    EXPECT_EQ(history.backPlaces(), back);
    EXPECT_TRUE(history.forwardPlaces().empty());
}

TEST_F(HistoryTest, AChapterChangedMeanwhileIsReadAgainAndThePlaceClamped) {
    click(14);
    standAt(2900, 50, 2800);
    click(15);
    writeChapter(ChapterTable[14], "short now");
    history.goBack(shower);
    EXPECT_EQ(memo.text(), "short now");
    EXPECT_EQ(memo.selStart(), memo.length());
    EXPECT_EQ(memo.selLength(), 0);
    EXPECT_EQ(SearchPos, memo.length());
}

TEST_F(HistoryTest, TheAboutPageIsWrittenAgainAndShownFromItsStart) {
    standAt(10, 4, 500);
    const Place left = history.here();
    click(14);
    form->textSize().enlarge();
    history.goBack(shower);
    EXPECT_EQ(history.shown(), kAboutPlace);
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
    history.goBack(shower);
    const core::RowIndex top = memo.rowOfOffset(memo.firstVisible());
    EXPECT_EQ(top, memo.rowOfOffset(left)) << "the row that now holds that character is on top";
    EXPECT_NE(memo.rowStart(top), left) << "rows of 70 start elsewhere: the test shows the change";
}

}  // namespace
