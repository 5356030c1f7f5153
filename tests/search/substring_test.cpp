// Every byte against every byte: a haystack byte matches a term byte exactly
// when they are equal, or, without match case, when they lower-case alike;
// checked with the byte at the term's start, middle and end, since the fast
// search treats those differently.
#include <gtest/gtest.h>

#include <string>

#include "cp1251.h"
#include "substring.h"

namespace {

TEST(FindBytes, EveryBytePairAtEveryPlaceInTheTerm) {
    const auto& lower = core::cp1251::lowerTable();
    constexpr std::size_t kAt = 20;  // inside the first 32-byte turn of the vector scan
    for (int h = 0; h < 256; ++h) {
        std::string haystack(40, '\x01');
        haystack[kAt] = static_cast<char>(h);
        for (int t = 0; t < 256; ++t) {
            if (t == 1 || h == 1) continue;  // the filler byte
            const char b = static_cast<char>(t);
            const struct {
                std::string term;
                std::size_t at;
            } places[] = {{std::string(1, b), kAt},
                          {std::string(1, b) + "\x01", kAt},
                          {std::string("\x01") + b, kAt - 1},
                          {std::string("\x01") + b + "\x01", kAt - 1}};
            for (const auto& place : places) {
                for (const bool matchCase : {true, false}) {
                    const bool same = matchCase ? h == t : lower[h] == lower[t];
                    const std::size_t want = same ? place.at : std::string_view::npos;
                    ASSERT_EQ(search::findBytes(haystack, place.term, matchCase), want)
                        << "byte " << h << " term byte " << t << " term size " << place.term.size();
                    ASSERT_EQ(search::detail::findBytesScalar(haystack, place.term, matchCase), want)
                        << "byte " << h << " term byte " << t << " term size " << place.term.size();
                }
            }
        }
    }
}

TEST(FindBytes, EmptyAndOversizedTerms) {
    EXPECT_EQ(search::findBytes("abc", "", true), std::string_view::npos);
    EXPECT_EQ(search::findBytes("", "", false), std::string_view::npos);
    EXPECT_EQ(search::findBytes("abc", "abcd", false), std::string_view::npos);
    EXPECT_EQ(search::findBytes("abc", "ABC", false), 0u);
}

// Many candidates that pass the first/last filter but fail in the middle,
// with the one true occurrence at the very end of a long text.
TEST(FindBytes, NearMissesBeforeTheOccurrenceAtTheEnd) {
    std::string text;
    for (int i = 0; i < 5000; ++i) text += "a-xa";
    const std::string term = "a-ya";
    text += term;
    EXPECT_EQ(search::findBytes(text, term, true), text.size() - term.size());
    EXPECT_EQ(search::findBytes(text, "A-YA", false), text.size() - term.size());
    EXPECT_EQ(search::findBytes(text, "A-YA", true), std::string_view::npos);
}

}  // namespace
