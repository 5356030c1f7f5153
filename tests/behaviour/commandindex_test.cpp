// The index of the script commands: what a command is, counting, the place
// that explains one, the filter, the status and the index over Data/.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "chaptertext.h"
#include "commandindex.h"
#include "entries.h"
#include "fakes.h"

using behaviour::CommandIndex;
using behaviour::CommandIndexBuilder;
using testsupport::cp;
using testsupport::viewBytes;

namespace {

// Gathers the hits into name and offset pairs, so that a case compares the whole result at once: a
// command too many, one missed or a changed order all fail. Each name is copied into a string
// because the pair outlives the callback.
std::vector<std::pair<std::string, std::size_t>> commandsIn(const std::string& text) {
    std::vector<std::pair<std::string, std::size_t>> found;
    behaviour::forEachCommand(text, [&](std::string_view name, std::size_t at) { found.emplace_back(name, at); });
    return found;
}

// A hit is either a bare keyword or a name of two parts joined by one dot. The cases that find
// nothing draw the border: a $, % or : in front, a leading digit, a third part or a file extension
// rules the word out.
TEST(Commands, WhatIsACommand) {
    using Found = std::vector<std::pair<std::string, std::size_t>>;
    struct Case {
        const char* name;
        std::string text;
        Found expected;
    };
    // Offsets count from zero in bytes of the CP1251 text. In the keywords case the first line
    // takes 14, CR LF 2 and the indent 4, which puts "wait" at 20. In the Cyrillic case the seven
    // letters before "wait.x" take one byte each, so it starts at 7, and letters touching it do
    // not hide it.
    const Case cases[] = {
        {"dotted names", "actor.near $hero; text.show 'X'", {{"actor.near", 0}, {"text.show", 18}}},
        {"digits and underscores",
         "car.is_upside_down math.distance2d",
         {{"car.is_upside_down", 0}, {"math.distance2d", 19}}},
        {"keywords alone",
         "while not x do\r\n    wait 250\r\nend",
         {{"while", 0}, {"not", 6}, {"do", 12}, {"wait", 20}, {"end", 30}}},
        {"keywords in the chapters' letter case only", "WHILE While while", {{"while", 12}}},
        {"a word that merely starts like a keyword", "waiting ending index2", {}},
        {"a sentence's full stop ends the name", "mission.pass.", {{"mission.pass", 0}}},
        {"numbers", "1204.5 -388.0 0.5", {}},
        {"a name starting with a digit", "2d.move", {}},
        {"two dots", "player.gadget.give", {}},
        {"variables and labels", "$hero.x %1.y :WAIT.x $wait :end", {}},
        {"a file extension or a name's family", "first.vxs log.txt player.get_ _x.y", {{"_x.y", 30}}},
        {"keyword as part of a dotted name", "thread.stop 'W'", {{"thread.stop", 0}}},
        {"a dot without a second part", "actor. .near", {}},
        {"Cyrillic around", cp(u"командаwait.x и wait,"), {{"wait.x", 7}, {"wait", 16}}},
    };
    for (const Case& c : cases) EXPECT_EQ(commandsIn(c.text), c.expected) << c.name;
}

// Chapters given as texts, in the order of the pages.
CommandIndex indexOf(const std::vector<std::string>& chapters) {
    // A text's position in the list becomes its entry number, an index into ChapterTable, so a
    // place in the third text carries the title of entry 2. An empty string is a chapter without
    // commands and moves the next text to a later entry.
    CommandIndexBuilder builder;
    for (std::size_t i = 0; i < chapters.size(); ++i) builder.addChapter(chapters[i], static_cast<int>(i));
    return builder.finish();
}

// Throws when the name is not listed, which fails the calling test and is what the EXPECT_NO_THROW
// checks further down rely on. The result refers into `index`, so the index has to outlive it.
const behaviour::CommandEntry& command(const CommandIndex& index, std::string_view name) {
    for (const auto& c : index.commands)
        if (c.name == name) return c;
    throw std::runtime_error("no command " + std::string(name));
}

TEST(CommandIndexing, EachCommandOnceAlphabeticallyWithItsChaptersAndPlaces) {
    const CommandIndex index = indexOf({
        "wait 1\r\nactor.near a\r\nwait 2",
        "no commands here",
        "actor.near b\r\nActor.Far\r\ncar.spawn\r\nactor.near_actor",
    });
    std::vector<std::string> names;
    for (const auto& c : index.commands) names.push_back(c.name);
    // Letter case does not part the names: "Actor.Far" keeps its spelling and stands before
    // "actor.near" because f comes before n. "actor.near_actor" is a command of its own and adds
    // nothing to the counts of "actor.near".
    EXPECT_EQ(names, (std::vector<std::string>{"Actor.Far", "actor.near", "actor.near_actor", "car.spawn", "wait"}));

    const auto& wait = command(index, "wait");
    EXPECT_EQ(wait.chapters, 1);
    EXPECT_EQ(wait.occurrences, 2u);
    ASSERT_EQ(wait.places.size(), 2u);
    // The first line takes 6 characters and CR LF, the second 12 and CR LF: 8 + 14 = 22.
    EXPECT_EQ(wait.places[1].offset, 22);

    const auto& near = command(index, "actor.near");
    EXPECT_EQ(near.chapters, 2);
    ASSERT_EQ(near.places.size(), 2u);
    EXPECT_EQ(near.places[0].entry, 0);
    EXPECT_EQ(near.places[1].entry, 2);
    // A place reads as a row of the search over every chapter.
    EXPECT_EQ(near.places[1].text, u"ПикАпы (PickUps): actor.near b");
    // The mark is counted within the row's text, not within the chapter: it starts after the
    // title, the colon and the space, 18 characters here, and covers the 10 of "actor.near".
    EXPECT_EQ(near.places[1].markStart, std::u16string(u"ПикАпы (PickUps): ").size());
    EXPECT_EQ(near.places[1].markLength, 10u);
    // The number in brackets counts chapters, not occurrences: in the index window's tests "wait"
    // has five places in two chapters and still reads "wait (2)".
    EXPECT_EQ(behaviour::commandRow(near), u"actor.near (2)");
}

// The choice has two steps: first the chapter with the highest count, then the first occurrence in
// it. Only a strictly higher count takes over from an earlier chapter.
TEST(CommandIndexing, TheExplainingPlaceIsTheFirstOccurrenceInTheChapterMentioningItMost) {
    struct Case {
        const char* name;
        std::vector<std::string> chapters;
        int entry;
        std::int64_t offset;
    };
    // In the first case the counts are 1, 3 and 1, so entry 1 wins although entry 0 mentions the
    // command earlier. In the second they are 0, 2 and 2: entry 1 stays, and its first "jump"
    // stands after "a ", at offset 2.
    const Case cases[] = {
        {"most mentions win over the earlier chapter", {"x jump", "jump jump\r\njump", "jump"}, 1, 0},
        {"ties: the earlier chapter", {"", "a jump b jump", "jump jump"}, 1, 2},
        {"one chapter: its first occurrence", {"", "", "", "... jump"}, 3, 4},
        {"a later chapter with more, after a tie", {"jump", "jump", "jump jump jump"}, 2, 0},
    };
    for (const Case& c : cases) {
        const CommandIndex index = indexOf(c.chapters);
        const auto& jump = command(index, "jump");
        EXPECT_EQ(jump.explaining.entry, c.entry) << c.name;
        EXPECT_EQ(jump.explaining.offset, c.offset) << c.name;
        EXPECT_EQ(jump.explaining.length, 4) << c.name;
    }
}

// The first chapter alone overfills the list of places by five, and the second adds one more
// occurrence: the list stops at the cap while the count goes on to the cap plus 6.
TEST(CommandIndexing, PlacesAreCappedButAllAreCounted) {
    std::string many;
    for (std::size_t i = 0; i < behaviour::kCommandPlacesMax + 5; ++i) many += "wait\r\n";
    const CommandIndex index = indexOf({many, "wait"});
    const auto& wait = command(index, "wait");
    EXPECT_EQ(wait.places.size(), behaviour::kCommandPlacesMax);
    EXPECT_EQ(wait.occurrences, behaviour::kCommandPlacesMax + 6);
    EXPECT_EQ(wait.explaining.entry, 0);
}

TEST(CommandIndexing, TheFilterFindsTheTypedLettersAnywhereIgnoringCase) {
    const CommandIndex index = indexOf({"actor.near car.near text.show wait while"});
    // filterCommands gives indices into index.commands, in the order of the list; they are turned
    // into names here so that a failure can be read.
    const auto names = [&](std::u16string_view typed) {
        std::vector<std::string> out;
        for (const std::size_t i : behaviour::filterCommands(index, typed)) out.push_back(index.commands[i].name);
        return out;
    };
    EXPECT_EQ(names(u""), (std::vector<std::string>{"actor.near", "car.near", "text.show", "wait", "while"}));
    EXPECT_EQ(names(u"NEAR"), (std::vector<std::string>{"actor.near", "car.near"}));
    EXPECT_EQ(names(u"wh"), (std::vector<std::string>{"while"}));
    // The dot is matched as a plain character like the letters around it, across the two parts of
    // the name.
    EXPECT_EQ(names(u"t.s"), (std::vector<std::string>{"text.show"}));
    EXPECT_EQ(names(u"ai"), (std::vector<std::string>{"wait"}));
    EXPECT_EQ(names(u"ждать"), std::vector<std::string>{});
    EXPECT_EQ(names(u"x y"), std::vector<std::string>{});
}

using IndexOverData = fakes::FormTest;

TEST_F(IndexOverData, ChaptersAreReadAsShownAndUnreadOnesAreNamed) {
    // Every file but those of "Зоны" and "Гаражи"; one with LF lines, one
    // holding a zero byte past which nothing counts.
    for (const auto& e : reader::ChapterTable) writeChapter(e, "x");
    writeChapter(behaviour::chapterEntry("Label15"), "wait\nwait\nrepeat");
    // The length is given because a plain literal would end at the zero byte: 4 + 1 + 6 + 1 + 6 =
    // 18. Only "wait" before the zero counts. Were the rest read too, this chapter would mention
    // "repeat" twice and take the explaining place from "Label15".
    writeChapter(behaviour::chapterEntry("Label6"), std::string("wait\0repeat repeat", 18));
    std::filesystem::remove(full("Data/workgroup.dll"));
    std::filesystem::remove(full("Data/Form1.dll"));

    const CommandIndex index = behaviour::buildCommandIndex(memo.capacity());
    EXPECT_EQ(index.unread, (std::vector<int>{19, 20}));
    EXPECT_EQ(behaviour::commandIndexStatus(index), u"Команд: 2. Не прочитаны: Зоны, Гаражи.");
    const auto& repeat = command(index, "repeat");
    EXPECT_EQ(repeat.chapters, 1);
    EXPECT_EQ(repeat.explaining.entry, 14);
    // In the file "repeat" stands at 10, after two lines of "wait" and LF; each LF shown as CR LF
    // adds one, which gives 12.
    EXPECT_EQ(repeat.explaining.offset, 12) << "offsets as the view shows the text, CR LF";
    EXPECT_EQ(command(index, "wait").explaining.entry, 14);
}

TEST_F(IndexOverData, AChangedChapterFileMakesTheStampsDiffer) {
    for (const auto& e : reader::ChapterTable) writeChapter(e);
    const auto before = behaviour::stampChapters();
    EXPECT_EQ(behaviour::stampChapters(), before);
    // Index 14 is the entry "Label15". It has to be found here, or its being gone further down
    // would prove nothing.
    ASSERT_TRUE(before[14].found);
    writeChapter(behaviour::chapterEntry("Label15"), "a longer text than before");
    EXPECT_NE(behaviour::stampChapters(), before);
    std::filesystem::remove(full("Data/d3d8thk.dll"));
    const auto gone = behaviour::stampChapters();
    EXPECT_FALSE(gone[14].found);
    // The stamps follow the order of ChapterTable, and a missing file marks its own entry without
    // touching its neighbour.
    EXPECT_TRUE(gone[13].found);
}

TEST(CommandIndexOverShippedChapters, TheKeywordsAndTheSpellingsTheChaptersUseAreListed) {
    // The chapter paths are relative to the current directory, which belongs to the whole process.
    // It is put back right after the index is built, before the checks, so that later tests start
    // from where they expect.
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(VEXLO_SOURCE_DIR);
    const CommandIndex index = behaviour::buildCommandIndex(SIZE_MAX);
    std::filesystem::current_path(previous);
    EXPECT_TRUE(index.unread.empty());
    for (const std::string_view keyword : behaviour::kScriptKeywords)
        EXPECT_NO_THROW(command(index, keyword)) << keyword << " is introduced by no chapter";
    for (const char* name : {"actor.near", "text.show", "mission.pass"}) EXPECT_NO_THROW(command(index, name)) << name;
    // An entry exists only because some chapter holds the command, and script file names such as
    // "first.vxs" must not slip in as dotted names.
    for (const auto& c : index.commands) {
        EXPECT_GE(c.chapters, 1) << c.name;
        EXPECT_EQ(c.name.find(".vxs"), std::string::npos);
    }
}

}  // namespace
