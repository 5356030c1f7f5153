// What the index window's handlers decide: making the index on first use
// and after a chapter changed, the filter, and going to a command's places.
#include <filesystem>
#include <string>
#include <vector>

#include "commandindexwindow.h"
#include "entries.h"
#include "fakes.h"
#include "postedqueue.h"

using behaviour::chapterEntry;
using reader::ChapterTable;

namespace {

// Records what the handlers tell the window. A test plays the user by setting `field`, which the
// handlers read through typed(), and then calling the handler itself. A `current` of -1 means that
// no row is chosen.
struct IndexWindow : behaviour::CommandIndexView {
    bool open = false;
    int shows = 0;
    std::size_t commandsWhenShown = 0;  // how many commands the list held as the window came up
    std::u16string field;
    std::vector<std::u16string> commands;
    int current = -1;
    std::vector<behaviour::SearchAllRow> places;
    std::u16string status;

    void show() override {
        open = true;
        ++shows;
        commandsWhenShown = commands.size();
    }
    bool isOpen() const override { return open; }
    std::u16string typed() const override { return field; }
    void setCommands(const std::vector<std::u16string>& rows, int row) override {
        commands = rows;
        current = row;
    }
    void setPlaces(const std::vector<behaviour::SearchAllRow>& rows) override { places = rows; }
    void setStatus(std::u16string_view s) override { status = s; }
};

class CommandIndexWindowTest : public fakes::FormTest {
protected:
    void SetUp() override {
        // Has to come first: it creates the form and the Data/ directory that the lines below use.
        FormTest::SetUp();
        for (const auto& e : ChapterTable) writeChapter(e, "nothing to see");
        // "wait" twice in "Циклы" (page 1), three times in " Миссии" (page 2).
        writeChapter(chapterEntry("Label15"), "loops\nwait 1\ncar.spawn\nwait 2");
        // With "Label15" this gives "wait" five places in two chapters and "car.spawn" one in
        // each. The filler text of the other chapters holds no command, so the whole index has
        // two.
        writeChapter(chapterEntry("Label28"), "missions: wait, wait, wait\ncar.spawn");
        indexing.emplace(*form, memo, dialog, window, posted.post());
    }
    // The index is made on another thread and its result comes back through the posted queue, so
    // the queue has to be run until building() turns false; only then are the lists filled.
    void openAndWait() {
        indexing->open();
        ASSERT_TRUE(posted.runUntil([&] { return !indexing->building(); }));
    }
    // The field is set before the handler is called because the handler reads it from the window.
    // Returns the rows then listed.
    std::vector<std::u16string> typing(std::u16string text) {
        window.field = std::move(text);
        indexing->typedChanged();
        return window.commands;
    }

    IndexWindow window;
    fakes::PostedQueue posted;
    // Declared after the window and the queue it works with, so that it is destroyed before them.
    // It is optional because the form it needs exists only once SetUp has run.
    std::optional<behaviour::CommandIndexing> indexing;
};

TEST_F(CommandIndexWindowTest, OpeningMakesTheIndexOffTheThreadOnceUntilAChapterChanges) {
    // The first time, the window comes up once its lists are filled, so that
    // a screen reader hears the window and its field, not a list filling.
    indexing->open();
    EXPECT_EQ(window.shows, 0);
    EXPECT_EQ(window.status, behaviour::kCommandIndexBuilding);
    ASSERT_TRUE(posted.runUntil([&] { return !indexing->building(); }));
    EXPECT_EQ(window.shows, 1);
    EXPECT_EQ(window.commandsWhenShown, 2u);
    EXPECT_EQ(window.status, u"Команд: 2");
    EXPECT_EQ(window.commands, (std::vector<std::u16string>{u"car.spawn (2)", u"wait (2)"}));
    EXPECT_EQ(window.current, 0);
    // Row 0, "car.spawn", is chosen by itself, and its places are listed without a call to
    // commandChosen.
    EXPECT_EQ(window.places.size(), 2u);

    indexing->open();  // nothing changed: shown, not made again
    EXPECT_EQ(window.shows, 2);
    EXPECT_FALSE(indexing->building());

    // Made again while open: shown at once, the status saying so.
    writeChapter(chapterEntry("Label18"), "repeat 5 times");
    std::filesystem::remove(full("Data/workgroup.dll"));
    indexing->open();
    EXPECT_EQ(window.shows, 3);
    EXPECT_EQ(window.status, behaviour::kCommandIndexBuilding);
    ASSERT_TRUE(posted.runUntil([&] { return !indexing->building(); }));
    EXPECT_EQ(window.shows, 3);
    // "repeat 5 times" brings two keywords, "repeat" and "times", to the two commands from before.
    // The removed chapter held none, so it changes only the list of unread ones.
    EXPECT_EQ(window.status, u"Команд: 4. Не прочитаны: Зоны.");
    EXPECT_EQ(window.commands.size(), 4u);
}

TEST_F(CommandIndexWindowTest, TheFieldFiltersAndTheChosenCommandShowsItsPlaces) {
    openAndWait();
    EXPECT_EQ(typing(u"AI"), std::vector<std::u16string>{u"wait (2)"});
    ASSERT_EQ(window.places.size(), 5u);
    EXPECT_EQ(window.places[0].text, u"Циклы: wait 1");
    // The two places in "Label15" come first, in the order of the pages, so index 2 is the first
    // one in the missions chapter. The space that starts this chapter's title is left out of the
    // row.
    EXPECT_EQ(window.places[2].text, u"Миссии: missions: wait, wait, wait");
    EXPECT_EQ(typing(u"zz"), std::vector<std::u16string>{});
    EXPECT_EQ(window.current, -1);
    EXPECT_TRUE(window.places.empty());
    indexing->enterOnCommand(0);  // nothing listed: nothing happens
    indexing->enterOnPlace(0);
    EXPECT_EQ(memo.text(), "\r\n");

    typing(u"");
    // The row counts within the list as filtered: with the field empty, row 1 is "wait" again.
    indexing->commandChosen(1);
    EXPECT_EQ(window.places.size(), 5u);
}

TEST_F(CommandIndexWindowTest, EnterOnACommandGoesToTheChapterMentioningItMost) {
    openAndWait();
    typing(u"wa");
    SearchPos = 0;
    // "Label28" mentions "wait" three times against two in "Label15", so it is opened although it
    // comes later. "missions: " takes 10 characters, hence the selection at 10 and SearchPos at 10
    // + 4 + 1 = 15.
    indexing->enterOnCommand(0);
    EXPECT_EQ(memo.text(), "missions: wait, wait, wait\r\ncar.spawn");
    EXPECT_EQ(pages.shownPage(), 2);
    EXPECT_EQ(memo.selStart(), 10);
    EXPECT_EQ(memo.selLength(), 4);
    EXPECT_EQ(SearchPos, 15) << "one past its end, as after Find Next";
    EXPECT_EQ(dialog.text, u"wait");
    // Match case goes on with the term, in keeping with keywords being commands only in the
    // chapters' letter case.
    EXPECT_TRUE(dialog.matchCaseBox);
    EXPECT_GE(focusRequests, 1);
}

TEST_F(CommandIndexWindowTest, EnterOnAPlaceGoesThereAndAJumpWithinTheChapterIsKept) {
    openAndWait();
    typing(u"car.");
    ASSERT_EQ(window.places.size(), 2u);
    indexing->enterOnPlace(0);  // "Циклы"
    EXPECT_EQ(memo.selectedText(), "car.spawn");
    EXPECT_EQ(pages.shownPage(), 1);

    typing(u"wait");
    indexing->enterOnPlace(1);  // "Циклы" again: the second "wait"
    EXPECT_EQ(memo.selStart(), static_cast<core::Offset>(memo.text().rfind("wait")));
    const auto& back = form->history().backPlaces();
    ASSERT_EQ(back.size(), 1u) << "the empty view at start is no place; the jump within the chapter is";
    EXPECT_EQ(back[0].shown, 14);
    // What is kept is the place being left: the selection that the first jump made on "car.spawn".
    EXPECT_EQ(back[0].selStart, static_cast<core::Offset>(memo.text().find("car.spawn")));
}

TEST_F(CommandIndexWindowTest, APlaceNoLongerStandingOpensTheChapterWithoutSelecting) {
    openAndWait();
    typing(u"car");
    // The index is not made again here, so it still holds the old place: offset 15, after "loops"
    // and "wait 1" with their CR LF. The new text is only 9 characters long. The term still goes
    // to the dialog, so the reader can search on.
    writeChapter(chapterEntry("Label15"), "rewritten");
    indexing->enterOnPlace(0);
    EXPECT_EQ(memo.text(), "rewritten");
    EXPECT_EQ(memo.selLength(), 0);
    EXPECT_EQ(dialog.text, u"car.spawn");
}

TEST_F(CommandIndexWindowTest, AChapterThatFailsShowsTheErrorBoxAndTheViewStays) {
    openAndWait();
    typing(u"wait");
    // This is the file of "Label28", the chapter that explains "wait".
    std::filesystem::remove(full("Data/Unicode.dll"));
    indexing->enterOnCommand(0);
    EXPECT_EQ(boxes.errors.size(), 1u);
    EXPECT_EQ(memo.text(), "\r\n");
    // The dialog gets the term only when the chapter has opened.
    EXPECT_TRUE(dialog.text.empty());
}

}  // namespace
