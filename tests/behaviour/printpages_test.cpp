// The page rule of printing: which rows go on which page, headings kept with
// their text, the selection and the about page as printed, the page's frame
// on the sheet, and the same pages however the work is cut into steps.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "aboutrows.h"
#include "chaptertext.h"
#include "layout.h"
#include "printpages.h"

namespace print = behaviour::print;
using core::Offset;
using testsupport::cp;

namespace {

// Every byte one pixel wide (CR and LF nothing), rows `width` pixels wide.
core::Metrics narrow(int width) { return core::Metrics::uniform(core::kFixedOne, width * core::kFixedOne); }

// "\n" as the view's CR LF.
std::string crlf(std::string_view s) {
    std::string out;
    for (char c : s) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

// Each page as its rows, "|" between them, line breaks left out.
std::vector<std::string> pagesOf(const print::Pagination& p) {
    std::vector<std::string> pages;
    for (int i = 0; i < p.pageCount(); ++i) {
        std::string page;
        for (const print::Row& r : p.rows(i)) {
            // The second condition is for a page whose first row is empty: the string is still
            // empty then, yet a separator is due. "a\n\n\nb" at two rows a page has "|b" as its
            // second page.
            if (!page.empty() || r.begin != p.page(i).begin) page += '|';
            for (Offset b = r.begin; b < r.end; ++b)
                if (p.text()[b] != '\r' && p.text()[b] != '\n') page += p.text()[b];
        }
        pages.push_back(page);
    }
    return pages;
}

std::vector<std::string> paginate(const std::string& text, int width, int rowsPerPage) {
    print::Pagination p(text, narrow(width), rowsPerPage);
    p.finish();
    return pagesOf(p);
}

// A page takes up to rowsPerPage rows, and a heading that would be left at its bottom moves to the
// top of the next. With four rows a page, x, y, Title and its underline would fill page one
// exactly, but text follows, so page one ends after y. The heading stays when it already starts
// its page, since moving it again would never get further, and when no text follows it.
TEST(PrintPages, RowsGoOnPagesAndHeadingsStayWithTheirText) {
    using Pages = std::vector<std::string>;
    const struct {
        const char* name;
        std::string text;
        // With one pixel a byte, width is the number of characters in a row. At 10, "one two " is
        // a row because "three" does not fit, "three four" fills the next exactly, and the blank
        // after it starts the third.
        int width, rowsPerPage;
        Pages pages;
    } cases[] = {
        {"the empty text is one empty page", "", 10, 3, {""}},
        {"one line break: one page, one empty row", "\n", 10, 3, {""}},
        {"a page exactly full", "aaa\nbbb\nccc", 10, 3, {"aaa|bbb|ccc"}},
        {"exactly full, with a last line break", "aaa\nbbb\nccc\n", 10, 3, {"aaa|bbb|ccc"}},
        {"one row more", "aaa\nbbb\nccc\nddd", 10, 3, {"aaa|bbb|ccc", "ddd"}},
        {"empty lines are rows", "a\n\n\nb", 10, 2, {"a|", "|b"}},
        {"a line wider than a page, no blank", std::string(25, 'x'), 10, 2, {"xxxxxxxxxx|xxxxxxxxxx", "xxxxx"}},
        {"a wrapped line is cut between rows", "one two three four five", 10, 2, {"one two |three four", " five"}},
        {"tabs and spaces are kept", "a\tb\n  c", 10, 3, {"a\tb|  c"}},
        {"a heading at the bottom goes over", "x\ny\nTitle\n=====\ntext", 10, 4, {"x|y", "Title|=====|text"}},
        {"a heading underlined with dashes", "x\ny\nTitle\n-----\ntext", 10, 4, {"x|y", "Title|-----|text"}},
        {"the break between heading and underline", "x\ny\nTitle\n=====\ntext", 10, 3, {"x|y", "Title|=====|text"}},
        {"a heading and a blank line at the bottom", "x\nTitle\n=====\n\ntext", 10, 4, {"x", "Title|=====||text"}},
        {"a wrapped heading at the bottom",
         "x\nlong title\n==========\ntext",
         5,
         5,
         {"x", "long |title|=====|=====|text"}},
        {"a wrapped underline cut by the page",
         "x\nlong title\n==========\ntext",
         5,
         4,
         {"x", "long |title|=====|=====", "text"}},
        {"a wrapped heading cut by the page",
         "x\nlong title\n==========\ntext",
         5,
         2,
         {"x", "long |title", "=====|=====", "text"}},
        {"a heading that begins its page stays", "Title\n=====\ntext", 10, 2, {"Title|=====", "text"}},
        {"a heading at the text's end stays", "x\ny\nTitle\n=====", 10, 4, {"x|y|Title|====="}},
        {"two signs are no underline", "x\ny\nTitle\n==\ntext", 10, 4, {"x|y|Title|==", "text"}},
        {"mixed signs are no underline", "x\ny\nTitle\n=-=\ntext", 10, 4, {"x|y|Title|=-=", "text"}},
        {"a rule under a blank line is no heading", "x\ny\n\n=====\ntext", 10, 4, {"x|y||=====", "text"}},
        {"text after the heading keeps its place", "x\nTitle\n=====\na\nb\nc", 10, 4, {"x|Title|=====|a", "b|c"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(paginate(crlf(c.text), c.width, c.rowsPerPage), c.pages);
    }
}

TEST(PrintPages, SelectionKeepsLineBreaksWholeAndStaysInTheText) {
    const std::string text = crlf("first line\nsecond line\nthird");
    const struct {
        const char* name;
        // Offsets count both bytes of CR LF: the first line is 0 to 9, its break 10 and 11, and
        // the second line starts at 12. A start on the line feed at 11 moves to 12, and an end at
        // 24, between the pair, moves to 25 so the break stays whole. Ends outside the text are
        // cut to it: -5 with length 8 leaves 0 to 3.
        Offset start, length;
        std::string printed;
    } cases[] = {
        {"mid-line to mid-line", 3, 14, crlf("st line\nsecon")},
        {"from between CR and LF", 11, 7, "second"},
        {"to between CR and LF", 12, 12, crlf("second line\n")},
        {"past the end", 24, 100, "third"},
        {"before the start", -5, 8, "fir"},
        {"nothing selected", 4, 0, ""},
        {"a start past the end", 400, 3, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(print::selectionToPrint(text, c.start, c.length), c.printed);
    }
    // A selection that starts mid-line is laid out from the left edge.
    print::Pagination p(print::selectionToPrint(text, 3, 30), narrow(10), 2);
    p.finish();
    // At 10 px "second line" wraps after "second ", which makes four rows of the three lines and
    // so two pages.
    EXPECT_EQ(pagesOf(p), (std::vector<std::string>{"st line|second ", "line|third"}));
}

// Where each heading of `text` starts and where the blank lines after its
// underline end, line by line from the text's start.
struct HeadingBlock {
    Offset begin, end;
};
// Finds the headings without the pagination, so the step test has something separate to compare
// with; only isUnderline is shared. A line is a heading when it is neither blank nor an underline
// itself and the next line is an underline.
std::vector<HeadingBlock> headingBlocks(const std::string& text) {
    std::vector<std::pair<Offset, Offset>> lines;  // start, end without the line break
    for (std::size_t at = 0;;) {
        const std::size_t e = text.find("\r\n", at);
        lines.emplace_back(at, e == std::string::npos ? text.size() : e);
        if (e == std::string::npos) break;
        at = e + 2;
    }
    auto line = [&](std::size_t i) {
        return std::string_view(text).substr(lines[i].first, lines[i].second - lines[i].first);
    };
    auto blank = [&](std::size_t i) { return line(i).find_first_not_of(" \t") == std::string_view::npos; };
    std::vector<HeadingBlock> blocks;
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        if (blank(i) || print::isUnderline(line(i)) || !print::isUnderline(line(i + 1))) continue;
        std::size_t last = i + 1;
        while (last + 1 < lines.size() && blank(last + 1)) ++last;
        // For Part, three dashes, a blank line and x, the block runs from 0 to 13, where x starts:
        // 6, 5 and 2 bytes with their line breaks. When only blank lines follow, it runs to the
        // end of the text.
        const Offset end = last + 1 < lines.size() ? lines[last + 1].first : static_cast<Offset>(text.size());
        blocks.push_back({lines[i].first, end});
    }
    return blocks;
}

// Texts with long words, tabs, blank lines and headings; laid out whole and
// cut into pages in steps of every size, they give the same rows.
TEST(PrintPages, StepsOfAnySizeGiveTheRowsOfTheWholeText) {
    std::mt19937 rng(5);
    const char* pieces[] = {"word ",
                            "a ",
                            "\t",
                            "  ",
                            "\n",
                            "\n\n",
                            "Heading\n=======\n",
                            "Part\n---\n",
                            "averyveryverylongwordwithoutanyblank ",
                            "x"};
    for (int round = 0; round < 60; ++round) {
        std::string text;
        const int count = static_cast<int>(rng() % 300);
        for (int i = 0; i < count; ++i) text += pieces[rng() % std::size(pieces)];
        text = crlf(text);
        core::Metrics m = narrow(7 + static_cast<int>(rng() % 20));
        m.tabStop = 4 * core::kFixedOne;
        m.advance['w'] = 3 * core::kFixedOne;
        const int perPage = 1 + static_cast<int>(rng() % 6);
        SCOPED_TRACE(::testing::Message() << "round " << round << " width " << m.width / 64 << " rows " << perPage);

        // The text laid out in one go is the measure for the rows. After a last line break
        // layoutRows may give one more row start at the end of the text; the pagination makes no
        // row of it, so it is taken off.
        std::vector<Offset> whole = core::layoutRows(text, m);
        if (whole.size() > 1 && whole.back() == static_cast<Offset>(text.size()) && text.ends_with("\r\n"))
            whole.pop_back();

        const std::vector<HeadingBlock> headings = headingBlocks(text);
        std::vector<std::vector<print::Row>> reference;
        // A step of 1 byte can stop between CR and LF or inside a word; 1 << 20 is more than the
        // longest text here, 299 pieces of at most 37 bytes.
        for (const std::size_t stepBytes : {std::size_t{1}, std::size_t{3}, std::size_t{64}, std::size_t{1} << 20}) {
            print::Pagination p(text, m, perPage);
            int steps = 0;
            while (!p.step(stepBytes)) ++steps;
            ASSERT_TRUE(p.done());
            std::vector<Offset> starts;
            std::vector<std::vector<print::Row>> pages;
            Offset expected = 0;
            for (int i = 0; i < p.pageCount(); ++i) {
                const print::Row page = p.page(i);
                EXPECT_EQ(page.begin, expected) << "pages follow each other";
                expected = page.end;
                const std::vector<print::Row> rows = p.rows(i);
                EXPECT_GE(rows.size(), 1u);
                EXPECT_LE(rows.size(), static_cast<std::size_t>(perPage));
                for (const print::Row& r : rows) starts.push_back(r.begin);
                pages.push_back(rows);
            }
            EXPECT_EQ(expected, static_cast<Offset>(text.size())) << "the pages cover the text";
            EXPECT_EQ(starts, whole) << "step " << stepBytes;
            if (reference.empty()) reference = pages;
            EXPECT_EQ(pages, reference) << "step " << stepBytes;
            for (int i = 1; i < p.pageCount(); ++i) {
                const Offset from = p.page(i - 1).begin, at = p.page(i).begin;
                // A heading that begins after the top of the previous page had room to move, so no
                // page may start inside its block or right at its end while text follows. With x,
                // y, Title, its five-sign underline and text on lines of their own, the block is 6
                // to 20: a second page starting at 20 would fail, one starting at 6 passes.
                for (const HeadingBlock& h : headings)
                    if (h.begin > from && h.begin < at && at <= h.end && h.end < static_cast<Offset>(text.size()))
                        ADD_FAILURE() << "page " << i << " ends inside or after the heading at " << h.begin << ", step "
                                      << stepBytes;
            }
        }
    }
}

TEST(PrintPages, PageFrameKeepsTheMarginsAndWholeRows) {
    // A4 at 600 dpi, the device's corner 4.2 mm in: 20 mm is 472 px.
    const print::PageFrame a4 = print::pageFrame({4961, 7016, 100, 100, 600, 600, 100});
    // The frame is measured from the device's corner, 100 px in: 472 - 100 = 372. The width loses
    // a margin on each side: 4961 - 2 * 472 = 4017.
    EXPECT_EQ(a4.header, (print::Box{372, 372, 4017, 100}));
    // One row stays free between header and body, 372 + 100 + 100 = 572, and one above the footer:
    // 6344 - 100 - 572 leaves 5672 px, which is 56 whole rows.
    EXPECT_EQ(a4.body, (print::Box{372, 572, 4017, 5600}));
    EXPECT_EQ(a4.footer, (print::Box{372, 6344, 4017, 100}));
    EXPECT_EQ(a4.rowsPerPage, 56);
    // A sheet too small for the margins or even one row still prints a row.
    const print::PageFrame tiny = print::pageFrame({100, 100, 0, 0, 600, 600, 100});
    // Margins of 20 mm would be wider than this sheet, so they shrink to 25 px and leave 50 px of
    // width.
    EXPECT_EQ(tiny.header, (print::Box{25, 25, 50, 100}));
    EXPECT_EQ(tiny.rowsPerPage, 1);
    // The layout wraps at the body's width, tab stops eight average widths apart.
    std::array<core::Fixed, 256> advance{};
    advance.fill(50 * core::kFixedOne);
    // The average width is passed apart from the advances: tab stops come from 48, giving 384 px,
    // although each byte here is 50 px wide.
    const core::Metrics m = print::bodyMetrics(a4, advance, 48);
    EXPECT_EQ(m.width, 4017 * core::kFixedOne);
    EXPECT_EQ(m.tabStop, 8 * 48 * core::kFixedOne);
}

TEST(PrintPages, RunsAreCutAtTabsAndLineBreaks) {
    core::Metrics m = narrow(40);
    m.tabStop = 8 * core::kFixedOne;
    const std::string text = crlf("ab\tc d\t\tx\n");
    const std::vector<print::Run> runs = print::rowRuns(text, {0, static_cast<Offset>(text.size())}, m);
    const int one = core::kFixedOne;
    // Begin, end and the x where the run is drawn. "ab" ends at 2 px and its tab leads to 8; "c d"
    // ends at 11, the first tab leads to 16 and the second to 24. The empty stretch between the
    // two tabs makes no run.
    EXPECT_EQ(runs, (std::vector<print::Run>{{0, 2, 0}, {3, 6, 8 * one}, {8, 9, 24 * one}}));
    EXPECT_TRUE(print::rowRuns(text, {9, 11}, m).empty()) << "a line break draws nothing";
}

TEST(PrintPages, HeaderFooterAndAboutPageTexts) {
    EXPECT_EQ(print::headerText(" Основы скриптинга в SA"), u"Основы скриптинга в SA");
    EXPECT_EQ(print::headerText("   "), u"");
    EXPECT_EQ(print::footerText(3, 12), u"стр. 3 из 12");
    EXPECT_EQ(print::progressText(29999, 30000), u"Печать: страница 29999 из 30000");

    // The about page prints its rows' words, a line each, without the
    // spaces that place them in the view.
    const std::string about = print::aboutPrintText();
    // Wide and long enough that the lines do not wrap and all land on page 0, so that row r of the
    // page is row r of the table.
    print::Pagination p(about, narrow(1000), 100);
    p.finish();
    const std::vector<print::Row> rows = p.rows(0);
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(about::kAboutRowCount));
    for (int r = 0; r < about::kAboutRowCount; ++r) {
        std::string line = about.substr(rows[r].begin, rows[r].end - rows[r].begin);
        if (line.ends_with("\r\n")) line.resize(line.size() - 2);
        EXPECT_EQ(line, cp(about::AboutRows[r].words)) << "row " << r;
    }
}

}  // namespace
