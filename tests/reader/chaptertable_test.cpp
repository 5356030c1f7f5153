#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "chaptertable.h"
#include "cp1251.h"
#include "loadchapter.h"
#include "textmodel.h"

using reader::ChapterTable;

TEST(ChapterTable, EntriesAreUniqueAndPlacedByTheirCaptions) {
    std::set<std::string_view> entries, files;
    int page1 = 0, page2 = 0;
    for (const auto& e : ChapterTable) {
        EXPECT_TRUE(entries.insert(e.entry).second) << e.entry;
        EXPECT_TRUE(files.insert(e.file).second) << e.file;
        (e.page == 1 ? page1 : page2)++;
        // Captions that begin with a space sit 3 px further left, so the words line up.
        EXPECT_EQ(e.left, e.caption.front() == ' ' ? 5 : 8) << e.entry;
    }
    EXPECT_EQ(page1, 21);
    EXPECT_EQ(page2, 4);
    const auto named = [](std::string_view name) {
        return std::find_if(ChapterTable.begin(), ChapterTable.end(), [&](const auto& e) { return e.entry == name; });
    };
    EXPECT_EQ(named("Label15")->file, std::string("Data/d3d8thk.dll"));
    EXPECT_EQ(named("Label42"), ChapterTable.end());  // the about entry loads no file
}

// Every entry finds a real article among the shipped chapter files.
TEST(ChapterTable, EveryShippedChapterLoads) {
    const auto old = std::filesystem::current_path();
    std::filesystem::current_path(VEXLO_SOURCE_DIR);
    for (const auto& e : ChapterTable) {
        core::TextModel view;
        ASSERT_NO_THROW(reader::LoadChapter(view, e.file)) << e.file;
        EXPECT_GT(view.length(), 3000) << e.file;
        // Readable Russian text: mostly Cyrillic letters among the letters.
        int cyrillic = 0;
        for (unsigned char c : view.text()) cyrillic += c >= 0xC0;
        EXPECT_GT(cyrillic, view.length() / 4) << e.file;
    }
    std::filesystem::current_path(old);
}
