// The text view under simulated mouse and keys (offscreen).
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QFontMetricsF>
#include <QImage>
#include <QMenu>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "cp1251.h"
#include "memo.h"

using core::Offset;
using core::RowIndex;
using platform::TMemo;

namespace {

// UTF-8 source text to the view's Windows-1251 bytes.
std::string cp(const QString& text) { return core::cp1251::encode(text.toStdU16String()).value(); }

// Sized in pixels, not points, so the metrics don't depend on the screen's resolution. The tests
// compute their expected widths from a fresh testFont(), so it has to describe the same font that
// SetUp() gives the view.
QFont testFont() {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(11);
    return font;
}

// The font's average character width as the Windows edit takes it.
int averageWidth(const QFont& font) {
    // Sums the fractional advances of the 26 capitals and the 26 small letters (c + 32 is the
    // small letter in ASCII) and rounds once after dividing by 52, so the error of single letters
    // doesn't add up.
    const QFontMetricsF fm(font);
    qreal sum = 0;
    for (char c = 'A'; c <= 'Z'; ++c)
        sum += fm.horizontalAdvance(QLatin1Char(c)) + fm.horizontalAdvance(QLatin1Char(static_cast<char>(c + 32)));
    return qRound(sum / 52);
}

// Line 0 short, line 1 long enough to wrap over several rows, then 200 short lines.
QString sampleUnicode() {
    // Lines end in a bare \n here, the form expected on the clipboard. The last line has no
    // terminator, so the text has 203 lines but 202 line breaks.
    QString text = QStringLiteral("Первая строка: Hello world\n");
    for (int i = 0; i < 40; ++i) text += QStringLiteral("слово word ");
    text += QStringLiteral("конец\n");
    for (int i = 0; i < 200; ++i) text += QStringLiteral("Строка %1\n").arg(i);
    text += QStringLiteral("Последняя");
    return text;
}

// The same text as the model holds it: CR LF line ends, one byte per character. Offsets in the
// tests count both bytes of a line break.
std::string sampleBytes() {
    QString text = sampleUnicode();
    text.replace(QLatin1String("\n"), QLatin1String("\r\n"));
    return cp(text);
}

// Byte offset of the first match. Cyrillic needles must go through cp() first, because the model's
// text is Windows-1251 and a UTF-8 literal would not match it.
Offset offsetOf(const TMemo& memo, const std::string& bytes) { return static_cast<Offset>(memo.model().text().find(bytes)); }

// Builds the event by hand so a test can set `button`, which changed, apart from `buttons`, which
// are held: a drag move has NoButton and LeftButton, a release the reverse. The position may lie
// outside the widget. sendEvent() delivers synchronously, so results can be checked right after
// the call.
void sendMouse(QWidget* target, QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons buttons,
               Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QMouseEvent event(type, QPointF(pos), QPointF(target->mapToGlobal(pos)), button, buttons, mods);
    QApplication::sendEvent(target, &event);
}

// The angle is in eighths of a degree, so 120 is one notch of an ordinary wheel, and a negative
// angle scrolls down. The pixel delta is left empty, so the angle is the sole measure of distance.
void sendWheel(QWidget* target, int angle) {
    const QPoint pos(20, 20);
    QWheelEvent event(QPointF(pos), QPointF(target->mapToGlobal(pos)), QPoint(), QPoint(0, angle), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &event);
}

// Processes events until `done` holds or two seconds pass.
template <typename F>
bool waitFor(F done) {
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < 2000) QTest::qWait(10);
    // Asks once more instead of reporting a timeout, so a condition that came true during the last
    // wait still counts.
    return done();
}

// Fixture with the view inside a plain window. gtest builds a new one for each test, so text,
// selection and scroll position don't carry over; the clipboard and the cursor flash time belong
// to the application and do.
class MemoTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Fixes four colours that differ from one another, so a single pixel tells whether
        // background, text, highlight or caret was painted there, whatever the desktop theme.
        QPalette pal = memo.palette();
        pal.setColor(QPalette::Base, QColor(0xFF, 0xFF, 0xE1));
        pal.setColor(QPalette::Text, Qt::black);
        pal.setColor(QPalette::Highlight, QColor(0x00, 0x00, 0x80));
        pal.setColor(QPalette::HighlightedText, Qt::white);
        memo.setPalette(pal);
        memo.setFont(testFont());
        window.resize(600, 560);
        memo.setGeometry(8, 8, 553, 529);
        window.show();  // lays the viewport out
        // Comes after the font, the geometry and show(), so the text is loaded into a view that
        // already has its final width and metrics.
        memo.model().setText(sampleBytes());
    }

    // The window has to be active before the view can get the keyboard focus, hence the two waits
    // in this order. A failing ASSERT here leaves this helper but not the test that called it.
    void showFocused() {
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        memo.setFocus();
        ASSERT_TRUE(waitFor([&] { return memo.hasFocus(); }));
    }

    QPoint centreOf(Offset offset) const { return offsetRect(offset).center(); }
    QRect offsetRect(Offset offset) const { return memo.offsetRect(offset); }
    // Works from the offset alone. At the end of a wrapped row that offset is also the start of
    // the next row, so memo.caretRect() is the one to ask where the caret is drawn.
    RowIndex caretRow() const { return memo.model().rowOfOffset(memo.model().caret()); }
    // Renders the viewport itself, so image coordinates are the viewport coordinates that
    // offsetRect() and caretRect() use.
    QImage grab() { return memo.viewport()->grab().toImage(); }

    // Must stay declared before `memo`, whose initialiser passes its address as the parent. The
    // window then owns the view and deletes it, which is why the fixture holds a reference and has
    // no delete.
    QWidget window;
    TMemo& memo = *new TMemo(&window);
};

TEST_F(MemoTest, GeometryFollowsTheWindowsEditFormattingRectangle) {
    const int avg = averageWidth(testFont());
    const int viewportWidth = memo.viewport()->width();
    // One border pixel and half an average width are taken off on both sides, with avg / 2 cut to
    // a whole number: an average of 5 gives margins of 1 + 2 and a text width of the viewport less
    // 6. Model widths are fixed point, hence the factor kFixedOne.
    EXPECT_EQ(memo.model().metrics().width, (viewportWidth - 2 - 2 * (avg / 2)) * core::kFixedOne);
    EXPECT_EQ(memo.model().metrics().tabStop, 8 * avg * core::kFixedOne);
    EXPECT_EQ(offsetRect(0).topLeft(), QPoint(1 + avg / 2, 1));
    EXPECT_EQ(memo.rowHeight(), QFontMetrics(testFont()).height());
    // Integer division counts whole rows, so a row cut off at the bottom edge is not included. The
    // 2 is the border pixel at the top and at the bottom.
    EXPECT_EQ(memo.visibleRowCount(), (memo.viewport()->height() - 2) / memo.rowHeight());

    // Never a horizontal bar; the vertical bar counts rows, one per step, a view per page.
    EXPECT_FALSE(memo.horizontalScrollBar()->isVisible());
    EXPECT_TRUE(memo.verticalScrollBar()->isVisible());
    const QScrollBar* bar = memo.verticalScrollBar();
    // The largest top row is the one that puts the last row at the bottom of a full view, not the
    // last row itself.
    EXPECT_EQ(bar->maximum(), memo.model().rowCount() - memo.visibleRowCount());
    EXPECT_EQ(bar->pageStep(), memo.visibleRowCount());
    EXPECT_EQ(bar->singleStep(), 1);
}

TEST_F(MemoTest, LongLinesWrapInsideTheView) {
    const auto& text = memo.model().text();
    // Plus one because the last line has no line break after it.
    const RowIndex lines = static_cast<RowIndex>(std::count(text.begin(), text.end(), '\n')) + 1;
    EXPECT_GE(memo.model().rowCount(), lines + 4);  // line 1 alone takes five rows or more
    // Allows one pixel of slack past the text area. With a viewport 500 wide and an average of 6
    // the text covers columns 4 to 495, and this limit is 496.
    const int rightEdge = memo.viewport()->width() - 1 - averageWidth(testFont()) / 2;
    const RowIndex first = memo.model().rowOfOffset(offsetOf(memo, cp(QStringLiteral("слово"))));
    for (RowIndex row = first; row < first + 5; ++row) {
        // rowEnd() is exclusive, so the row's last character sits one before it.
        const Offset last = memo.model().rowEnd(row) - 1;
        EXPECT_LE(offsetRect(last).right(), rightEdge) << "row " << row;
    }
}

TEST_F(MemoTest, AdvanceTableMatchesWhatIsDrawn) {
    // The table is indexed by Windows-1251 byte and holds fixed-point widths. The expected values
    // are scaled before rounding, which keeps the fraction of a pixel.
    const core::Metrics& m = memo.model().metrics();
    const QFontMetricsF fm(testFont());
    EXPECT_EQ(m.advance['\r'], 0);
    EXPECT_EQ(m.advance['\n'], 0);
    const core::Fixed replacement = qRound(fm.horizontalAdvance(QChar(QChar::ReplacementCharacter)) * core::kFixedOne);
    EXPECT_EQ(m.advance[0x98], replacement);
    EXPECT_EQ(m.advance[0x01], replacement);
    EXPECT_EQ(m.advance[0xC6], qRound(fm.horizontalAdvance(QChar(0x0416)) * core::kFixedOne));  // Ж

    // 0x98 and a control byte show the same replacement glyph; CR LF shows nothing.
    auto rowImage = [&](const std::string& text) {
        // Replaces the text and keeps the strip of the first row, which starts one pixel down,
        // hence the extra pixel of height. The "B" on the second row falls below the strip, so
        // differences come from the first row alone.
        memo.model().setText(text);
        return grab().copy(0, 0, memo.viewport()->width(), memo.rowHeight() + 1);
    };
    const QImage blank = rowImage("A\r\nB");
    const QImage c1 = rowImage("A\x98\r\nB");
    const QImage c0 = rowImage("A\x01\r\nB");
    const QImage plainA = rowImage("A");
    // Without this the equality of c1 and c0 would also hold if both bytes were drawn as nothing.
    EXPECT_NE(c1, blank);
    EXPECT_EQ(c1, c0);
    EXPECT_EQ(blank, plainA);
}

TEST_F(MemoTest, ClickSetsTheCaretThenEmitsClickedOnce) {
    QSignalSpy spy(&memo, &TMemo::clicked);
    Offset caretWhenClicked = -1;
    // Reads the caret from inside the signal, which shows that the view moves it before emitting.
    // A handler of clicked() may therefore rely on the new position.
    QObject::connect(&memo, &TMemo::clicked, [&] { caretWhenClicked = memo.model().caret(); });
    const Offset h = offsetOf(memo, "Hello");
    const QRect cell = offsetRect(h);
    // One pixel inside the cell's left edge, so the nearest caret position is the one before the
    // letter, not the one after it.
    QTest::mouseClick(memo.viewport(), Qt::LeftButton, {}, QPoint(cell.left() + 1, cell.center().y()));
    EXPECT_EQ(memo.selStart(), h);
    EXPECT_EQ(memo.selLength(), 0);
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(caretWhenClicked, h);

    // Past a line's end: before its CR LF. Shift+click extends from the anchor.
    const Offset lineEnd = offsetOf(memo, "\r\n");
    QTest::mouseClick(memo.viewport(), Qt::LeftButton, {}, QPoint(memo.viewport()->width() - 5, cell.center().y()));
    EXPECT_EQ(memo.model().caret(), lineEnd);
    QTest::mouseClick(memo.viewport(), Qt::LeftButton, Qt::ShiftModifier, QPoint(cell.left() + 1, cell.center().y()));
    EXPECT_EQ(memo.model().anchor(), lineEnd);
    EXPECT_EQ(memo.model().caret(), h);
    // Three clicks so far, the one with Shift included: extending a selection is reported like a
    // plain click.
    EXPECT_EQ(spy.count(), 3);

    // A press released outside the view is no click.
    QWidget* vp = memo.viewport();
    sendMouse(vp, QEvent::MouseButtonPress, cell.center(), Qt::LeftButton, Qt::LeftButton);
    sendMouse(vp, QEvent::MouseButtonRelease, QPoint(-20, -20), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(spy.count(), 3);
}

TEST_F(MemoTest, DragSelectsAndAutoscrollsBelowTheView) {
    QWidget* vp = memo.viewport();
    const Offset h = offsetOf(memo, "Hello");
    const Offset w = offsetOf(memo, "world");
    // Press and move both aim just inside the left edge of a letter, so the selection runs from
    // before "H" to before "w" and takes in the space but not the "w".
    sendMouse(vp, QEvent::MouseButtonPress, QPoint(offsetRect(h).left() + 1, centreOf(h).y()), Qt::LeftButton, Qt::LeftButton);
    sendMouse(vp, QEvent::MouseMove, QPoint(offsetRect(w).left() + 1, centreOf(w).y()), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(memo.model().anchor(), h);
    EXPECT_EQ(memo.model().caret(), w);
    EXPECT_EQ(memo.selText(), "Hello ");

    // The pointer goes 15 pixels below the view and then rests. No further move is sent, so the
    // scrolling seen next has to come from the view itself while waitFor() processes events.
    sendMouse(vp, QEvent::MouseMove, QPoint(40, vp->height() + 15), Qt::NoButton, Qt::LeftButton);
    // Two rows rather than one, which shows that the scrolling repeats.
    ASSERT_TRUE(waitFor([&] { return memo.topRow() >= 2; }));
    sendMouse(vp, QEvent::MouseButtonRelease, QPoint(40, vp->height() + 15), Qt::LeftButton, Qt::NoButton);
    // The top row is read after the release and compared a quarter of a second later, long enough
    // for a leftover scroll step to show.
    const RowIndex top = memo.topRow();
    QTest::qWait(250);
    EXPECT_EQ(memo.topRow(), top) << "autoscroll stops on release";
    EXPECT_EQ(memo.model().anchor(), h);
    EXPECT_EQ(caretRow(), top + memo.visibleRowCount() - 1) << "the selection follows to the last shown row";
}

TEST_F(MemoTest, DoubleClickSelectsTheWordUnderThePointer) {
    // `charInWord` is added to the offset of the word's first match and picks the character to
    // click. In "строка:" index 6 is the colon, and in " Hello" index 0 is the space.
    struct Case {
        QString word;
        int charInWord;
        QString expected;
    };
    const std::vector<Case> cases = {
        {QStringLiteral("Hello"), 2, QStringLiteral("Hello")},
        {QStringLiteral("строка:"), 6, QStringLiteral("строка:")},  // punctuation belongs to the word
        {QStringLiteral("Первая"), 0, QStringLiteral("Первая")},
        {QStringLiteral(" Hello"), 0, QString()},  // on a space: only the caret moves
    };
    // The cases share one view and run in order. The last one starts with "Первая" still selected,
    // so its empty result also shows that a double click on a space drops the old selection.
    for (const Case& c : cases) {
        const Offset at = offsetOf(memo, cp(c.word)) + c.charInWord;
        QTest::mouseDClick(memo.viewport(), Qt::LeftButton, {}, centreOf(at));
        EXPECT_EQ(memo.selText(), cp(c.expected)) << c.word.toStdString();
    }
}

// A small text for the keys: two equal lines around a short one, then a tab.
//   0 "aaaa bbbb cc" 12 CR LF | 14 "aa" 16 CR LF | 18 "aaaa bbbb cc" 30 CR LF | 32 "\tend" 36
TEST_F(MemoTest, KeysMoveAndExtendTheCaret) {
    memo.model().setText("aaaa bbbb cc\r\naa\r\naaaa bbbb cc\r\n\tend");
    struct Key {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
    };
    // Starting anchor and caret, the keys pressed in turn, and where both must end. Equal anchor
    // and caret mean an empty selection.
    struct Case {
        const char* name;
        Offset anchor, caret;
        std::vector<Key> keys;
        Offset expectedAnchor, expectedCaret;
    };
    const auto none = Qt::NoModifier;
    const auto shift = Qt::ShiftModifier;
    const auto ctrl = Qt::ControlModifier;
    // The offsets come from the map above the test. Down from 3 reaches the short line, which ends
    // at 16; a second Down returns to x 3 of the third line, 18 + 3 = 21, so the wanted x outlives
    // the short line. Ctrl+Right from 5 goes to 10, then to the line end 12, not across the break.
    // Right with 0 to 3 selected goes to 4: it moves from the caret and does not just collapse the
    // selection.
    const std::vector<Case> cases = {
        {"Right", 0, 0, {{Qt::Key_Right, none}}, 1, 1},
        {"Shift+Right x3", 0, 0, {{Qt::Key_Right, shift}, {Qt::Key_Right, shift}, {Qt::Key_Right, shift}}, 0, 3},
        {"Right moves from the caret", 0, 3, {{Qt::Key_Right, none}}, 4, 4},
        {"Right steps over CR LF", 12, 12, {{Qt::Key_Right, none}}, 14, 14},
        {"Shift+Left steps back over CR LF", 14, 14, {{Qt::Key_Left, shift}}, 14, 12},
        {"Left at the start", 0, 0, {{Qt::Key_Left, none}}, 0, 0},
        {"Right at the end", 36, 36, {{Qt::Key_Right, none}}, 36, 36},
        {"Home", 7, 7, {{Qt::Key_Home, none}}, 0, 0},
        {"End stops before CR LF", 2, 2, {{Qt::Key_End, none}}, 12, 12},
        {"Shift+End", 2, 2, {{Qt::Key_End, shift}}, 2, 12},
        {"Shift+Home", 21, 21, {{Qt::Key_Home, shift}}, 21, 18},
        {"Ctrl+Home", 20, 20, {{Qt::Key_Home, ctrl}}, 0, 0},
        {"Ctrl+End", 3, 3, {{Qt::Key_End, ctrl}}, 36, 36},
        {"Ctrl+Shift+End", 3, 3, {{Qt::Key_End, ctrl | shift}}, 3, 36},
        {"Ctrl+Right to the next word", 0, 0, {{Qt::Key_Right, ctrl}}, 5, 5},
        {"Ctrl+Right stops at the line end", 5, 5, {{Qt::Key_Right, ctrl}, {Qt::Key_Right, ctrl}}, 12, 12},
        {"Ctrl+Right from a line end", 12, 12, {{Qt::Key_Right, ctrl}}, 14, 14},
        {"Ctrl+Right skips a leading tab", 30, 30, {{Qt::Key_Right, ctrl}}, 33, 33},
        {"Ctrl+Left to the word start", 12, 12, {{Qt::Key_Left, ctrl}}, 10, 10},
        {"Ctrl+Left over a space", 10, 10, {{Qt::Key_Left, ctrl}}, 5, 5},
        {"Ctrl+Left from a line start", 14, 14, {{Qt::Key_Left, ctrl}}, 12, 12},
        {"Ctrl+Shift+Left", 7, 7, {{Qt::Key_Left, ctrl | shift}}, 7, 5},
        {"Down to a shorter line ends there", 3, 3, {{Qt::Key_Down, none}}, 16, 16},
        {"Down twice keeps the x", 3, 3, {{Qt::Key_Down, none}, {Qt::Key_Down, none}}, 21, 21},
        {"Up twice keeps the x", 21, 21, {{Qt::Key_Up, none}, {Qt::Key_Up, none}}, 3, 3},
        {"Shift+Down", 1, 1, {{Qt::Key_Down, shift}}, 1, 15},
        {"Up on the first row", 2, 2, {{Qt::Key_Up, none}}, 2, 2},
        {"Down on the last row", 34, 34, {{Qt::Key_Down, none}}, 34, 34},
        {"Enter to the next line start", 2, 2, {{Qt::Key_Return, none}}, 14, 14},
        {"Enter on the last line", 34, 34, {{Qt::Key_Enter, none}}, 32, 32},
        {"Ctrl+A", 5, 5, {{Qt::Key_A, ctrl}}, 0, 36},
    };
    for (const Case& c : cases) {
        // Set afresh for each case, so no case starts from the place where the previous one ended.
        memo.model().setSelection(c.anchor, c.caret);
        for (const Key& k : c.keys) QTest::keyClick(&memo, k.key, k.mods);
        EXPECT_EQ(memo.model().anchor(), c.expectedAnchor) << c.name;
        EXPECT_EQ(memo.model().caret(), c.expectedCaret) << c.name;
    }
    // A tab reaches the next stop, 8 average widths on.
    EXPECT_EQ(offsetRect(33).left() - offsetRect(32).left(), 8 * averageWidth(testFont()));
}

TEST_F(MemoTest, EndOnAWrappedRowKeepsTheCaretOnThatRow) {
    // A live reference, so it shows the caret after each key, while changes go through
    // memo.model().
    const core::TextModel& m = memo.model();
    const RowIndex row = m.rowOfOffset(offsetOf(memo, cp(QStringLiteral("слово"))));
    // The row wraps without a line break, so this one offset is both the end of `row` and the
    // start of the row below. The offset can't say which is meant, so the view has to remember it,
    // and the checks below cover that.
    const Offset next = m.rowStart(row + 1);
    memo.model().setSelStart(m.rowStart(row) + 3);
    QTest::keyClick(&memo, Qt::Key_End);
    EXPECT_EQ(m.caret(), next);
    EXPECT_EQ(memo.caretRect().top(), offsetRect(m.rowStart(row)).top());
    // The caret stands just past the last character. The sum left + width gives that column,
    // whereas QRect::right() would be one pixel less.
    EXPECT_EQ(memo.caretRect().left(), offsetRect(next - 1).left() + offsetRect(next - 1).width());
    // If the row were worked out from the offset, this End would run on to the end of the next
    // row, and the Home after it would go to the start of the wrong row.
    QTest::keyClick(&memo, Qt::Key_End);
    EXPECT_EQ(m.caret(), next) << "a second End stays";
    QTest::keyClick(&memo, Qt::Key_Home);
    EXPECT_EQ(m.caret(), m.rowStart(row));

    // Clicking past the row's end gives the same caret.
    QTest::mouseClick(memo.viewport(), Qt::LeftButton, {}, QPoint(memo.viewport()->width() - 3, centreOf(m.rowStart(row)).y()));
    EXPECT_EQ(m.caret(), next);
    EXPECT_EQ(memo.caretRect().top(), offsetRect(m.rowStart(row)).top());
    // Any other change of the selection puts the caret back where its offset is drawn.
    memo.model().setSelStart(next);
    EXPECT_EQ(memo.caretRect().topLeft(), offsetRect(next).topLeft());
}

TEST_F(MemoTest, PageKeysMoveByAViewAndScroll) {
    const int visible = memo.visibleRowCount();
    // Caret and view move together. With 40 visible rows two presses give row 40 and then 80 for
    // both, and the Shift on the second leaves the anchor at the start of row 40.
    QTest::keyClick(&memo, Qt::Key_PageDown);
    EXPECT_EQ(caretRow(), visible);
    EXPECT_EQ(memo.topRow(), visible);
    QTest::keyClick(&memo, Qt::Key_PageDown, Qt::ShiftModifier);
    EXPECT_EQ(caretRow(), 2 * visible);
    EXPECT_EQ(memo.topRow(), 2 * visible);
    EXPECT_EQ(memo.model().anchor(), memo.model().rowStart(visible));
    QTest::keyClick(&memo, Qt::Key_PageUp);
    QTest::keyClick(&memo, Qt::Key_PageUp);
    EXPECT_EQ(memo.model().caret(), 0);
    EXPECT_EQ(memo.topRow(), 0);

    // At the end the view stops at its last page and the caret at the last row.
    QTest::keyClick(&memo, Qt::Key_End, Qt::ControlModifier);
    const RowIndex last = memo.model().rowCount() - 1;
    // The last page is full: with 210 rows and 40 visible the last row is 209 and the top row 170.
    // PageDown from here changes neither the caret's row nor the top row.
    EXPECT_EQ(memo.topRow(), last - visible + 1);
    QTest::keyClick(&memo, Qt::Key_PageDown);
    EXPECT_EQ(caretRow(), last);
    EXPECT_EQ(memo.topRow(), last - visible + 1);
}

TEST_F(MemoTest, CopyPutsUnicodeTextOnTheClipboard) {
    QClipboard* clipboard = QApplication::clipboard();
    // A known text on the clipboard makes an unwanted copy visible, even a copy of an empty
    // string.
    clipboard->setText(QStringLiteral("before"));
    QTest::keyClick(&memo, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboard->text(), QStringLiteral("before")) << "nothing selected: nothing copied";

    QTest::keyClick(&memo, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&memo, Qt::Key_C, Qt::ControlModifier);
    // The model's CR LF pairs arrive as single \n, so the result equals the Unicode sample and not
    // the text that was loaded.
    EXPECT_EQ(clipboard->text(), sampleUnicode());

    const Offset p = offsetOf(memo, cp(QStringLiteral("строка:")));
    // 23 bytes: "строка:" 7, a space 1, "Hello world" 11, CR LF 2 and "сл" 2. The copied string is
    // one character shorter, since the line break becomes a single \n.
    memo.model().setSelection(p, p + 23);  // across the line break
    QTest::keyClick(&memo, Qt::Key_Insert, Qt::ControlModifier);
    EXPECT_EQ(clipboard->text(), QStringLiteral("строка: Hello world\nсл"));
    EXPECT_EQ(memo.selectedUnicodeText(), clipboard->text());
}

TEST_F(MemoTest, ContextMenuOffersCopyAndSelectAll) {
    // Opens the menu, records which entries are enabled, triggers the one named `choose` and
    // closes it. Both timers are set before the event is sent because the menu runs inside
    // sendEvent(). The second timer's lambda refers to locals of this call, so it has to fire
    // before the call returns.
    auto runMenu = [&](const QString& choose, bool& copyEnabled, bool& allEnabled) {
        QTimer::singleShot(2000, [] {  // never leave a menu open should the check fail
            if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
        });
        QTimer::singleShot(0, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            // A failing ASSERT leaves this lambda alone, with the menu still open; the two-second
            // timer then closes it.
            ASSERT_NE(menu, nullptr);
            const QList<QAction*> actions = menu->actions();
            ASSERT_EQ(actions.size(), 2);
            EXPECT_EQ(actions[0]->text(), QStringLiteral("&Copy"));
            EXPECT_EQ(actions[1]->text(), QStringLiteral("Select &All"));
            // Read before the trigger, because choosing Select All changes the selection that
            // these states depend on.
            copyEnabled = actions[0]->isEnabled();
            allEnabled = actions[1]->isEnabled();
            for (QAction* a : actions)
                if (a->text() == choose) a->trigger();
            menu->close();
        });
        const QPoint pos(30, 30);
        QContextMenuEvent event(QContextMenuEvent::Mouse, pos, memo.viewport()->mapToGlobal(pos));
        QApplication::sendEvent(memo.viewport(), &event);
    };
    // Start values opposite to the expected ones, so a menu that didn't open can't pass. The first
    // run leaves them opposite to what the second expects.
    bool copyEnabled = true, allEnabled = false;
    runMenu(QStringLiteral("Select &All"), copyEnabled, allEnabled);
    EXPECT_FALSE(copyEnabled);
    EXPECT_TRUE(allEnabled);
    EXPECT_EQ(memo.selLength(), memo.model().length());

    // Emptied so that the text checked below can only come from the menu's Copy.
    QApplication::clipboard()->clear();
    runMenu(QStringLiteral("&Copy"), copyEnabled, allEnabled);
    EXPECT_TRUE(copyEnabled);
    EXPECT_FALSE(allEnabled) << "everything is already selected";
    EXPECT_EQ(QApplication::clipboard()->text(), sampleUnicode());
}

TEST_F(MemoTest, TypingPastingAndCuttingChangeNothing) {
    const std::string before = memo.model().text();
    // Gives the paste keys something to insert, and the selection below gives typing, deletion and
    // cutting something to replace. With either one empty, a view that did edit could pass
    // unnoticed.
    QApplication::clipboard()->setText(QStringLiteral("pasted"));
    memo.model().setSelection(3, 8);
    QTest::keyClicks(&memo, QStringLiteral("xyz"));
    for (auto [key, mods] : std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>>{
             {Qt::Key_Backspace, Qt::NoModifier},
             {Qt::Key_Delete, Qt::NoModifier},
             {Qt::Key_Delete, Qt::ShiftModifier},
             {Qt::Key_V, Qt::ControlModifier},
             {Qt::Key_Insert, Qt::ShiftModifier},
             {Qt::Key_X, Qt::ControlModifier},
             {Qt::Key_Z, Qt::ControlModifier},
             {Qt::Key_Tab, Qt::NoModifier},
         }) {
        QTest::keyClick(&memo, key, mods);
    }
    EXPECT_EQ(memo.model().text(), before);
    // The selection must survive as well: neither typing nor Tab may collapse or move it.
    EXPECT_EQ(memo.model().anchor(), 3);
    EXPECT_EQ(memo.model().caret(), 8);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("pasted")) << "cut copies nothing either";
}

TEST_F(MemoTest, KeyReleasesAreReportedExceptAutoRepeat) {
    QSignalSpy spy(&memo, &TMemo::keyReleased);
    QTest::keyClick(&memo, Qt::Key_Down, Qt::ShiftModifier);  // Shift down, Down down, Down up, Shift up
    // Stops the test here on a wrong count, since the lines below index into the recorded signals.
    ASSERT_EQ(spy.count(), 2);
    EXPECT_EQ(spy[0][0].toInt(), int(Qt::Key_Down));
    EXPECT_EQ(spy[0][1].value<Qt::KeyboardModifiers>(), Qt::ShiftModifier);
    EXPECT_EQ(spy[1][0].toInt(), int(Qt::Key_Shift));

    // The last argument marks the release as auto-repeat, which the keyboard sends again and again
    // while a key is held. It must not add to the count.
    QKeyEvent repeat(QEvent::KeyRelease, Qt::Key_Down, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(&memo, &repeat);
    EXPECT_EQ(spy.count(), 2);
    // A release without a press before it is still reported.
    QTest::keyRelease(&memo, Qt::Key_F3);
    ASSERT_EQ(spy.count(), 3);
    EXPECT_EQ(spy[2][0].toInt(), int(Qt::Key_F3));
}

TEST_F(MemoTest, ProgramSelectionsScrollIntoViewAndNewTextScrollsToTop) {
    core::TextModel& m = memo.model();
    const int visible = memo.visibleRowCount();
    const Offset far = offsetOf(memo, cp(QStringLiteral("Строка 150")));
    // The caret goes to the end of the ten characters of "Строка 150". Its row lies below the
    // view, so it should become the bottom row: for row 160 with 40 visible rows the top is 121.
    m.setSelection(far, far + 10);
    const RowIndex row = m.rowOfOffset(far + 10);
    EXPECT_EQ(memo.topRow(), row - visible + 1) << "scrolled just enough";

    m.setSelStart(offsetOf(memo, "Hello"));
    EXPECT_EQ(memo.topRow(), 0);

    {
        // While the guard lives the selection changes but the view does not follow. Its destructor
        // at the end of the block lets the scroll happen, and the checks after it ask just that
        // the caret's row is in view, not where.
        core::TextModel::UpdateGuard guard(m);
        m.setSelection(far, far);
        EXPECT_EQ(memo.topRow(), 0) << "held back while the guard lives";
    }
    EXPECT_LE(memo.topRow(), m.rowOfOffset(far));
    EXPECT_GT(memo.topRow() + visible, m.rowOfOffset(far));

    // Scrolled to the very end first, so the return to the top is a real change. The new text has
    // two lines and fits the view, which leaves the bar no range.
    memo.verticalScrollBar()->setValue(memo.verticalScrollBar()->maximum());
    m.setText(cp(QStringLiteral("Новый текст\r\nвторая строка")));
    EXPECT_EQ(memo.topRow(), 0);
    EXPECT_EQ(m.caret(), 0);
    EXPECT_EQ(memo.verticalScrollBar()->maximum(), 0);
}

TEST_F(MemoTest, WheelScrollsThreeRowsPerNotch) {
    // One notch is 120 units and three rows. Half notches are saved up: -60 moves nothing and the
    // next -60 completes three more rows. Then 240 is two notches, six rows back to the top.
    sendWheel(memo.viewport(), -120);
    EXPECT_EQ(memo.topRow(), 3);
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
    // Row numbers lose their meaning once the text wraps anew, so the place is remembered as an
    // offset.
    const Offset topText = memo.model().rowStart(40);
    const RowIndex rowsBefore = memo.model().rowCount();
    memo.resize(200, 529);
    EXPECT_GT(memo.model().rowCount(), rowsBefore);
    const RowIndex top = memo.topRow();
    // The old top offset must lie in the new top row, from its start up to but not including the
    // start of the next. It need not be the first character there.
    EXPECT_LE(memo.model().rowStart(top), topText);
    EXPECT_GT(memo.model().rowStart(top + 1), topText);

    QFont bigger = testFont();
    bigger.setPixelSize(16);
    memo.setFont(bigger);
    EXPECT_EQ(memo.rowHeight(), QFontMetrics(bigger).height());
    EXPECT_EQ(memo.model().metrics().advance['W'], qRound(QFontMetricsF(bigger).horizontalAdvance('W') * core::kFixedOne));
}

// Glyphs are painted where offsetRect() and the caret say: the ink of every
// '|' starts at the same distance from its cell along a row full of kerning
// pairs and Cyrillic, so nothing drifts.
TEST_F(MemoTest, PaintedGlyphsLineUpWithOffsetRects) {
    memo.clearFocus();  // no caret in the picture
    memo.model().setText(cp(QStringLiteral("|AV|To|Ты|Жж|W.|||ЁйЩ|Yo|LT|fr|AVAVAV|щщщ|end|")));
    const QImage image = grab();
    const core::TextModel& m = memo.model();
    ASSERT_EQ(m.rowCount(), 1);
    const QRect row = offsetRect(0);
    // The '|' stem: the column with the most ink near the cell, the tallest stroke of the row.
    auto stemColumn = [&](int from, int to) {
        // Counts the dark pixels of each column and keeps the leftmost of the darkest ones. A
        // column with ink over less than half the row height is refused with -1, so a short stroke
        // of a neighbouring letter isn't taken for the bar.
        int best = -1, bestInk = 0;
        for (int x = from; x <= to; ++x) {
            int ink = 0;
            for (int y = row.top(); y <= row.bottom(); ++y) ink += qGray(image.pixel(x, y)) < 160 ? 1 : 0;
            if (ink > bestInk) best = x, bestInk = ink;
        }
        return bestInk >= row.height() / 2 ? best : -1;
    };
    // -100 means not measured yet. The first bar sets the distance from cell to ink, and the later
    // ones must match it exactly.
    int bearing = -100;
    // Kerning is off because the view adds up one fixed advance per byte, which can't depend on
    // neighbouring letters. Pairs such as "AV" would otherwise give a different expected position.
    const QFont unkerned = [] { QFont f = testFont(); f.setKerning(false); return f; }();
    const QFontMetricsF fm(unkerned);
    const QString unicode = QString::fromStdU16String(core::cp1251::decode(m.text()));
    for (Offset o = 0; o < m.length(); ++o) {
        if (m.text()[o] != '|') continue;
        const QRect cell = offsetRect(o);
        // Looks one pixel beyond the cell on both sides, so ink shifted by a pixel is found and
        // then fails the comparison below.
        const int ink = stemColumn(cell.left() - 1, cell.right() + 1);
        ASSERT_GE(ink, 0) << "offset " << o;
        if (bearing == -100) bearing = ink - cell.left();
        EXPECT_EQ(ink - cell.left(), bearing) << "offset " << o;
        // One byte is one character here, so left(o) is just the text before this offset. The
        // tolerance of one pixel covers rounding a fractional sum to a pixel position.
        EXPECT_NEAR(cell.left() - row.left(), fm.horizontalAdvance(unicode.left(o)), 1.0) << "offset " << o;
    }
    EXPECT_GE(bearing, 0);
    memo.model().setSelStart(10);
    EXPECT_EQ(memo.caretRect().left(), offsetRect(10).left());
}

// The selection and the caret show only while the view has the focus; the
// selection is kept meanwhile.
TEST_F(MemoTest, SelectionAndCaretShowOnlyWithFocus) {
    // The flash time is a setting of the whole application, so it is kept here and put back at the
    // end.
    const int flash = QApplication::cursorFlashTime();
    QApplication::setCursorFlashTime(0);  // a steady caret
    showFocused();
    const Offset from = offsetOf(memo, "Hello");
    const Offset to = from + 5;
    const QColor highlight = memo.palette().color(QPalette::Highlight);
    const QColor base = memo.palette().color(QPalette::Base);
    const int y = offsetRect(from).top();  // above the letters' ink

    // Anchor after caret, as if selected backwards. The caret then stands on the first highlighted
    // column, which is why that column is left out of the loop and checked separately.
    memo.model().setSelection(to, from);  // the caret at the start, inside the highlight
    QImage image = grab();
    // Starts and ends two pixels outside the selection, so both edges of the highlight are checked
    // to the pixel.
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
    // Losing the focus changes just the painting; the model keeps the anchor, the caret and their
    // direction.
    EXPECT_EQ(memo.model().anchor(), to);
    EXPECT_EQ(memo.model().caret(), from);

    // The caret: an empty selection after a space, so the caret column has no ink of its own.
    const Offset caret = offsetOf(memo, "world");
    memo.model().setSelStart(caret);
    const QPoint caretPixel = memo.caretRect().topLeft();
    // The same pixel is read without and with focus. It has to change from background to text
    // colour, which the caret alone can cause.
    EXPECT_EQ(grab().pixelColor(caretPixel), base);
    memo.setFocus();
    ASSERT_TRUE(waitFor([&] { return memo.hasFocus(); }));
    EXPECT_EQ(grab().pixelColor(caretPixel), memo.palette().color(QPalette::Text));
    QApplication::setCursorFlashTime(flash);
}

}  // namespace
