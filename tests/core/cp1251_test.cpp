#include <gtest/gtest.h>

#include "cp1251.h"

using namespace core;

TEST(Cp1251, EveryByteRoundTripsThroughUnicode) {
    for (int b = 0; b < 256; ++b) {
        const char16_t u = cp1251::toUnicode(static_cast<unsigned char>(b));
        EXPECT_EQ(cp1251::fromUnicode(u), b) << "byte " << b;
    }
}

TEST(Cp1251, KnownCharacters) {
    struct Case { unsigned char byte; char16_t unicode; };
    const Case cases[] = {{0x41, u'A'}, {0xC0, u'А'}, {0xFF, u'я'}, {0xA8, u'Ё'}, {0xB8, u'ё'},
                          {0x88, u'€'}, {0xB9, u'№'}, {0x98, 0x0098}, {0xA0, 0x00A0}, {0x97, u'—'}};
    for (const Case& c : cases) EXPECT_EQ(cp1251::toUnicode(c.byte), c.unicode) << int(c.byte);
}

TEST(Cp1251, EncodeRefusesCharactersOutsideTheCodePage) {
    EXPECT_EQ(cp1251::encode(u"Пример"), std::string("\xCF\xF0\xE8\xEC\xE5\xF0"));
    EXPECT_FALSE(cp1251::encode(u"日本").has_value());
    EXPECT_FALSE(cp1251::encode(u"a\xD83D\xDE00").has_value());  // a surrogate pair
    // Read back from a control: what the code page lacks becomes the substitute.
    EXPECT_EQ(cp1251::encode(u"Пр日\xD83D", '?'), std::string("\xCF\xF0??"));
    EXPECT_EQ(cp1251::decode("\xCF\xF0\xE8"), std::u16string(u"При"));
}

// Text as it leaves the view: a CR LF pair is one line feed; a CR or LF on
// its own, and every other byte, decode as themselves.
TEST(Cp1251, DecodeLinesMakesEachCrLfOneLineFeed) {
    struct Case { const char* name; std::string bytes; std::u16string text; };
    const Case cases[] = {
        {"empty", "", u""},
        {"one pair", "a\r\nb", u"a\nb"},
        {"pairs only", "\r\n\r\n", u"\n\n"},
        {"CR before a pair", "\r\r\n", u"\r\n"},
        {"LF CR is no pair", "\n\r", u"\n\r"},
        {"CR at the end", "a\r", u"a\r"},
        {"Cyrillic around a pair", "\xCF\xF0\r\n\xE8", u"Пр\nи"},
        {"0x98 and a zero byte", std::string("\x98\0z", 3), std::u16string(u"\x0098\0z", 3)},
    };
    for (const Case& c : cases) EXPECT_EQ(cp1251::decodeLines(c.bytes), c.text) << c.name;

    // A long text: as many line feeds as pairs, the rest unchanged.
    std::string lines;
    for (int i = 0; i < 100000; ++i) lines += "\xF1\xF2\xF0\xEE\xEA\xE0\r\n";
    const std::u16string text = cp1251::decodeLines(lines);
    ASSERT_EQ(text.size(), 100000u * 7);
    EXPECT_EQ(text.substr(text.size() - 14), u"строка\nстрока\n");
}

// The code page's lower-casing, byte by byte: every byte not listed stays.
TEST(Cp1251, LowerTableMatchesTheCodePage) {
    std::array<int, 256> expected{};
    for (int b = 0; b < 256; ++b) expected[b] = b;
    for (int b = 0x41; b <= 0x5A; ++b) expected[b] = b + 0x20;
    for (int b = 0xC0; b <= 0xDF; ++b) expected[b] = b + 0x20;
    const std::pair<int, int> others[] = {{0xA8, 0xB8}, {0x80, 0x90}, {0x81, 0x83}, {0x8A, 0x9A}, {0x8C, 0x9C},
                                          {0x8D, 0x9D}, {0x8E, 0x9E}, {0x8F, 0x9F}, {0xA1, 0xA2}, {0xA3, 0xBC},
                                          {0xA5, 0xB4}, {0xAA, 0xBA}, {0xAF, 0xBF}, {0xB2, 0xB3}, {0xBD, 0xBE}};
    for (auto [upper, lower] : others) expected[upper] = lower;
    for (int b = 0; b < 256; ++b) EXPECT_EQ(cp1251::toLower(static_cast<unsigned char>(b)), expected[b]) << "byte " << b;
}
