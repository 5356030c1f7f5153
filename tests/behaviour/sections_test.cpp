// A chapter's headings: the underline rule, the cap, and going from one
// heading to the next in the view.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chaptertext.h"
#include "searchpos.h"
#include "sections.h"
#include "textmodel.h"

using behaviour::findHeadings;
using behaviour::Heading;
using testsupport::cp;
using testsupport::viewBytes;

namespace {

// Each heading as its words.
std::vector<std::u16string> captions(const std::string& text, std::size_t max = behaviour::kSectionsMax) {
    // A Heading holds only an offset and a length, so its words are read back from the text it was
    // found in. Passing any other text here would yield unrelated words.
    std::vector<std::u16string> out;
    for (const Heading& h : findHeadings(text, max).list) out.push_back(behaviour::headingCaption(text, h));
    return out;
}

// The whole text of each case goes through findHeadings and only the resulting captions are
// compared, so a case with an empty expected list proves that nothing was taken for a heading.
TEST(Headings, ALineDirectlyUnderlinedByThreeOrMoreEqualsOrDashes) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::u16string> expected;
    };
    // The cases with lone LF, CR LF and empty text are plain std::string, so their line breaks
    // reach findHeadings exactly as written, without viewBytes in between.
    const Case cases[] = {
        {"both underline kinds",
         viewBytes(u"ЦИКЛЫ\n=====\n\ntext\n\nЦИКЛ WHILE\n----------\nbody"),
         {u"ЦИКЛЫ", u"ЦИКЛ WHILE"}},
        {"three marks are enough, two are not", viewBytes(u"A\n===\nB\n--\nC\n---"), {u"A", u"C"}},
        {"underline longer or shorter than the words",
         viewBytes(u"Long heading\n---\nX\n----------"),
         {u"Long heading", u"X"}},
        {"dashes with no heading above: blank line", viewBytes(u"text\n\n-----\nmore"), {}},
        {"dashes at the very start", viewBytes(u"-----\ntext"), {}},
        {"blanks only above", viewBytes(u"   \n-----"), {}},
        {"an underline is no heading of the next underline", viewBytes(u"Title\n=====\n-----\nx"), {u"Title"}},
        {"mixed marks are no underline", viewBytes(u"A\n=-=-=\nB\n===  \nC\n=== x"), {}},
        {"indentation and trailing blanks left out", viewBytes(u"   Indented  \n-----"), {u"Indented"}},
        {"heading on the last line before the underline ending the text", viewBytes(u"body\n\nEND\n==="), {u"END"}},
        {"underline followed by the final line break", viewBytes(u"END\n===\n"), {u"END"}},
        {"heading on the very last line has no underline", viewBytes(u"x\n\nLAST"), {}},
        {"lone LF lines", std::string("A\n===\nB\n---\n"), {u"A", u"B"}},
        {"CR LF: the CR is no part of the underline", std::string("A\r\n---\r\nB\r\n---x\r\n"), {u"A"}},
        {"empty text", std::string(), {}},
    };
    for (const Case& c : cases) EXPECT_EQ(captions(c.text), c.expected) << c.name;
}

// The offsets count bytes in the text after viewBytes, not characters of the literal.
TEST(Headings, OffsetsAreTheFirstCharacterOfTheWordsInTheViewsText) {
    const std::string text = viewBytes(u"Title\n=====\n\n  Sub part\n--------\n");
    const auto found = findHeadings(text).list;
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].offset, 0);
    EXPECT_EQ(found[0].length, 5);
    // The second heading is indented by two blanks. An offset at the start of its line would give
    // "  Sub pa" here.
    EXPECT_EQ(text.substr(static_cast<std::size_t>(found[1].offset), 8), "Sub part");
}

// Five headings are tried against two caps. A cap of 5 is met exactly and the list is not marked
// as capped; with a cap of 3 the first three are kept and the mark is set, because H3 and H4 are
// left out.
TEST(Headings, TheListIsCappedAndSaysThatMoreFollow) {
    std::string text;
    for (int i = 0; i < 5; ++i) text += "H" + std::to_string(i) + "\r\n---\r\n";
    const behaviour::Headings all = findHeadings(text, 5);
    EXPECT_EQ(all.list.size(), 5u);
    EXPECT_FALSE(all.capped);
    const behaviour::Headings capped = findHeadings(text, 3);
    EXPECT_EQ(capped.list.size(), 3u);
    EXPECT_TRUE(capped.capped);
    EXPECT_EQ(captions(text, 3), (std::vector<std::u16string>{u"H0", u"H1", u"H2"}));
}

// The memo is declared before the sections because members are built in that order and the
// sections are constructed from it.
class SectionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Three headings with a line of body text after each, so that a caret can stand before,
        // on, just inside and after a heading.
        memo.setText(viewBytes(u"Title\n=====\nintro\nOne\n---\nfirst\nTwo\n---\nsecond"));
        memo.setFocusRequest([this] { ++focused; });
    }
    core::TextModel memo;
    behaviour::Sections sections{memo};
    int focused = 0;
};

// Both directions are strict: a heading exactly at the caret is neither the next nor the previous
// one. With the caret at "One" the answers are "Two" and "Title"; one character further on, "One"
// itself becomes the previous heading.
TEST_F(SectionsTest, NextAndPreviousCountFromTheCaret) {
    const std::string& text = memo.text();
    // Finds the first occurrence, so the words asked for must not appear earlier in the text.
    const auto at = [&](const char* words) { return static_cast<core::Offset>(text.find(words)); };
    struct Case {
        core::Offset caret;
        std::optional<core::Offset> next, previous;
    };
    const Case cases[] = {
        {0, at("One"), std::nullopt},
        {at("intro"), at("One"), 0},
        {at("One"), at("Two"), 0},
        {at("One") + 1, at("Two"), at("One")},
        {at("second"), std::nullopt, at("Two")},
        {memo.length(), std::nullopt, at("Two")},
    };
    for (const Case& c : cases) {
        memo.setSelStart(c.caret);
        const auto next = sections.next(0), previous = sections.previous(0);
        EXPECT_EQ(next ? std::optional(next->offset) : std::nullopt, c.next) << c.caret;
        EXPECT_EQ(previous ? std::optional(previous->offset) : std::nullopt, c.previous) << c.caret;
    }
}

TEST_F(SectionsTest, GoingToAHeadingPutsTheCaretThereItsLineOnTopAndTheFocusInTheText) {
    // A selection and a SearchPos unlike the expected ones are set beforehand, so the checks below
    // fail if goTo leaves either of them alone.
    memo.setSelStart(2);
    memo.setSelLength(5);
    const Heading two = sections.of(0)[2];
    SearchPos = 1;
    sections.goTo(two);
    EXPECT_EQ(memo.selStart(), two.offset);
    EXPECT_EQ(memo.selLength(), 0);
    EXPECT_EQ(memo.firstVisible(), two.offset);
    EXPECT_EQ(focused, 1);
    EXPECT_EQ(SearchPos, two.offset);
}

TEST_F(SectionsTest, TheMenuIsCappedButAltDownGoesOnPastItsLastHeading) {
    std::string text;
    // The headings count from H0, so the heading at index kSectionsMax - 1 is the menu's last and
    // the five after it are found only outside the menu.
    for (std::size_t i = 0; i < behaviour::kSectionsMax + 5; ++i) text += "H" + std::to_string(i) + "\r\n---\r\n";
    memo.setText(text);
    sections.forget();
    const behaviour::Headings menu = sections.menu(3);
    EXPECT_EQ(menu.list.size(), behaviour::kSectionsMax);
    EXPECT_TRUE(menu.capped);
    const core::Offset last = sections.of(3)[behaviour::kSectionsMax - 1].offset;
    memo.setSelStart(last);
    // The caret stands on the menu's last heading, H999. The step must reach H1000, which the
    // capped menu does not hold, and going back from the end of the text must find H1004.
    const auto next = sections.next(3);
    ASSERT_TRUE(next);
    EXPECT_EQ(behaviour::headingCaption(memo.text(), *next), u"H1000");
    memo.setSelStart(memo.length());
    EXPECT_EQ(behaviour::headingCaption(memo.text(), *sections.previous(3)), u"H1004");
}

TEST_F(SectionsTest, HeadingsAreFoundAgainForAnotherText) {
    EXPECT_EQ(sections.of(0).size(), 3u);
    memo.setText(viewBytes(u"Only\n===="));
    // The number asked for stays 0 while the text changes, so forget() comes between the two.
    sections.forget();
    EXPECT_EQ(sections.of(0).size(), 1u);
    // No forget() this time: asking for another number must be enough to have the new text read.
    memo.setText(viewBytes(u"A\n===\nB\n==="));
    EXPECT_EQ(sections.of(1).size(), 2u) << "another chapter";
}

}  // namespace
