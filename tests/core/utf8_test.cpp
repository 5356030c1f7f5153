/*
 * Converts between UTF-8 and UTF-16 and compares the results with tables. Well-formed text must
 * convert exactly in both directions. Malformed input is not refused but turned into U+FFFD, which
 * loses the original bytes, so those cases are checked in one direction only.
 */
#include <gtest/gtest.h>

#include <string>

#include "utf8.h"

namespace {

using core::utf8::fromUtf16;
using core::utf8::toUtf16;

TEST(Utf8, WellFormedTextRoundTrips) {
    const struct {
        const char* what;
        std::string utf8;
        std::u16string utf16;
    } cases[] = {
        {"empty", "", u""},
        {"ASCII", "Data/mss32.dll", u"Data/mss32.dll"},
        {"two bytes", "Циклы", u"Циклы"},
        {"three bytes", "\xE2\x80\xA6 \xE2\x84\x96", u"\u2026 \u2116"},
        {"four bytes: a surrogate pair", "\xF0\x9F\x93\x96", u"\U0001F4D6"},
        {"the last code point", "\xF4\x8F\xBF\xBF", u"\U0010FFFF"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(toUtf16(c.utf8), c.utf16) << c.what;
        EXPECT_EQ(fromUtf16(c.utf16), c.utf8) << c.what;
    }
}

// Decoding resumes at the byte after a rejected one, so the three bytes of an encoded surrogate
// give three replacement characters, not one.
TEST(Utf8, WhatIsNotWellFormedBecomesTheReplacementCharacter) {
    const struct {
        const char* what;
        std::string utf8;
        std::u16string utf16;
    } toWide[] = {
        {"a stray byte", "a\xFF" "b", u"a\uFFFDb"},
        {"cut short at the end", "a\xD0", u"a\uFFFD"},
        {"a continuation byte alone", "\x80x", u"\uFFFDx"},
        {"overlong", "\xC0\xAF", u"\uFFFD\uFFFD"},
        {"an encoded surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
        {"past U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
    };
    for (const auto& c : toWide) EXPECT_EQ(toUtf16(c.utf8), c.utf16) << c.what;

    // The literal is split so that b is not read as another digit of the \xBD escape.
    EXPECT_EQ(fromUtf16(std::u16string{u'a', char16_t(0xD800), u'b'}), "a\xEF\xBF\xBD" "b");  // a high half alone
    EXPECT_EQ(fromUtf16(std::u16string{char16_t(0xDC00)}), "\xEF\xBF\xBD");                    // a low half first
}

}  // namespace
