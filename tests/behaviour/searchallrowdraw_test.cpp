// A search row's pieces: the spaces around the occurrence kept, each piece
// where the one before it ends, "…" where the row is cut.
#include <gtest/gtest.h>

#include "searchallrowdraw.h"

namespace {

// Every character 1 wide in the plain font, 2 in bold.
int measure(std::u16string_view text, bool bold) { return static_cast<int>(text.size()) * (bold ? 2 : 1); }

using Pieces = std::vector<behaviour::RowPiece>;

std::string describe(const Pieces& pieces) {
    std::string out;
    for (const auto& p : pieces) {
        out += "[" + std::to_string(p.x) + (p.bold ? " b " : " ");
        for (char16_t c : p.text) out += c == u'\u2026' ? std::string("...") : std::string(1, static_cast<char>(c));
        out += "]";
    }
    return out;
}

TEST(SearchAllRowDraw, PiecesAndCuts) {
    const std::u16string row = u"Ch: one word two";  // the occurrence "word" at 8
    const struct {
        int width;
        const char* want;
    } cases[] = {
        {100, "[0 Ch: one ][8 b word][16  two]"},  // fits: the spaces before and after stay
        {20, "[0 Ch: one ][8 b word][16  two]"},   // exactly
        {19, "[0 Ch: one ][8 b word][16  t...]"},  // cut after the occurrence
        {15, "[0 Ch: one ][8 b wo...]"},           // inside it, "…" in bold
        {9, "[0 Ch: one ...]"},                    // before it
        {1, "[0 ...]"},
        {0, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(describe(behaviour::layOutRow(row, 8, 4, c.width, measure)), c.want) << c.width;
}

TEST(SearchAllRowDraw, OddMarks) {
    // The occurrence at the start, at the end, empty, or past the text.
    EXPECT_EQ(describe(behaviour::layOutRow(u"word x", 0, 4, 50, measure)), "[0 b word][8  x]");
    EXPECT_EQ(describe(behaviour::layOutRow(u"x word", 2, 4, 50, measure)), "[0 x ][2 b word]");
    EXPECT_EQ(describe(behaviour::layOutRow(u"x word", 2, 0, 50, measure)), "[0 x ][2 word]");
    EXPECT_EQ(describe(behaviour::layOutRow(u"abc", 10, 5, 50, measure)), "[0 abc]");
    EXPECT_EQ(describe(behaviour::layOutRow(u"", 0, 0, 50, measure)), "");
}

}  // namespace
