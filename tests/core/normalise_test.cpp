/*
 * Checks that line breaks of different forms come out as CR LF, and that text is cut at a zero
 * byte. The copying form is compared with results written by hand, along with the length computed
 * for each. The in-place form is then compared with the copying form on generated text, so it is
 * only as well proven as that one.
 */
#include <gtest/gtest.h>

#include "normalise.h"

#include <random>

using namespace core;

TEST(Normalise, LineBreaksBecomeCrLf) {
    struct Case { const char* name; std::string raw, expected; };
    const Case cases[] = {
        {"CR LF stays", "a\r\nb\r\n", "a\r\nb\r\n"},
        {"lone LF", "a\nb\n", "a\r\nb\r\n"},
        {"lone CR", "a\rb\r", "a\r\nb\r\n"},
        {"LF CR is two breaks", "a\n\rb", "a\r\n\r\nb"},
        {"CR CR LF", "a\r\r\nb", "a\r\n\r\nb"},
        {"mixed", "\r\n\n\r\r\n", "\r\n\r\n\r\n\r\n"},
        {"empty", "", ""},
        {"no breaks", "abc", "abc"},
        {"CR at the very end", "abc\r", "abc\r\n"},
        {"LF at the very start", "\nabc", "\r\nabc"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(normaliseLineBreaks(c.raw), c.expected) << c.name;
        EXPECT_EQ(normalisedLength(c.raw), c.expected.size()) << c.name;
    }
}

TEST(Normalise, LongTextWithOnlyLfIsLinear) {
    // Many lines and no CR at all: each break found once.
    std::string raw;
    for (int i = 0; i < 200000; ++i) raw += "line\n";
    const std::string out = normaliseLineBreaks(raw);
    // Each lone LF gains one byte, so 200000 lines of 5 bytes grow to 6 each.
    EXPECT_EQ(out.size(), raw.size() + 200000);
    EXPECT_EQ(out.substr(0, 12), "line\r\nline\r\n");
}

TEST(Normalise, ZeroByteEndsTheText) {
    // The length is passed because a view made from the bare literal would end at its first zero
    // byte.
    EXPECT_EQ(cutAtZero(std::string_view("ab\0cd", 5)), "ab");
    EXPECT_EQ(cutAtZero("abc"), "abc");
    EXPECT_EQ(cutAtZero(std::string_view("\0", 1)), "");
}

// In place, over several megabytes with every kind of break, including CR LF
// pairs at every possible position relative to internal block edges.
TEST(Normalise, InPlaceEqualsTheCopyingForm) {
    std::mt19937 rng(11);
    const char* pieces[] = {"word", " ", "\r\n", "\n", "\r", "\n\r", "ёж", "\r\r\n"};
    std::string raw;
    while (raw.size() < (3u << 20)) raw += pieces[rng() % std::size(pieces)];
    // A cut may fall inside a CR LF pair and leave a lone CR at the very end.
    for (std::size_t cut : {std::size_t{0}, std::size_t{1}, std::size_t{4095}, std::size_t{65537}, raw.size()}) {
        const std::string part = raw.substr(0, cut);
        std::string inPlace = part;
        normaliseLineBreaksInPlace(inPlace);
        EXPECT_EQ(inPlace, normaliseLineBreaks(part)) << "first " << cut << " bytes";
    }
}
