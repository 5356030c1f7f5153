#include <gtest/gtest.h>

#include "aboutrows.h"
#include "textmodel.h"

using about::aboutRowText;

TEST(AboutRows, LengthsAndSpaceRuns) {
    // Length, leading spaces and trailing spaces of each of the 23 texts.
    const int expected[23][3] = {
        {178, 178, 0}, {155, 49, 67},  {178, 178, 0}, {186, 43, 104}, {224, 70, 140}, {178, 178, 0},
        {178, 178, 0}, {177, 21, 78},  {209, 61, 121}, {195, 72, 107}, {178, 178, 0},  {193, 16, 92},
        {178, 178, 0}, {218, 40, 127}, {200, 41, 107}, {196, 24, 102}, {247, 247, 0},  {139, 26, 48},
        {139, 34, 49}, {178, 178, 0},  {107, 22, 16},  {178, 178, 0},  {168, 70, 80}};
    for (int row = 0; row < about::kAboutRowCount; ++row) {
        const std::string text = aboutRowText(row);
        const auto lead = text.find_first_not_of(' ');
        const int leading = lead == std::string::npos ? static_cast<int>(text.size()) : static_cast<int>(lead);
        const int trailing = lead == std::string::npos ? 0 : static_cast<int>(text.size() - 1 - text.find_last_not_of(' '));
        EXPECT_EQ(static_cast<int>(text.size()), expected[row][0]) << "row " << row;
        EXPECT_EQ(leading, expected[row][1]) << "row " << row;
        EXPECT_EQ(trailing, expected[row][2]) << "row " << row;
        EXPECT_EQ(text.find_first_of("\r\n"), std::string::npos) << "row " << row;
    }
}

TEST(AboutRows, FixedWordsCarryTheirMixedAlphabetBytes) {
    auto words = [](int row) {
        const std::string t = aboutRowText(row);
        return t.substr(t.find_first_not_of(' '), t.find_last_not_of(' ') - t.find_first_not_of(' ') + 1);
    };
    // Cyrillic Е (0xC5) in BUILDЕR, Cyrillic А (0xC0) twice in MАNUАL.
    EXPECT_EQ(words(1), "BORQUIMEL'S VEXLO BUILD\xC5R M\xC0NU\xC0L V. 2.0");
    EXPECT_EQ(words(3), "\xD1\xCF\xD0\xC0\xC2\xCE\xD7\xCD\xC8\xCA-\xD1\xC0\xCC\xCE\xD3\xD7\xC8\xD2\xC5\xCB\xDC \xCF\xCE VEXLO BUILD\xC5R");
    EXPECT_EQ(words(4), "\xC8\xC7\xC4\xC0\xCD\xC8\xC5 \xC2\xD2\xCE\xD0\xCE\xC5");
    EXPECT_EQ(words(13), "\xCF\xF0\xE8 \xED\xE0\xEF\xE8\xF1\xE0\xED\xE8\xE8 \xF1\xF2\xE0\xF2\xE5\xE9 "
                         "\xE4\xEE\xEF\xEE\xEB\xED\xE8\xF2\xE5\xEB\xFC\xED\xEE \xE8\xF1\xEF\xEE\xEB\xFC\xE7\xEE\xE2\xE0\xEB\xE8\xF1\xFC :");
    // е (0xE5), а (0xE0), е in RеаdMе; е in Hеlp and Buildеr.
    EXPECT_EQ(words(14), "\xC4\xE0\xED\xED\xFB\xE5 \xE8\xE7 R\xE5\xE0" "dM\xE5 \xE8 H\xE5lp \xF4\xE0\xE9\xEB\xEE\xE2 Vexlo Build\xE5r v. 2.99");
    EXPECT_EQ(words(20), "\xC5\xF1\xEB\xE8 \xE1\xF3\xE4\xF3\xF2 \xEA\xE0\xEA\xE8\xE5-\xEB\xE8\xE1\xEE \xE2\xEE\xEF\xF0\xEE\xF1\xFB "
                         "\xE8\xEB\xE8 \xEF\xF0\xE5\xE4\xEB\xEE\xE6\xE5\xED\xE8\xFF,\xF2\xEE \xEF\xE8\xF8\xE5\xF2\xE5 \xED\xE0 \xEC\xEE\xE9 E-Mail");
    // The words of the freely worded rows keep their stated lengths.
    const std::pair<int, std::size_t> wordLengths[] = {{7, 78}, {8, 27}, {9, 16}, {11, 85}, {15, 70}, {17, 65}, {18, 56}, {22, 18}};
    for (auto [row, length] : wordLengths) EXPECT_EQ(words(row).size(), length) << "row " << row;
}

namespace {

// A view 549 px wide with letters `letter` px and spaces `space` px wide,
// holding its one empty line, after the page was written.
void writePage(core::TextModel& view, int space, int letter) {
    core::Metrics m = core::Metrics::uniform(letter * core::kFixedOne, 549 * core::kFixedOne);
    m.advance[' '] = space * core::kFixedOne;
    view.setMetrics(m);
    view.setText("\r\n");
    about::writeAboutPage(view);
}

}  // namespace

// Each text's words stand on the row it was written to, each row starting
// with that text's leading spaces, and the line break the view held at start
// stands right after row 22's text, the only one in the page. With 6-pixel
// spaces and 5-pixel letters every text runs over by itself; with 3-pixel
// spaces the blank rows end inside their rows, and with 4-pixel spaces the
// text of row 20 does, right where the line break has come to.
TEST(AboutRows, RowWritesPutEachTextOnItsRow) {
  for (auto [space, letter] : {std::pair{3, 6}, std::pair{6, 5}, std::pair{4, 5}}) {
    SCOPED_TRACE(testing::Message() << space << " px spaces, " << letter << " px letters");
    core::TextModel view;
    writePage(view, space, letter);

    for (int row = 0; row < about::kAboutRowCount; ++row) {
        const std::string text = aboutRowText(row);
        const auto words = text.substr(0, text.find_last_not_of(' ') + 1);  // leading spaces and words
        const std::string shown = view.text().substr(static_cast<std::size_t>(view.rowStart(row)), words.size());
        EXPECT_EQ(shown, words) << "row " << row;
    }
    // The caret stands right after the text of row 22, and the line break after it.
    const auto caret = static_cast<std::size_t>(view.caret());
    EXPECT_EQ(caret, static_cast<std::size_t>(view.rowStart(22)) + aboutRowText(22).size());
    EXPECT_EQ(view.text().find("\r\n"), caret);
    EXPECT_EQ(view.text().find("\r\n", caret + 2), std::string::npos);
  }
}

// Where every text runs over by itself, the page is exactly the plain row writes.
TEST(AboutRows, TextsThatRunOverNeedNoPadding) {
    core::TextModel view, plain;
    writePage(view, 6, 5);
    plain.setMetrics(view.metrics());
    plain.setText("\r\n");
    for (int row = 0; row < about::kAboutRowCount; ++row) plain.writeRow(row, aboutRowText(row));
    EXPECT_EQ(view.text(), plain.text());
}
