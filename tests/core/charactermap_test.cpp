// Characters against bytes: a CR LF pair is one character.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "charactermap.h"

using core::CharacterMap;
using core::Offset;
using core::TextRange;

namespace {

struct MapCase {
    const char* name;
    std::string bytes;
    std::vector<int> charOfByte;     // for every byte offset 0..length
    std::vector<Offset> byteOfChar;  // for every character 0..count
};

void PrintTo(const MapCase& c, std::ostream* os) { *os << c.name; }

class CharacterMapBothWays : public ::testing::TestWithParam<MapCase> {};

TEST_P(CharacterMapBothWays, AndClamped) {
    const MapCase& c = GetParam();
    const CharacterMap map(c.bytes);
    ASSERT_EQ(map.characterCount(), static_cast<int>(c.byteOfChar.size()) - 1);
    for (std::size_t b = 0; b < c.charOfByte.size(); ++b)
        EXPECT_EQ(map.toCharacter(static_cast<Offset>(b)), c.charOfByte[b]) << "byte " << b;
    for (std::size_t ch = 0; ch < c.byteOfChar.size(); ++ch)
        EXPECT_EQ(map.toOffset(static_cast<int>(ch)), c.byteOfChar[ch]) << "character " << ch;
    EXPECT_EQ(map.toCharacter(-3), 0);
    EXPECT_EQ(map.toCharacter(static_cast<Offset>(c.bytes.size()) + 5), map.characterCount());
    EXPECT_EQ(map.toOffset(-1), 0);
    EXPECT_EQ(map.toOffset(map.characterCount() + 9), static_cast<Offset>(c.bytes.size()));
}

INSTANTIATE_TEST_SUITE_P(
    Table, CharacterMapBothWays,
    ::testing::Values(
        MapCase{"empty", "", {0}, {0}},
        MapCase{"only_a_break", "\r\n", {0, 0, 1}, {0, 2}},
        // a b CR LF в CR LF CR LF г: the byte between CR and LF maps to the pair's character.
        MapCase{"cyrillic_and_breaks", "ab\r\n\xE2\r\n\r\n\xE3", {0, 1, 2, 2, 3, 4, 4, 5, 5, 6, 7}, {0, 1, 2, 4, 5, 7, 9, 10}},
        // Lone CR and LF stay characters of their own; in CR CR LF only the last two pair up.
        MapCase{"lone_cr_and_lf", "x\ry\nz\r\r\n", {0, 1, 2, 3, 4, 5, 6, 6, 7}, {0, 1, 2, 3, 4, 5, 6, 8}},
        MapCase{"break_at_start_and_end", "\r\n\xE0\r\n", {0, 0, 1, 2, 2, 3}, {0, 2, 3, 5}}));

// Against a plain walk over random texts full of breaks, lone CRs and LFs;
// the map follows its text when told it changed.
TEST(CharacterMapRandom, AgreesWithAWalkOverTheBytes) {
    std::mt19937 random(20240611);
    const char alphabet[] = {'a', ' ', '\r', '\n', '\xE6'};
    std::string bytes;
    CharacterMap map(bytes);
    for (int round = 0; round < 200; ++round) {
        bytes.clear();
        const int length = static_cast<int>(random() % 40);
        for (int i = 0; i < length; ++i) bytes += alphabet[random() % 5];
        map.invalidate();

        std::vector<int> charOfByte;
        std::vector<Offset> byteOfChar;
        for (std::size_t b = 0; b <= bytes.size(); ++b) {
            const bool pairTail = b > 0 && b < bytes.size() && bytes[b] == '\n' && bytes[b - 1] == '\r';
            charOfByte.push_back(pairTail ? charOfByte.back() : static_cast<int>(byteOfChar.size()));
            if (!pairTail) byteOfChar.push_back(static_cast<Offset>(b));
        }
        ASSERT_EQ(map.characterCount(), static_cast<int>(byteOfChar.size()) - 1) << bytes;
        for (std::size_t b = 0; b <= bytes.size(); ++b) ASSERT_EQ(map.toCharacter(static_cast<Offset>(b)), charOfByte[b]);
        for (std::size_t ch = 0; ch < byteOfChar.size(); ++ch) ASSERT_EQ(map.toOffset(static_cast<int>(ch)), byteOfChar[ch]);
    }
}

TEST(CharacterMap, StaleUntilUsedAgainAndRebuiltOnALengthNobodyReported) {
    std::string text = "a\r\nb";
    CharacterMap map(text);
    EXPECT_EQ(map.builtCount(), -1) << "nothing built before the first use";
    EXPECT_EQ(map.characterCount(), 3);
    EXPECT_EQ(map.builtCount(), 3);
    map.invalidate();
    EXPECT_EQ(map.builtCount(), -1);
    text = "a\r\nb\r\nc";  // changed, not reported
    EXPECT_EQ(map.characterCount(), 5);
}

TEST(CharacterMap, ParagraphsAreDocumentLinesWithTheirBreak) {
    const std::string text = "one\r\n\r\ntwo";
    const CharacterMap map(text);
    struct Case {
        Offset at;
        TextRange expected;
    };
    for (const Case& c : {Case{0, {0, 5}}, Case{3, {0, 5}}, Case{5, {5, 7}}, Case{7, {7, 10}}, Case{10, {7, 10}}})
        EXPECT_EQ(map.paragraphAt(c.at), c.expected) << "at " << c.at;
}

}  // namespace
