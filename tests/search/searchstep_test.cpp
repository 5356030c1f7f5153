// Find Next steps on a text view model: what gets selected, where the caret
// goes and where the next step starts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chaptertext.h"
#include "searchstep.h"
#include "textmodel.h"

namespace {

using testsupport::cp;

// The view after one press: an empty selection has anchor == caret.
struct Press {
    // What the step returned; the other three fields are checked whether it is true or false.
    bool found;
    core::Offset anchor;
    core::Offset caret;
    // The start of the next step: a hit sets it to the selection's end plus one, a miss leaves it
    // as it was.
    std::int32_t searchPos;
};

// One row of the table: the view's state before the first press, the search, and the state wanted
// after each press. Texts are Unicode here, while offsets count Windows-1251 bytes, one for each
// character.
struct StepCase {
    const char* name;
    std::u16string text;
    core::Offset anchor, caret;  // the selection before the first press
    std::int32_t searchPos;
    std::u16string term;
    bool matchCase;
    // Consecutive presses on one view, each starting from what the one before it left behind.
    std::vector<Press> presses;
};

// A miss places the caret at SearchPos - 1, held within the text: SearchPos 4 gives 3, and 9 in a
// text of 3 bytes gives 3. From SearchPos 0 that would be -1, which drops the selection and leaves
// the caret alone, as in the "gamma" case, where 2..5 becomes 5..5.
const std::vector<StepCase>& stepCases() {
    static const std::vector<StepCase> cases = {
        {"[ab]ab from 0 selects 0..2; the adjacent ab is skipped, caret before SearchPos",
         u"abab", 0, 0, 0, u"ab", false, {{true, 0, 2, 3}, {false, 2, 2, 3}}},
        {"ab-ab: an occurrence one past the previous end is found",
         u"ab-ab", 0, 0, 0, u"ab", true, {{true, 0, 2, 3}, {true, 3, 5, 6}, {false, 5, 5, 6}}},
        {"ПРИМЕР without match case: пример, Пример, then ПРИМЕР at the very end, then caret at end",
         u"пример, Пример, ПРИМЕР", 0, 0, 0, u"ПРИМЕР", false,
         {{true, 0, 6, 7}, {true, 8, 14, 15}, {true, 16, 22, 23}, {false, 22, 22, 23}}},
        {"ПРИМЕР with match case: only ПРИМЕР",
         u"пример, Пример, ПРИМЕР", 0, 0, 0, u"ПРИМЕР", true, {{true, 16, 22, 23}, {false, 22, 22, 23}}},
        {"пример without match case finds ПРИМЕР",
         u"ПРИМЕР", 0, 0, 0, u"пример", false, {{true, 0, 6, 7}, {false, 6, 6, 7}}},
        {"ё without match case: Ё and ё",
         u"Ёж и ёлка", 0, 0, 0, u"ё", false, {{true, 0, 1, 2}, {true, 5, 6, 7}, {false, 6, 6, 7}}},
        {"ЁЛКА with match case: not found from 0 leaves the caret",
         u"Ёж и ёлка", 3, 3, 0, u"ЁЛКА", true, {{false, 3, 3, 0}}},
        {"ЁЛКА without match case",
         u"Ёж и ёлка", 0, 0, 0, u"ЁЛКА", false, {{true, 5, 9, 10}, {false, 9, 9, 10}}},
        {"Latin letters fold too; CR LF is searched like any bytes",
         u"one\r\nTwo", 0, 0, 0, u"\r\ntWO", false, {{true, 3, 8, 9}, {false, 8, 8, 9}}},
        {"not found from 0: selection removed, caret stays where it was",
         u"alpha beta", 2, 5, 0, u"gamma", false, {{false, 5, 5, 0}}},
        {"not found from mid-text: caret one before SearchPos",
         u"alpha beta", 0, 0, 4, u"alpha", false, {{false, 3, 3, 4}}},
        {"SearchPos past the end: caret at the end",
         u"abc", 1, 2, 9, u"a", false, {{false, 3, 3, 9}}},
        {"empty term is never found",
         u"abc", 1, 3, 1, u"", false, {{false, 0, 0, 1}}},
        {"term longer than the tail",
         u"abcdef", 0, 0, 3, u"cdef", true, {{false, 2, 2, 3}}},
        {"term with a character the code page lacks never matches (no '?' stand-in)",
         u"a?b", 0, 1, 0, u"a\u263Ab", false, {{false, 1, 1, 0}}},
        {"unmappable term from mid-text still moves the caret",
         u"a?b a?b", 0, 0, 2, u"a\u263Ab", true, {{false, 1, 1, 2}}},
        {"empty text",
         u"", 0, 0, 0, u"a", false, {{false, 0, 0, 0}}},
    };
    return cases;
}

TEST(SearchStep, PressesMoveSelectionCaretAndSearchPos) {
    for (const StepCase& c : stepCases()) {
        SCOPED_TRACE(c.name);
        core::TextModel view;
        view.setText(cp(c.text));
        view.setSelection(c.anchor, c.caret);
        // A copy, since the step changes it, and declared outside the loop so that it carries over
        // from press to press.
        std::int32_t searchPos = c.searchPos;
        for (std::size_t i = 0; i < c.presses.size(); ++i) {
            SCOPED_TRACE("press " + std::to_string(i + 1));
            const Press& want = c.presses[i];
            // The step must come before the checks below, because it changes both the view and
            // searchPos.
            EXPECT_EQ(search::searchStep(view, searchPos, c.term, c.matchCase), want.found);
            EXPECT_EQ(view.anchor(), want.anchor);
            EXPECT_EQ(view.caret(), want.caret);
            EXPECT_EQ(searchPos, want.searchPos);
        }
    }
}

// Calls the tail search without a view, so the returned number itself is checked before a step
// turns it into an offset.
TEST(FindInTail, PositionIsOneBasedWithinTheTail) {
    const std::string text = cp(u"Миссия: миссия");
    // The capital М rules out the first word, and the second starts at offset 8, hence 9.
    EXPECT_EQ(search::findInTail(text, 0, cp(u"миссия"), true), 9);
    EXPECT_EQ(search::findInTail(text, 0, cp(u"миссия"), false), 1);
    // From 1 the first word has lost its М. The second word, at offset 8 of the text, is at offset
    // 7 of the tail, hence 8.
    EXPECT_EQ(search::findInTail(text, 1, cp(u"миссия"), false), 8);
    EXPECT_EQ(search::findInTail(text, -3, cp(u"МИССИЯ"), false), 1);
    // At the text's end the tail is empty. An empty term must still give 0 there, not a match of
    // length zero.
    EXPECT_EQ(search::findInTail(text, static_cast<std::int32_t>(text.size()), "", false), 0);
    EXPECT_EQ(search::findInTail(text, static_cast<std::int32_t>(text.size()), ":", false), 0);
}

}  // namespace
