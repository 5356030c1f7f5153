// Chapter entries, stepping through the chapters by key, the pages, the
// about page and the failure guard.
#include <algorithm>
#include <stdexcept>

#include "aboutrows.h"
#include "entries.h"
#include "failureguard.h"
#include "fakes.h"

using behaviour::chapterEntry;
using fakes::FormTest;
using reader::ChapterTable;

namespace {

TEST(ErrorBoxText, FullStopRule) {
    const struct {
        const char* message;
        std::u16string text;
    } cases[] = {
        {"abc", u"abc."},       {"abc.", u"abc."}, {"x)", u"x)"},     {"", u""},
        {"Disk 1", u"Disk 1."}, {"a/", u"a/."},    {"a-", u"a-"},     {"ends!", u"ends!"},
        {"файл", u"файл."},     {"a ", u"a "},     {"a\n", u"a\n"},   {"...", u"..."},
        {"bad \xFF", u"bad \uFFFD."},  // a stray byte still shows
        {"cut \xD0", u"cut \uFFFD."},
    };
    for (const auto& c : cases) EXPECT_EQ(behaviour::errorBoxText(c.message), c.text) << c.message;
}

TEST(EntryBinding, EveryEntryGetsItsOwnHandlerInTableOrder) {
    std::vector<behaviour::EntryHandler<int>> handlers;
    for (std::size_t i = ChapterTable.size(); i-- > 0;)  // given in reverse
        handlers.push_back({ChapterTable[i].entry, static_cast<int>(i) + 100});
    const auto bound = behaviour::bindEntries(std::span<const behaviour::EntryHandler<int>>(handlers));
    for (std::size_t i = 0; i < bound.size(); ++i) EXPECT_EQ(bound[i], static_cast<int>(i) + 100);

    static_assert(chapterEntry("Label15").file == std::string_view("Data/d3d8thk.dll"));
    EXPECT_EQ(behaviour::entryIndex(chapterEntry("Label18")), 24);
}

TEST(EntryBinding, AMissingUnknownOrDoubledEntryIsRefused) {
    struct Case {
        const char* name;
        std::vector<std::string_view> entries;  // applied to the complete list
        const char* message;
    };
    std::vector<std::string_view> all;
    for (const auto& e : ChapterTable) all.push_back(e.entry);
    auto without = [&](std::string_view gone) {
        auto v = all;
        std::erase(v, gone);
        return v;
    };
    auto with = [&](std::string_view extra) {
        auto v = all;
        v.push_back(extra);
        return v;
    };
    const Case cases[] = {
        {"missing", without("Label27"), "no handler for the chapter entry \"Label27\""},
        {"unknown", with("Label42"), "a handler for \"Label42\", which is no chapter entry"},
        {"doubled", with("Label3"), "two handlers for the chapter entry \"Label3\""},
    };
    for (const Case& c : cases) {
        std::vector<behaviour::EntryHandler<int>> handlers;
        for (std::string_view e : c.entries) handlers.push_back({e, 1});
        try {
            behaviour::bindEntries(std::span<const behaviour::EntryHandler<int>>(handlers));
            ADD_FAILURE() << c.name << ": accepted";
        } catch (const std::logic_error& e) {
            EXPECT_STREQ(e.what(), c.message) << c.name;
        }
    }
}

TEST_F(FormTest, AnEntryShowsItsChapterAndAFailureGoesToTheErrorBox) {
    EXPECT_EQ(SearchPos, 0);
    writeChapter(chapterEntry("Label15"), "one\ntwo");
    form->chapterClick(chapterEntry("Label15"));
    EXPECT_EQ(memo.text(), "one\r\ntwo");
    memo.setSelection(2, 6);
    form->chapterClick(chapterEntry("Label15"));  // the same text: the selection stays
    EXPECT_EQ(memo.selStart(), 2);
    EXPECT_EQ(memo.selLength(), 4);
    EXPECT_TRUE(boxes.errors.empty());

    form->chapterClick(chapterEntry("Label24"));  // no file
    ASSERT_EQ(boxes.errors.size(), 1u);
#ifdef _WIN32
    // The full path in the system's form and the system's own wording.
    const std::u16string& error = boxes.errors[0];
    EXPECT_EQ(error.rfind(u"Cannot open file \"", 0), 0u);
    EXPECT_NE(error.find(u"\\Form1.dll\". "), std::u16string::npos);
    EXPECT_EQ(error.back(), u'.');
#else
    EXPECT_EQ(boxes.errors[0], u"Cannot open file \"" +
                                   core::cp1251::decode(full("data/Form1.dll")) +  // plain ASCII path
                                   u"\". No such file or directory.");
#endif
    EXPECT_EQ(memo.text(), "one\r\ntwo");
    EXPECT_EQ(memo.selLength(), 4);
    EXPECT_EQ(pages.shows, 0);  // a click never changes the page
}

// Ctrl+PageDown / Ctrl+PageUp: each row is one action, then what the view
// shows and which page is up.
TEST_F(FormTest, ChaptersInPageOrderByKey) {
    for (const auto& e : ChapterTable) writeChapter(e);
    enum Action { Next, Prev, Click, About, Flip };
    struct Step {
        Action action;
        const char* entry;  // Click: the entry clicked
        const char* shown;  // the view's text afterwards
        int page;
    };
    const Step steps[] = {
        {Prev, nullptr, "\r\n", 1},          // at start: nothing before
        {Next, nullptr, "Label1", 1},        // the first chapter of page 1
        {Next, nullptr, "Label4", 1},        // top to bottom, not by number
        {Prev, nullptr, "Label1", 1},
        {Prev, nullptr, "Label1", 1},        // nothing before the first
        {Click, "Label24", "Label24", 1},    // the last of page 1
        {Next, nullptr, "Label25", 2},       // on to page 2, which is shown
        {Prev, nullptr, "Label24", 1},       // and back
        {Click, "Label28", "Label28", 1},    // a click leaves the page alone
        {Next, nullptr, "Label18", 2},
        {Flip, nullptr, "Label18", 1},       // the arrows flip back from a page a key showed
        {Next, nullptr, "Label18", 1},       // nothing after the last, not even the page
        {About, nullptr, "", 1},
        {Prev, nullptr, "", 1},              // after the about entry: nothing before
        {Next, nullptr, "Label1", 1},        // and the first chapter next
    };
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        const Step& s = steps[i];
        switch (s.action) {
        case Next: form->nextChapter(); break;
        case Prev: form->previousChapter(); break;
        case Click:
            form->chapterClick(*std::find_if(reader::ChapterTable.begin(), reader::ChapterTable.end(),
                                             [&](const auto& e) { return e.entry == s.entry; }));
            break;
        case About: form->aboutClick(); break;
        case Flip: form->upDownClick(); break;
        }
        EXPECT_EQ(memo.text(), s.shown) << "step " << i;
        EXPECT_EQ(pages.page, s.page) << "step " << i;
    }
    EXPECT_TRUE(boxes.errors.empty());
}

// A chapter that fails to open by key reports it like a click, and the next
// key steps past it.
TEST_F(FormTest, StepsByKeyGetPastAChapterThatFails) {
    writeChapter(ChapterTable[2]);  // Label2; Label1 and Label4 have no file
    form->nextChapter();
    form->nextChapter();
    form->nextChapter();
    ASSERT_EQ(boxes.errors.size(), 2u);
    EXPECT_NE(boxes.errors[1].find(u"ketgpop64.dll"), std::u16string::npos);
    EXPECT_EQ(memo.text(), "Label2");
}

TEST_F(FormTest, ArrowsFlipThePages) {
    for (int expected : {2, 1, 2}) {
        form->upDownClick();
        EXPECT_EQ(pages.page, expected);
    }
}

TEST_F(FormTest, AboutEntryArmsTheTimerClearsAndTheTickWritesThePage) {
    form->timerTick();  // the start-up tick
    EXPECT_FALSE(timer.isArmed);
    const std::string page = memo.text();
    EXPECT_NE(page.find(fakes::cp(u"ИЗДАНИЕ ВТОРОЕ")), std::string::npos);
    EXPECT_EQ(memo.caret(), memo.rowStart(22) + static_cast<core::Offset>(about::aboutRowText(22).size()));

    SearchPos = 17;
    form->aboutClick();
    EXPECT_TRUE(timer.isArmed);
    EXPECT_EQ(memo.text(), "");
    form->timerTick();
    EXPECT_FALSE(timer.isArmed);
    EXPECT_EQ(SearchPos, 17);
    EXPECT_NE(memo.text().find(fakes::cp(u"ИЗДАНИЕ ВТОРОЕ")), std::string::npos);

    // No timer left: the failure is reported and the view keeps its text.
    timer.systemHasTimers = false;
    const std::string before = memo.text();
    form->aboutClick();
    ASSERT_EQ(boxes.errors.size(), 1u);
    EXPECT_EQ(boxes.errors[0], u"Not enough timers available.");
    EXPECT_EQ(memo.text(), before);
    EXPECT_FALSE(timer.isArmed);
}

// What the view shows, as printing heads its pages: the entry whose chapter
// opened last, not one that failed to open; none once the about entry is
// clicked (unless no timer was left and the view kept its chapter).
TEST_F(FormTest, TheShownEntryIsTheOneWhoseChapterTheViewHolds) {
    form->timerTick();  // the start-up tick: the about page
    EXPECT_EQ(form->shownEntry(), -1);
    writeChapter(chapterEntry("Label15"), "one\ntwo");
    form->chapterClick(chapterEntry("Label15"));
    const int loops = form->shownEntry();
    EXPECT_EQ(reader::ChapterTable[static_cast<std::size_t>(loops)].entry, "Label15");
    form->chapterClick(chapterEntry("Label24"));  // no file
    EXPECT_EQ(form->shownEntry(), loops);
    timer.systemHasTimers = false;
    form->aboutClick();
    EXPECT_EQ(form->shownEntry(), loops);
    timer.systemHasTimers = true;
    form->aboutClick();
    EXPECT_EQ(form->shownEntry(), -1);
}

}  // namespace
