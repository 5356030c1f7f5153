/*
 * Checks the key help, as rows and as text, against the key map it has to agree with. The first
 * test takes each binding's label and its command's words from the key map and looks them up in
 * the rows, using split to take a row's joined keys apart. The second walks the text line by line
 * beside the same rows, so it relies on both coming in one order.
 */
#include "keyhelp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "utf8.h"

namespace {

using behaviour::KeyHelpRow;

// The last part has no comma after it: find gives npos, and substr cuts the oversized count at the
// end of the string. An empty string yields one empty part, so front() on the result is valid.
std::vector<std::u16string> split(const std::u16string& keys) {
    std::vector<std::u16string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = keys.find(u", ", start);
        parts.push_back(keys.substr(start, comma - start));
        if (comma == std::u16string::npos) return parts;
        start = comma + 2;
    }
}

}  // namespace

TEST(KeyHelp, EveryCommandOfTheKeyMapComesOnceWithEveryKeyThatRunsIt) {
    const std::vector<KeyHelpRow> rows = behaviour::keyHelpRows();
    std::set<int> commands;
    for (const behaviour::KeyBinding& b : behaviour::keyMap()) {
        commands.insert(static_cast<int>(b.command));
        const std::u16string label = behaviour::keyLabel(b.key, b.modifiers);
        const std::u16string_view what = behaviour::commandHelp(b.command);
        ASSERT_FALSE(what.empty()) << core::utf8::fromUtf16(label);
        const auto row = std::find_if(rows.begin(), rows.end(), [&](const KeyHelpRow& r) { return r.what == what; });
        ASSERT_NE(row, rows.end()) << core::utf8::fromUtf16(label);
        const std::vector<std::u16string> keys = split(row->keys);
        EXPECT_NE(std::find(keys.begin(), keys.end(), label), keys.end())
            << core::utf8::fromUtf16(label) << " is not in " << core::utf8::fromUtf16(row->keys);
    }
    // The map's rows first, one per command, in the order of their first binding.
    ASSERT_GE(rows.size(), commands.size());
    for (std::size_t i = 0; i < commands.size(); ++i)
        EXPECT_EQ(std::count_if(rows.begin(), rows.begin() + commands.size(),
                                [&](const KeyHelpRow& r) { return r.what == rows[i].what; }),
                  1);
    EXPECT_EQ(split(rows[0].keys).front(),
              behaviour::keyLabel(behaviour::keyMap()[0].key, behaviour::keyMap()[0].modifiers));
    // The keys the controls answer follow, each with its words.
    for (std::size_t i = commands.size(); i < rows.size(); ++i) {
        EXPECT_FALSE(rows[i].keys.empty());
        EXPECT_FALSE(rows[i].what.empty()) << core::utf8::fromUtf16(rows[i].keys);
    }
}

TEST(KeyHelp, TheTextPutsEachRowsWordsInOneColumnOnALineOfItsOwn) {
    const std::vector<KeyHelpRow> rows = behaviour::keyHelpRows();
    const std::u16string text = behaviour::keyHelpText(20);
    std::size_t start = 0;
    for (const KeyHelpRow& row : rows) {
        const std::size_t end = text.find(u"\r\n", start);
        // An ASSERT, because with npos the next start would wrap round to 1 and the later lines
        // would be compared at the wrong place.
        ASSERT_NE(end, std::u16string::npos);
        const std::u16string line = text.substr(start, end - start);
        EXPECT_EQ(line.substr(0, row.keys.size()), row.keys);
        // Short keys are padded to the column; longer ones keep one space.
        const std::size_t words = row.keys.size() < 20 ? 20 : row.keys.size() + 1;
        // With keys of 2 characters this is 18 spaces and the words begin at 20; with 20
        // characters it is one space and they begin at 21.
        EXPECT_EQ(line.substr(row.keys.size(), words - row.keys.size()), std::u16string(words - row.keys.size(), u' '))
            << core::utf8::fromUtf16(line);
        EXPECT_EQ(line.substr(words), row.what);
        start = end + 2;
    }
    // Nothing may follow the line break of the last row.
    EXPECT_EQ(start, text.size());
}
