// Characters, words and sentences of the view's text, in bytes.
#include <gtest/gtest.h>

#include <string>

#include "textunits.h"

using core::Offset;
using core::TextRange;

namespace {

// A position in a text with the expected results of one step forward and one step back from it.
struct StepCase {
    const char* name;
    std::string text;
    Offset from;
    Offset next, previous;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// StepCase. A failing case is then printed by name instead of as raw bytes.
void PrintTo(const StepCase& c, std::ostream* os) { *os << c.name; }

class CharacterSteps : public ::testing::TestWithParam<StepCase> {};

TEST_P(CharacterSteps, OnAndBack) {
    const StepCase& c = GetParam();
    EXPECT_EQ(core::nextCharacter(c.text, c.from), c.next);
    EXPECT_EQ(core::previousCharacter(c.text, c.from), c.previous);
}

// A CR LF pair is one character: from 1 the step on goes to 3, and from 2, between its bytes, the
// steps lead to 3 and 1. A position beyond the end counts as the end, so 9 in "a\r\n" steps back
// to 1. From -4 both steps give 0; the step on does not go to 1.
INSTANTIATE_TEST_SUITE_P(
    Table, CharacterSteps,
    ::testing::Values(StepCase{"inside_a_word", "abc", 1, 2, 0},
                      StepCase{"over_a_line_break", "a\r\nb", 1, 3, 0},
                      StepCase{"back_over_a_line_break", "a\r\nb", 3, 4, 1},
                      StepCase{"from_inside_a_pair_to_its_edges", "a\r\nb", 2, 3, 1},
                      StepCase{"stray_cr_is_one_byte", "a\rb", 1, 2, 0},
                      StepCase{"at_the_ends", "ab", 0, 1, 0},
                      StepCase{"past_the_ends_clamped", "a\r\n", 9, 3, 1},
                      StepCase{"before_the_start_clamped", "ab", -4, 0, 0},
                      StepCase{"empty_text", "", 0, 0, 0}));

// Ctrl+Right and Ctrl+Left.
class WordStops : public ::testing::TestWithParam<StepCase> {};

// The steps are not mirror images. From the line end at 7, one step on passes the break and the
// blanks that open the next line and stops at the word at 11; going back from 11 stops at the line
// start, 9, and then at the line end, 7.
TEST_P(WordStops, OnAndBack) {
    const StepCase& c = GetParam();
    EXPECT_EQ(core::nextWordStop(c.text, c.from), c.next);
    EXPECT_EQ(core::previousWordStop(c.text, c.from), c.previous);
}

//  "ab cd  \r\n\t ef\r\ng" : 0 ab | 2 ' ' | 3 cd | 5 two spaces | 7 CR LF | 9 tab, space | 11 ef | 13 CR LF | 15 g
INSTANTIATE_TEST_SUITE_P(
    Table, WordStops,
    ::testing::Values(StepCase{"word_start", "ab cd  \r\n\t ef\r\ng", 0, 3, 0},
                      StepCase{"inside_a_word", "ab cd  \r\n\t ef\r\ng", 4, 7, 3},
                      StepCase{"on_blanks_before_a_break", "ab cd  \r\n\t ef\r\ng", 5, 7, 3},
                      StepCase{"line_end", "ab cd  \r\n\t ef\r\ng", 7, 11, 3},
                      StepCase{"line_start_before_blanks", "ab cd  \r\n\t ef\r\ng", 9, 11, 7},
                      StepCase{"after_blanks_that_open_a_line", "ab cd  \r\n\t ef\r\ng", 11, 13, 9},
                      StepCase{"line_start_of_a_word", "ab cd  \r\n\t ef\r\ng", 15, 16, 13},
                      StepCase{"text_end", "ab cd  \r\n\t ef\r\ng", 16, 16, 15},
                      StepCase{"inside_a_pair", "ab\r\ncd", 3, 4, 2},
                      StepCase{"empty_lines_one_stop_each", "a\r\n\r\nb", 3, 5, 1},
                      StepCase{"punctuation_is_part_of_a_word", "(a), b", 0, 5, 0},
                      StepCase{"stray_cr_is_a_blank", "ab\rcd", 0, 3, 0},
                      StepCase{"stray_lf_is_a_blank", "ab\n\ncd", 4, 6, 0},
                      StepCase{"clamped", "ab cd", 40, 5, 3}));

// The expected range is half open: {0, 4} covers bytes 0 to 3. Where no word is expected, it is
// empty and starts at the position asked for.
struct RangeCase {
    const char* name;
    std::string text;
    Offset at;
    TextRange expected;
};

void PrintTo(const RangeCase& c, std::ostream* os) { *os << c.name; }

// Double-click.
class WordAround : public ::testing::TestWithParam<RangeCase> {};

// A word here is a run of bytes without blanks or line breaks, so "hi,you" is one word, {5, 11},
// and the colon of "say:" is included.
TEST_P(WordAround, Range) {
    const RangeCase& c = GetParam();
    EXPECT_EQ(core::wordAround(c.text, c.at), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, WordAround,
    ::testing::Values(RangeCase{"first_word_with_its_colon", "say: hi,you\r\n  x", 1, {0, 4}},
                      RangeCase{"on_a_space_none", "say: hi,you\r\n  x", 4, {4, 4}},
                      RangeCase{"punctuation_inside", "say: hi,you\r\n  x", 7, {5, 11}},
                      RangeCase{"on_a_line_break_none", "say: hi,you\r\n  x", 11, {11, 11}},
                      RangeCase{"last_word", "say: hi,you\r\n  x", 15, {15, 16}},
                      RangeCase{"text_end_none", "say: hi,you\r\n  x", 16, {16, 16}},
                      RangeCase{"stray_cr_ends_a_word", "ab\rcd", 1, {0, 2}},
                      RangeCase{"cyrillic_bytes", "\xF1\xEB\xEE\xE2\xEE.", 2, {0, 6}}));

// Words as screen readers read them.
class WordItems : public ::testing::TestWithParam<RangeCase> {};

// Blanks after a word belong to it, so position 9 gives {4, 10} where a double-click would select
// nothing. A line break and the blanks that open a line are items of their own, so the items
// follow each other without gaps: {4, 10}, {10, 11}, {11, 13}, {13, 15}.
TEST_P(WordItems, Range) {
    const RangeCase& c = GetParam();
    EXPECT_EQ(core::wordItemAt(c.text, c.at), c.expected);
}

//  "One two.  x\r\n  four\tfive\r\n" : 0 One | 4 two. | 8 two spaces | 10 x | 11 CR LF |
//  13 two spaces | 15 four | 19 tab | 20 five | 24 CR LF
INSTANTIATE_TEST_SUITE_P(
    Table, WordItems,
    ::testing::Values(RangeCase{"word_with_its_space", "One two.  x\r\n  four\tfive\r\n", 1, {0, 4}},
                      RangeCase{"word_with_its_blanks", "One two.  x\r\n  four\tfive\r\n", 5, {4, 10}},
                      RangeCase{"blank_belongs_to_the_word_before", "One two.  x\r\n  four\tfive\r\n", 9, {4, 10}},
                      RangeCase{"word_before_a_break", "One two.  x\r\n  four\tfive\r\n", 10, {10, 11}},
                      RangeCase{"line_break", "One two.  x\r\n  four\tfive\r\n", 11, {11, 13}},
                      RangeCase{"blanks_opening_a_line", "One two.  x\r\n  four\tfive\r\n", 14, {13, 15}},
                      RangeCase{"word_with_a_tab", "One two.  x\r\n  four\tfive\r\n", 15, {15, 20}},
                      RangeCase{"last_word", "One two.  x\r\n  four\tfive\r\n", 23, {20, 24}},
                      RangeCase{"blanks_opening_the_text", "  a", 0, {0, 2}},
                      RangeCase{"stray_lf_is_a_blank", "a\nb", 0, {0, 2}}));

class Sentences : public ::testing::TestWithParam<RangeCase> {};

// A sentence ends at a mark, together with the closing quotes and brackets after it, but only
// where a blank follows; that blank is still part of it. So the dot in "v2.0" does not end one.
TEST_P(Sentences, Range) {
    const RangeCase& c = GetParam();
    EXPECT_EQ(core::sentenceAt(c.text, c.at), c.expected);
}

// A single CR LF does not end a sentence, while an empty line ends one without a mark: in
// "One\r\n\r\nTwo" the first sentence takes 3 letters and both breaks, up to 3 + 4 = 7.
INSTANTIATE_TEST_SUITE_P(
    Table, Sentences,
    ::testing::Values(RangeCase{"up_to_the_blank_after_the_mark", "One. Two! Three? Four", 2, {0, 5}},
                      RangeCase{"each_mark_ends_one", "One. Two! Three? Four", 6, {5, 10}},
                      RangeCase{"last_has_no_mark", "One. Two! Three? Four", 18, {17, 21}},
                      RangeCase{"closers_after_the_mark", "Say \"so.\") Then", 1, {0, 11}},
                      RangeCase{"cp1251_closing_quote_and_ellipsis", "\xAB\xC4\xE0\x85\xBB \xCD\xE5\xF2", 1, {0, 6}},
                      RangeCase{"single_break_goes_on", "One\r\ntwo. x", 7, {0, 10}},
                      RangeCase{"empty_line_ends_one", "One\r\n\r\nTwo", 1, {0, 7}},
                      RangeCase{"after_the_empty_line", "One\r\n\r\nTwo", 8, {7, 10}},
                      RangeCase{"dot_inside_a_word_goes_on", "v2.0 is out", 5, {0, 11}},
                      RangeCase{"leading_blanks_belong_to_the_first", "  Go. On", 0, {0, 6}}));

struct PieceCase {
    const char* name;
    std::string_view text;
    core::Offset from;
    core::Offset size;
    core::Offset end;
};

void PrintTo(const PieceCase& c, std::ostream* os) { *os << c.name; }

class Pieces : public ::testing::TestWithParam<PieceCase> {};

TEST_P(Pieces, End) {
    const PieceCase& c = GetParam();
    EXPECT_EQ(core::pieceEnd(c.text, c.from, c.size), c.end);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Pieces,
    ::testing::Values(PieceCase{"after_the_last_line_break", "aaaa\r\nbb\r\ncccccc", 0, 10, 10},
                      PieceCase{"break_in_the_first_half_is_not_taken", "a\r\nbbbbbbbbbbbb", 0, 10, 10},
                      PieceCase{"never_between_cr_and_lf", "abcdefgh\r\nij", 0, 9, 10},
                      PieceCase{"from_inside_the_text", "aaaa\r\nbb\r\ncccccc", 6, 6, 10},
                      PieceCase{"rest_fits", "aaaa\r\nbb", 2, 100, 8},
                      PieceCase{"exactly_the_rest", "aaaa\r\nbb", 2, 6, 8},
                      PieceCase{"at_the_end", "abc", 3, 10, 3},
                      PieceCase{"from_past_the_end", "abc", 7, 10, 3},
                      PieceCase{"size_zero_still_moves_on", "abc", 0, 0, 1}));

struct RunCase {
    const char* name;
    std::string_view text;
    core::Offset from, to, run;
    core::Offset end;
};

void PrintTo(const RunCase& c, std::ostream* os) { *os << c.name; }

class LineRuns : public ::testing::TestWithParam<RunCase> {};

TEST_P(LineRuns, End) {
    const RunCase& c = GetParam();
    EXPECT_EQ(core::lineRunEnd(c.text, c.from, c.to, c.run), c.end);
}

INSTANTIATE_TEST_SUITE_P(Table, LineRuns,
                         ::testing::Values(RunCase{"short_lines_go_whole", "ab\r\ncd\r\nef", 0, 10, 4, 10},
                                           RunCase{"cut_into_a_long_line", "ab\r\ncdefghij\r\n", 0, 14, 4, 8},
                                           RunCase{"a_line_begun_before_counts_from_here", "abcdefghij", 6, 10, 4, 10},
                                           RunCase{"rest_of_a_long_line_cut_again", "abcdefghij", 2, 10, 4, 6},
                                           RunCase{"never_between_cr_and_lf", "abc\r\nd", 0, 6, 4, 5},
                                           RunCase{"a_line_with_its_break_as_long_as_a_run_goes_whole", "abcd\r\nef", 0,
                                                   8, 6, 8},
                                           RunCase{"empty_range", "abc", 2, 2, 4, 2},
                                           RunCase{"range_past_the_end_clamped", "abc", 0, 99, 4, 3}));

}  // namespace
