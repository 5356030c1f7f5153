// The text view's geometry, scrolling and painting (offscreen).
#include <gtest/gtest.h>
#include <QApplication>
#include <QFontMetricsF>
#include <QImage>
#include <QScrollBar>
#include <QTest>

#include <algorithm>
#include <string>

#include "memofixture.h"

namespace memotest {
namespace {

// Checks the numbers behind the layout against Qt's font metrics, and the painted pixels against
// the rectangles the view reports. The view's width and font become fixed-point metrics in the
// model, the model breaks the text into rows by them, and the row count sets the scroll bar's
// range. Painting has to agree with the same advances, or clicks, caret and glyphs would drift
// apart. Pixel checks take a fresh grab() after a change and depend on the fixture's colours.
TEST_F(MemoTest, GeometryFollowsTheWindowsEditFormattingRectangle) {
    const int avg = averageWidth(testFont());
    const int viewportWidth = memo.viewport()->width();
    // One pixel and half an average character are left free on either side. The half is rounded
    // down before doubling: for an average of 7 it is 3, so 2 + 6 = 8 pixels are lost, not 9.
    EXPECT_EQ(memo.model().metrics().width, (viewportWidth - 2 - 2 * (avg / 2)) * core::kFixedOne);
    EXPECT_EQ(memo.model().metrics().tabStop, 8 * avg * core::kFixedOne);
    EXPECT_EQ(offsetRect(0).topLeft(), QPoint(1 + avg / 2, 1));
    EXPECT_EQ(memo.rowHeight(), QFontMetrics(testFont()).height());
    // Only whole rows count, inside a margin of one pixel above and below: 100 pixels with rows of
    // 13 give 98 / 13 = 7.
    EXPECT_EQ(memo.visibleRowCount(), (memo.viewport()->height() - 2) / memo.rowHeight());

    // Never a horizontal bar; the vertical bar counts rows, one per step, a view per page.
    EXPECT_FALSE(memo.horizontalScrollBar()->isVisible());
    EXPECT_TRUE(memo.verticalScrollBar()->isVisible());
    const QScrollBar* bar = memo.verticalScrollBar();
    // The value is the top row, so the largest one leaves a full last page and no empty space
    // under the text.
    EXPECT_EQ(bar->maximum(), memo.model().rowCount() - memo.visibleRowCount());
    EXPECT_EQ(bar->pageStep(), memo.visibleRowCount());
    EXPECT_EQ(bar->singleStep(), 1);
}

TEST_F(MemoTest, LongLinesWrapInsideTheView) {
    const auto& text = memo.model().text();
    // The last line has no line feed of its own, hence the + 1.
    const RowIndex lines = static_cast<RowIndex>(std::count(text.begin(), text.end(), '\n')) + 1;
    EXPECT_GE(memo.model().rowCount(), lines + 4);  // line 1 alone takes five rows or more
    const int rightEdge = memo.viewport()->width() - 1 - averageWidth(testFont()) / 2;
    const RowIndex first = memo.model().rowOfOffset(offsetOf(memo, cp(u"слово")));
    // The long line takes at least five rows, so these rows all belong to it and don't run into
    // the short lines.
    for (RowIndex row = first; row < first + 5; ++row) {
        const Offset last = memo.model().rowEnd(row) - 1;
        EXPECT_LE(offsetRect(last).right(), rightEdge) << "row " << row;
    }
}

TEST_F(MemoTest, AdvanceTableMatchesWhatIsDrawn) {
    const core::Metrics& m = memo.model().metrics();
    const QFontMetricsF fm(testFont());
    EXPECT_EQ(m.advance['\r'], 0);
    EXPECT_EQ(m.advance['\n'], 0);
    // Advances are fixed-point integers, rounded once per character after scaling by kFixedOne, so
    // the expected values must be rounded the same way.
    const core::Fixed replacement = qRound(fm.horizontalAdvance(QChar(QChar::ReplacementCharacter)) * core::kFixedOne);
    EXPECT_EQ(m.advance[0x98], replacement);
    EXPECT_EQ(m.advance[0x01], replacement);
    // The table is indexed by the CP1251 byte, not by the Unicode value: 0xC6 is U+0416.
    EXPECT_EQ(m.advance[0xC6], qRound(fm.horizontalAdvance(QChar(0x0416)) * core::kFixedOne));  // Ж

    // 0x98 and a control byte show the same replacement glyph; CR LF shows nothing.
    auto rowImage = [&](const std::string& text) {
        memo.model().setText(text);
        // Cuts out the first row with the one-pixel margin above it. The B on the second row stays
        // outside, so the pictures differ only by what follows the A.
        return grab().copy(0, 0, memo.viewport()->width(), memo.rowHeight() + 1);
    };
    const QImage blank = rowImage("A\r\nB");
    const QImage c1 = rowImage("A\x98\r\nB");
    const QImage c0 = rowImage("A\x01\r\nB");
    const QImage plainA = rowImage("A");
    EXPECT_NE(c1, blank);
    EXPECT_EQ(c1, c0);
    EXPECT_EQ(blank, plainA);
}

TEST_F(MemoTest, ProgramSelectionsScrollIntoViewAndNewTextScrollsToTop) {
    core::TextModel& m = memo.model();
    const int visible = memo.visibleRowCount();
    const Offset far = offsetOf(memo, cp(u"Строка 150"));
    m.setSelection(far, far + 10);
    const RowIndex row = m.rowOfOffset(far + 10);
    // The caret end of the selection becomes the last shown row; any smaller top row would leave
    // it below the view.
    EXPECT_EQ(memo.topRow(), row - visible + 1) << "scrolled just enough";

    m.setSelStart(offsetOf(memo, "Hello"));
    EXPECT_EQ(memo.topRow(), 0);

    {
        // Selection changes made while the guard lives take effect on the view when it is
        // destroyed at the end of this block, so the checks for the scrolled position come after
        // it.
        core::TextModel::UpdateGuard guard(m);
        m.setSelection(far, far);
        EXPECT_EQ(memo.topRow(), 0) << "held back while the guard lives";
    }
    EXPECT_LE(memo.topRow(), m.rowOfOffset(far));
    EXPECT_GT(memo.topRow() + visible, m.rowOfOffset(far));

    // Moves the view away from the top first, so that the reset by setText() can be seen.
    memo.verticalScrollBar()->setValue(memo.verticalScrollBar()->maximum());
    m.setText(cp(u"Новый текст\r\nвторая строка"));
    EXPECT_EQ(memo.topRow(), 0);
    EXPECT_EQ(m.caret(), 0);
    // Two rows fit into the view, so there is nothing to scroll.
    EXPECT_EQ(memo.verticalScrollBar()->maximum(), 0);
}

TEST_F(MemoTest, WheelScrollsThreeRowsPerNotch) {
    // A wheel notch is 120 units and a negative angle scrolls down.
    sendWheel(memo.viewport(), -120);
    EXPECT_EQ(memo.topRow(), 3);
    // Half a notch must not scroll by a part of the three rows; it is kept and added to the next
    // event.
    sendWheel(memo.viewport(), -60);
    EXPECT_EQ(memo.topRow(), 3) << "half a notch waits for the other half";
    sendWheel(memo.viewport(), -60);
    EXPECT_EQ(memo.topRow(), 6);
    sendWheel(memo.viewport(), 240);
    EXPECT_EQ(memo.topRow(), 0);
    EXPECT_EQ(memo.model().caret(), 0) << "scrolling leaves the caret alone";
}

TEST_F(MemoTest, NewWidthOrFontWrapsAgainKeepingTheTopText) {
    memo.verticalScrollBar()->setValue(40);
    // The offset, not the row number, identifies the text at the top, since narrower rows give the
    // same text a higher row number.
    const Offset topText = memo.model().rowStart(40);
    const RowIndex rowsBefore = memo.model().rowCount();
    memo.resize(200, 529);
    EXPECT_GT(memo.model().rowCount(), rowsBefore);
    const RowIndex top = memo.topRow();
    // Together the two checks say that the new top row contains the old top offset, which need not
    // be at its start any more.
    EXPECT_LE(memo.model().rowStart(top), topText);
    EXPECT_GT(memo.model().rowStart(top + 1), topText);

    QFont bigger = testFont();
    bigger.setPixelSize(16);
    memo.setFont(bigger);
    EXPECT_EQ(memo.rowHeight(), QFontMetrics(bigger).height());
    EXPECT_EQ(memo.model().metrics().advance['W'],
              qRound(QFontMetricsF(bigger).horizontalAdvance('W') * core::kFixedOne));
}

// Glyphs are painted where offsetRect() and the caret say: the ink of every
// '|' starts at the same distance from its cell along a row full of kerning
// pairs and Cyrillic, so nothing drifts.
TEST_F(MemoTest, PaintedGlyphsLineUpWithOffsetRects) {
    memo.clearFocus();  // no caret in the picture
    memo.model().setText(cp(u"|AV|To|Ты|Жж|W.|||ЁйЩ|Yo|LT|fr|AVAVAV|щщщ|end|"));
    const QImage image = grab();
    const core::TextModel& m = memo.model();
    // The positions below are measured from the start of row 0, so the whole text has to fit on
    // one row.
    ASSERT_EQ(m.rowCount(), 1);
    const QRect row = offsetRect(0);
    // The '|' stem: the column with the most ink near the cell, the tallest stroke of the row.
    auto stemColumn = [&](int from, int to) {
        int best = -1, bestInk = 0;
        for (int x = from; x <= to; ++x) {
            int ink = 0;
            for (int y = row.top(); y <= row.bottom(); ++y) ink += qGray(image.pixel(x, y)) < 160 ? 1 : 0;
            // The strict comparison keeps the leftmost of equally dark columns, so a stem two
            // pixels wide is measured at its left edge.
            if (ink > bestInk) best = x, bestInk = ink;
        }
        // Ink over less than half the row height is taken for a neighbour's and not for the stem;
        // -1 then makes the caller's assertion fail.
        return bestInk >= row.height() / 2 ? best : -1;
    };
    // -100 means not measured yet. The first '|' sets the distance and the later ones must match
    // it.
    int bearing = -100;
    const QFont unkerned = [] {
        QFont f = testFont();
        // Offsets are placed by single-character advances, so pairs such as AV must not be drawn
        // closer together in the reference width.
        f.setKerning(false);
        return f;
    }();
    const QFontMetricsF fm(unkerned);
    // Decoding gives one QChar per byte, so left(o) is exactly the text before offset o.
    const QString unicode = QString::fromStdU16String(core::cp1251::decode(m.text()));
    for (Offset o = 0; o < m.length(); ++o) {
        if (m.text()[o] != '|') continue;
        const QRect cell = offsetRect(o);
        const int ink = stemColumn(cell.left() - 1, cell.right() + 1);
        ASSERT_GE(ink, 0) << "offset " << o;
        if (bearing == -100) bearing = ink - cell.left();
        EXPECT_EQ(ink - cell.left(), bearing) << "offset " << o;
        // One pixel of tolerance covers rounding to whole pixels; it doesn't grow along the row,
        // so a summed error would still show.
        EXPECT_NEAR(cell.left() - row.left(), fm.horizontalAdvance(unicode.left(o)), 1.0) << "offset " << o;
    }
    EXPECT_GE(bearing, 0);
    memo.model().setSelStart(10);
    EXPECT_EQ(memo.caretRect().left(), offsetRect(10).left());
}

// The selection and the caret show only while the view has the focus; the
// selection is kept meanwhile.
TEST_F(MemoTest, SelectionAndCaretShowOnlyWithFocus) {
    const int flash = QApplication::cursorFlashTime();
    // The flash time belongs to the application, so the old value is put back at the end.
    QApplication::setCursorFlashTime(0);  // a steady caret
    showFocused();
    const Offset from = offsetOf(memo, "Hello");
    const Offset to = from + 5;
    const QColor highlight = memo.palette().color(QPalette::Highlight);
    const QColor base = memo.palette().color(QPalette::Base);
    const int y = offsetRect(from).top();  // above the letters' ink

    memo.model().setSelection(to, from);  // the caret at the start, inside the highlight
    QImage image = grab();
    // Goes two pixels past both ends, which checks that the highlight starts at the first cell and
    // stops right before the cell at to.
    for (int x = offsetRect(from).left() - 2; x < offsetRect(to).left() + 2; ++x) {
        if (x == offsetRect(from).left()) continue;  // the caret's column
        const bool inside = x >= offsetRect(from).left() && x < offsetRect(to).left();
        EXPECT_EQ(image.pixelColor(x, y), inside ? highlight : base) << "x " << x;
    }
    EXPECT_EQ(image.pixelColor(offsetRect(from).left(), y), memo.palette().color(QPalette::Text));

    memo.clearFocus();
    ASSERT_FALSE(memo.hasFocus());
    image = grab();
    for (int x = offsetRect(from).left(); x < offsetRect(to).left(); ++x) EXPECT_EQ(image.pixelColor(x, y), base);
    EXPECT_EQ(memo.model().anchor(), to);
    EXPECT_EQ(memo.model().caret(), from);

    // The caret: an empty selection after a space, so the caret column has no ink of its own.
    const Offset caret = offsetOf(memo, "world");
    memo.model().setSelStart(caret);
    // Taken without the focus and used again with it: the same pixel must change from background
    // to caret colour while the selection stays as it is.
    const QPoint caretPixel = memo.caretRect().topLeft();
    EXPECT_EQ(grab().pixelColor(caretPixel), base);
    memo.setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return memo.hasFocus(); }, 2000));
    EXPECT_EQ(grab().pixelColor(caretPixel), memo.palette().color(QPalette::Text));
    QApplication::setCursorFlashTime(flash);
}

}  // namespace
}  // namespace memotest
