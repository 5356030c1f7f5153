// The other keyboard layout, the nearest words and the edit distance under
// them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cp1251.h"
#include "keyboardlayout.h"
#include "nearestwords.h"

namespace {

std::string cp(std::u16string_view text) { return core::cp1251::encode(text).value(); }

TEST(KeyboardLayout, BothWays) {
    const struct {
        std::u16string typed, meant;
    } cases[] = {
        {u"vfibyf", u"машина"},
        {u"VFIBYF", u"МАШИНА"},
        {u"frnth", u"актер"},
        {u"`krf", u"ёлка"},
        {u"nfqvth ,kjrf", u"таймер блока"},
        {u"ьфсршту", u"machine"},
        {u"фсещкютуфк", u"actor.near"},
        {u"Ащкь1", u"Form1"},
        {u"\"vfibyf\"", u"\"машина\""},  // the phrase's quotes stay
        {u"123 !?", u"123 !?"},
        {u"", u""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(search::switchLayout(c.typed), c.meant) << cp(c.typed);
        // Read back, the keys give what was typed (where the term had no
        // character outside the two layouts' letters).
        if (c.typed.find(u'"') == std::u16string::npos) {
            EXPECT_EQ(search::switchLayout(c.meant), c.typed) << cp(c.meant);
        }
    }
}

TEST(EditDistance, Table) {
    const struct {
        const char* a;
        const char* b;
        std::size_t limit, distance;
    } cases[] = {
        {"", "", 2, 0},
        {"abc", "abc", 2, 0},
        {"abc", "abd", 2, 1},
        {"abc", "ab", 2, 1},
        {"ab", "abc", 2, 1},
        {"abc", "acb", 2, 1},
        {"abcd", "badc", 2, 2},
        {"abc", "", 2, 3},
        {"kitten", "sitting", 2, 3},
        {"kitten", "sitting", 3, 3},
        {"ca", "abc", 3, 3},
        {"abcdef", "a", 2, 3},
    };
    for (const auto& c : cases) EXPECT_EQ(search::editDistance(c.a, c.b, c.limit), c.distance) << c.a << " " << c.b;
}

class Nearest : public ::testing::Test {
protected:
    void SetUp() override {
        words.addText(
            cp(u"Таймер запускает таймер. Таймера нет, таймеры есть; ТАЙМЕРОМ. Тайна и тайник.\r\n"
               u"Актёр, актёра, актёру. Зона, зоны, зоне, зонт. Кот, код, кит."));
    }
    search::WordList words;
};

TEST_F(Nearest, OneOrTwoLettersOffMostUsedFirst) {
    using Words = std::vector<std::u16string>;
    EXPECT_EQ(words.nearest(u"таймор"), (Words{u"таймер", u"таймера", u"таймеры"}));
    EXPECT_EQ(words.nearest(u"ТАЙМОР", 1), (Words{u"таймер"}));
    // ё kept as the manual writes it; compared as е.
    EXPECT_EQ(words.nearest(u"актор", 1), (Words{u"актёр"}));
    // A short word: one letter off only.
    EXPECT_EQ(words.nearest(u"кат"), (Words{u"кит", u"кот"}));  // not код, two letters off
    EXPECT_EQ(words.nearest(u"зонд"), (Words{u"зона", u"зоне", u"зонт"}));
    // A word of the list itself is not offered; nothing is near enough.
    EXPECT_EQ(words.nearest(u"тайна"), (Words{u"тайник"}));
    EXPECT_TRUE(words.nearest(u"велосипед").empty());
    EXPECT_TRUE(words.nearest(u"").empty());
    EXPECT_TRUE(words.nearest(u"\u2603\u2603\u2603").empty());
}

}  // namespace
