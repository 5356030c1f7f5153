/*
 * Checks how text is broken into display rows, and how the text model keeps its text, selection,
 * caret and rows in step and tells its listeners. Small layout cases compare row starts with
 * offsets worked out by hand; large generated texts are compared with plainRows, a reference that
 * applies the rules one token at a time. The model cases drive a TextModel through its setters and
 * read the state back. Listener cases count or log the callbacks, so that their number and order
 * can be compared.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "failure.h"
#include "layout.h"
#include "textmodel.h"

using namespace core;

namespace {

// Every byte 1 px wide (CR, LF 0); rows `width` px wide.
Metrics fixed(int width) { return Metrics::uniform(kFixedOne, width * kFixedOne); }

std::vector<Offset> rowsOf(std::string_view text, int width) { return layoutRows(text, fixed(width)); }

}  // namespace

// Expected rows are byte offsets of row starts, the first being 0. In "ab      cd" at width 4, ab
// and two spaces fill the first row, the other four spaces fill the row from 4, and cd starts at
// 8.
TEST(Layout, RowStarts) {
    struct Case { const char* name; std::string text; int width; std::vector<Offset> rows; };
    const Case cases[] = {
        {"empty text has one row", "", 10, {0}},
        {"fits", "abc def", 10, {0}},
        {"word that does not fit starts the next row", "abcd efgh", 6, {0, 5}},
        {"space after a word that fills the row wraps", "abcdef gh", 6, {0, 6}},
        {"word wider than a row breaks at the edge", "abcdefghij", 4, {0, 4, 8}},
        {"wide word after a short one starts a new row first", "ab cdefghij", 4, {0, 3, 7}},
        {"spaces that do not fit wrap, row starts with spaces", "ab      cd", 4, {0, 4, 8}},
        {"run of spaces only", "          ", 4, {0, 4, 8}},
        {"CR LF ends a row", "ab\r\ncd", 10, {0, 4}},
        {"text ending in CR LF has an empty last row", "ab\r\n", 10, {0, 4}},
        {"empty lines", "\r\n\r\n", 10, {0, 2, 4}},
        {"CR LF right at the row's edge", "abcd\r\nef", 4, {0, 6}},
        {"row of width zero still advances", "abc", 0, {0, 1, 2}},
    };
    for (const Case& c : cases) EXPECT_EQ(rowsOf(c.text, c.width), c.rows) << c.name;
}

TEST(Layout, UsesTheAdvanceTable) {
    Metrics m = fixed(10);
    m.advance['W'] = 4 * kFixedOne;
    m.advance['i'] = kFixedOne / 2;
    EXPECT_EQ(layoutRows("WW WW", m), (std::vector<Offset>{0, 3}));      // 8 + 1 + 8 > 10
    // Twenty half-pixel letters fill the row exactly; the space after them wraps.
    EXPECT_EQ(layoutRows("iiiiiiiiiiiiiiiiiiii i", m), (std::vector<Offset>{0, 20}));
}

TEST(Layout, TabsAdvanceToTheNextStop) {
    Metrics m = fixed(20);
    m.tabStop = 8 * kFixedOne;
    EXPECT_EQ(layoutRows("a\tb\tc\td", m), (std::vector<Offset>{0, 5}));  // a, tab to 8, b, tab to 16, c; the tab to 24 wraps
}

TEST(TextModel, SelectionIsClampedAndNegativeStartOnlyDropsIt) {
    TextModel m;
    m.setText("hello world");
    m.setSelection(2, 7);
    EXPECT_EQ(m.selStart(), 2);
    EXPECT_EQ(m.selLength(), 5);
    EXPECT_EQ(m.selectedText(), "llo w");
    // A negative start is not clamped to 0, while a start beyond the text is clamped to its end.
    m.setSelStart(-1);
    EXPECT_EQ(m.selLength(), 0);
    EXPECT_EQ(m.caret(), 7);  // the caret stays where it was
    m.setSelStart(100);
    EXPECT_EQ(m.selStart(), 11);
    m.setSelStart(6);
    m.setSelLength(100);
    EXPECT_EQ(m.selectedText(), "world");
    m.setSelection(9, 3);  // backwards: the caret is the active end
    EXPECT_EQ(m.selStart(), 3);
    EXPECT_EQ(m.caret(), 3);
}

TEST(TextModel, ReplaceSelectionPutsTheCaretAfterTheInsertedText) {
    TextModel m;
    m.setText("abcdef");
    m.setSelection(1, 3);
    m.replaceSelection("XYZW");
    EXPECT_EQ(m.text(), "aXYZWdef");
    EXPECT_EQ(m.selStart(), 5);
    EXPECT_EQ(m.selLength(), 0);
    m.clear();
    EXPECT_EQ(m.text(), "");
    EXPECT_EQ(m.rowCount(), 1);
}

TEST(TextModel, CapacityRefusesAndKeepsTheText) {
    TextModel m(8);
    m.setText("12345678");
    EXPECT_THROW(m.setText("123456789"), Failure);
    EXPECT_EQ(m.text(), "12345678");
    // The limit applies to the resulting length: replacing one byte of eight with two would give
    // nine.
    m.setSelection(0, 1);
    try {
        m.replaceSelection("ab");
        FAIL() << "no failure raised";
    } catch (const Failure& f) {
        EXPECT_STREQ(f.what(), "Text exceeds memo capacity");
    }
    EXPECT_EQ(m.text(), "12345678");
    EXPECT_EQ(TextModel().capacity(), static_cast<std::size_t>(1073741822));
}

TEST(TextModel, RowsAndWriteRow) {
    TextModel m;
    m.setMetrics(fixed(4));
    m.setText("ab\r\ncdefgh");  // rows: "ab" | "cdef" | "gh"
    ASSERT_EQ(m.rowCount(), 3);
    EXPECT_EQ(m.rowEnd(0), 2);  // the line break is not part of the row
    // Offset 8 is both the end of "cdef" and the start of "gh"; at such a wrap it counts as the
    // later row.
    EXPECT_EQ(m.rowOfOffset(8), 2);
    EXPECT_EQ(m.rowOfOffset(4), 1);
    // Only bytes 4 to 8 are replaced and no break is added, so "gh" now follows "XY" directly and
    // the caret stands at 4 + 2 = 6.
    m.writeRow(1, "XY");
    EXPECT_EQ(m.text(), "ab\r\nXYgh");
    EXPECT_EQ(m.caret(), 6);
    m.writeRow(7, "never");  // no such row: nothing happens
    EXPECT_EQ(m.text(), "ab\r\nXYgh");
}

TEST(TextModel, UpdateGuardDeliversOneNotification) {
    struct Counter : TextModelListener {
        int text = 0, resets = 0, selection = 0;
        void textChanged(bool reset) override { ++text; resets += reset; }
        void selectionChanged() override { ++selection; }
    } counter;
    TextModel m;
    m.addListener(&counter);
    {
        // The guard holds notifications back until it is destroyed, hence the inner block: the
        // text counter is still 0 inside it and filled right after it.
        TextModel::UpdateGuard guard(m);
        m.setText("abc");
        m.setSelection(0, 2);
        m.replaceSelection("x");
        EXPECT_EQ(counter.text, 0);
    }
    EXPECT_EQ(counter.text, 1);
    // The merged call still says reset because setText was among the changes, though the
    // replacement after it is no reset.
    EXPECT_EQ(counter.resets, 1);
    EXPECT_EQ(counter.selection, 1);
}

// The view and its accessibility both listen: each hears every change, in
// the order they were added, text news before selection news.
TEST(TextModel, SeveralListenersHearEachChangeInOrder) {
    std::string heard;
    struct Recorder : TextModelListener {
        Recorder(std::string& log, char name) : log(log), name(name) {}
        void textChanged(bool reset) override { log += {name, reset ? 'R' : 'T'}; }
        void selectionChanged() override { log += {name, 'S'}; }
        std::string& log;
        char name;
    } a(heard, 'a'), b(heard, 'b');
    // Declared after the recorders, so the model is destroyed before the listener it still holds.
    TextModel m;
    m.addListener(&a);
    m.addListener(&b);
    m.addListener(&a);  // once only
    m.setText("abc");
    EXPECT_EQ(heard, "aRbRaSbS");

    heard.clear();
    m.setSelection(1, 2);
    EXPECT_EQ(heard, "aSbS");

    heard.clear();
    {
        TextModel::UpdateGuard guard(m);
        m.setSelection(0, 1);
        m.replaceSelection("x");
        EXPECT_EQ(heard, "");
    }
    EXPECT_EQ(heard, "aTbTaSbS");

    heard.clear();
    m.removeListener(&a);
    m.setSelStart(0);
    EXPECT_EQ(heard, "bS");
}

namespace {

// The rows the stated rules give, token by token, with no shortcuts: the
// yardstick for the fast layout on large texts.
std::vector<Offset> plainRows(std::string_view t, const Metrics& m) {
    std::vector<Offset> rows{0};
    std::int64_t x = 0;
    const auto n = static_cast<Offset>(t.size());
    auto adv = [&](Offset k) { return std::int64_t{m.advance[static_cast<unsigned char>(t[static_cast<std::size_t>(k)])]}; };
    // A lone CR is a blank here and a lone LF is part of a word. Tabs have no stops in this
    // reference, so it fits only texts without them, such as those generated below.
    auto blank = [&](Offset k) { return t[static_cast<std::size_t>(k)] == ' ' || t[static_cast<std::size_t>(k)] == '\r'; };
    for (Offset i = 0; i < n;) {
        if (t[static_cast<std::size_t>(i)] == '\r' && i + 1 < n && t[static_cast<std::size_t>(i) + 1] == '\n') {
            i += 2;
            rows.push_back(i);
            x = 0;
        } else if (blank(i)) {
            // Without x > 0, a blank wider than the row would add a row at an offset that already
            // starts one.
            if (x > 0 && x + adv(i) > m.width) rows.push_back(i), x = 0;
            x += adv(i++);
        } else {
            Offset j = i;
            std::int64_t w = 0;
            while (j < n && !blank(j)) w += adv(j++);
            // The whole word is measured before it is placed. In "ab cdefghij" at width 4, x is 3
            // and the word 8 wide, so a row starts at 3; the loop below then splits the word, with
            // c to f filling that row and g starting the next at 7.
            if (x > 0 && x + w > m.width) rows.push_back(i), x = 0;
            for (; i < j; ++i) {
                if (x > 0 && x + adv(i) > m.width) rows.push_back(i), x = 0;
                x += adv(i);
            }
        }
    }
    return rows;
}

}  // namespace

// Texts of several megabytes are laid out in parts at once; the rows must be
// those of the plain rules, whatever the widths of the letters.
TEST(Layout, LargeTextsGiveTheRowsOfThePlainRules) {
    // A fixed seed gives the same texts on each run, so a failing round can be repeated.
    std::mt19937 rng(5);
    for (int round = 0; round < 3; ++round) {
        Metrics m = Metrics::uniform(0, (200 + round * 97) * kFixedOne);
        for (int b = 0; b < 256; ++b) m.advance[b] = static_cast<Fixed>(rng() % (9 * kFixedOne));
        m.advance['\r'] = m.advance['\n'] = 0;
        std::string text;
        while (text.size() < (10u << 20)) {
            const int kind = static_cast<int>(rng() % 20);
            if (kind == 0) text += "\r\n";
            else if (kind < 5) text.append(1 + rng() % 4, ' ');
            else if (kind == 5) text.append(200 + rng() % 400, 'W');  // wider than a row
            else for (int k = 1 + static_cast<int>(rng() % 9); k > 0; --k) text += static_cast<char>('a' + rng() % 26);
        }
        EXPECT_EQ(layoutRows(text, m), plainRows(text, m)) << "round " << round;
    }
}
