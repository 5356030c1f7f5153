// The text view under simulated mouse and keys (offscreen).
#include <gtest/gtest.h>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QSignalSpy>
#include <QTest>

#include <string>
#include <vector>

#include "memofixture.h"

namespace memotest {
namespace {

// Sends synthetic mouse, key and context-menu events to the view and checks the model's anchor and
// caret, the emitted signals and the clipboard. Pointer tests find a text's offset with offsetOf()
// and turn it into viewport pixels through offsetRect(), so they need no fixed coordinates for
// letters. Mouse and context-menu events go to memo.viewport(), keys to memo itself. Both kinds
// end in the same selection state: a plain move brings anchor and caret together, while Shift or a
// drag leaves the anchor and moves the caret. The clipboard outlives a single test, so tests that
// read it put known text there first.
TEST_F(MemoTest, ClickSetsTheCaretThenEmitsClickedOnce) {
    QSignalSpy spy(&memo, &TMemo::clicked);
    Offset caretWhenClicked = -1;
    // The lambda runs during the emission, so it records the caret as a receiver of clicked would
    // see it. Emitting before the caret is set would leave the old offset here, and no emission at
    // all would leave -1.
    QObject::connect(&memo, &TMemo::clicked, [&] { caretWhenClicked = memo.model().caret(); });
    const Offset h = offsetOf(memo, "Hello");
    const QRect cell = offsetRect(h);
    // One pixel inside the left edge is nearer to the front of the H than to its back, so the
    // click must give the offset before the letter.
    QTest::mouseClick(memo.viewport(), Qt::LeftButton, {}, QPoint(cell.left() + 1, cell.center().y()));
    EXPECT_EQ(memo.selStart(), h);
    EXPECT_EQ(memo.selLength(), 0);
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(caretWhenClicked, h);

    // Past a line's end: before its CR LF. Shift+click extends from the anchor.
    const Offset lineEnd = offsetOf(memo, "\r\n");
    QTest::mouseClick(memo.viewport(), Qt::LeftButton, {}, QPoint(memo.viewport()->width() - 5, cell.center().y()));
    EXPECT_EQ(memo.model().caret(), lineEnd);
    // The anchor stays at the line end and the caret goes back to the H, so the caret may lie
    // before the anchor. In the sample that is anchor 26, caret 15.
    QTest::mouseClick(memo.viewport(), Qt::LeftButton, Qt::ShiftModifier, QPoint(cell.left() + 1, cell.center().y()));
    EXPECT_EQ(memo.model().anchor(), lineEnd);
    EXPECT_EQ(memo.model().caret(), h);
    EXPECT_EQ(spy.count(), 3);

    // A press released outside the view is no click.
    QWidget* vp = memo.viewport();
    // The press alone must not emit: the count stays at the three completed clicks above, counting
    // the one with Shift.
    sendMouse(vp, QEvent::MouseButtonPress, cell.center(), Qt::LeftButton, Qt::LeftButton);
    sendMouse(vp, QEvent::MouseButtonRelease, QPoint(-20, -20), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(spy.count(), 3);
}

// Works in two stages: a drag inside the view fixes the selection's ends, then the pointer rests
// below the view and the scrolling has to go on without further mouse events.
TEST_F(MemoTest, DragSelectsAndAutoscrollsBelowTheView) {
    QWidget* vp = memo.viewport();
    const Offset h = offsetOf(memo, "Hello");
    const Offset w = offsetOf(memo, "world");
    sendMouse(vp, QEvent::MouseButtonPress, QPoint(offsetRect(h).left() + 1, centreOf(h).y()), Qt::LeftButton,
              Qt::LeftButton);
    // A move has no button of its own, so the first argument is NoButton; the held left button in
    // the second one marks it as a drag.
    sendMouse(vp, QEvent::MouseMove, QPoint(offsetRect(w).left() + 1, centreOf(w).y()), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(memo.model().anchor(), h);
    EXPECT_EQ(memo.model().caret(), w);
    // The caret lands before the w, so the space is selected and the w is not: offsets 15 to 21,
    // six characters.
    EXPECT_EQ(memo.selText(), "Hello ");

    sendMouse(vp, QEvent::MouseMove, QPoint(40, vp->height() + 15), Qt::NoButton, Qt::LeftButton);
    // No more moves are sent while waiting, so the view must keep scrolling by itself. Two rows
    // show that it repeats and does not stop after one step.
    ASSERT_TRUE(QTest::qWaitFor([&] { return memo.topRow() >= 2; }, 2000));
    sendMouse(vp, QEvent::MouseButtonRelease, QPoint(40, vp->height() + 15), Qt::LeftButton, Qt::NoButton);
    const RowIndex top = memo.topRow();
    // Runs the event loop after the release, so that a scroll timer still active would get the
    // time to move the top row.
    QTest::qWait(250);
    EXPECT_EQ(memo.topRow(), top) << "autoscroll stops on release";
    EXPECT_EQ(memo.model().anchor(), h);
    EXPECT_EQ(caretRow(), top + memo.visibleRowCount() - 1) << "the selection follows to the last shown row";
}

TEST_F(MemoTest, DoubleClickSelectsTheWordUnderThePointer) {
    struct Case {
        QString word;
        // Index of the character to point at, counted from the start of word; 6 in the second case
        // is the colon.
        int charInWord;
        QString expected;
    };
    const std::vector<Case> cases = {
        {QStringLiteral("Hello"), 2, QStringLiteral("Hello")},
        {QStringLiteral("строка:"), 6, QStringLiteral("строка:")},  // punctuation belongs to the word
        {QStringLiteral("Первая"), 0, QStringLiteral("Первая")},
        {QStringLiteral(" Hello"), 0, QString()},  // on a space: only the caret moves
    };
    // The cases run on one view without a reset. The last one therefore also shows that a
    // double-click on a space drops the word selected before it.
    for (const Case& c : cases) {
        const Offset at = offsetOf(memo, cp(c.word.toStdU16String())) + c.charInWord;
        QTest::mouseDClick(memo.viewport(), Qt::LeftButton, {}, centreOf(at));
        EXPECT_EQ(memo.selText(), cp(c.expected.toStdU16String())) << c.word.toStdString();
    }
}

// A small text for the keys: two equal lines around a short one, then a tab.
//   0 "aaaa bbbb cc" 12 CR LF | 14 "aa" 16 CR LF | 18 "aaaa bbbb cc" 30 CR LF | 32 "\tend" 36
TEST_F(MemoTest, KeysMoveAndExtendTheCaret) {
    // Replaces the sample text so that the table can use plain offsets. CR LF takes two offsets
    // but a single caret step: Right goes from 12 to 14, and 13 is never expected as a caret
    // position.
    memo.model().setText("aaaa bbbb cc\r\naa\r\naaaa bbbb cc\r\n\tend");
    struct Key {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
    };
    // Starts from the given anchor and caret, plays the keys in order and compares both ends of
    // the selection, so a lost or reversed anchor shows too.
    struct Case {
        const char* name;
        Offset anchor, caret;
        std::vector<Key> keys;
        Offset expectedAnchor, expectedCaret;
    };
    const auto none = Qt::NoModifier;
    const auto shift = Qt::ShiftModifier;
    const auto ctrl = Qt::ControlModifier;
    // Vertical moves aim at the x where the run of Up or Down began, not at the column reached
    // last. From 3, Down stops at 16 because "aa" is too short, and the next Down lands on 18 + 3
    // = 21. Ctrl+Right stops at line ends as well: from 5 it goes to 10, then 12, then 14 on the
    // next line.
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
        // Setting the selection must also forget the x kept for Up and Down. "Shift+Down" starts
        // at 1 right after a case that kept the x of column 3; with that x it would end at 16
        // instead of 15.
        memo.model().setSelection(c.anchor, c.caret);
        for (const Key& k : c.keys) QTest::keyClick(&memo, k.key, k.mods);
        EXPECT_EQ(memo.model().anchor(), c.expectedAnchor) << c.name;
        EXPECT_EQ(memo.model().caret(), c.expectedCaret) << c.name;
    }
    // A tab reaches the next stop, 8 average widths on.
    EXPECT_EQ(offsetRect(33).left() - offsetRect(32).left(), 8 * averageWidth(testFont()));
}

TEST_F(MemoTest, EndOnAWrappedRowKeepsTheCaretOnThatRow) {
    const core::TextModel& m = memo.model();
    const RowIndex row = m.rowOfOffset(offsetOf(memo, cp(u"слово")));
    // This offset has two places on screen: behind the last character of the wrapped row and in
    // front of the first one on the next row. The model's caret can't tell them apart, so the
    // checks below also look at caretRect().
    const Offset next = m.rowStart(row + 1);
    memo.model().setSelStart(m.rowStart(row) + 3);
    QTest::keyClick(&memo, Qt::Key_End);
    EXPECT_EQ(m.caret(), next);
    EXPECT_EQ(memo.caretRect().top(), offsetRect(m.rowStart(row)).top());
    // The caret stands just behind the last character's cell. The sum left + width is used because
    // QRect::right() is one pixel less.
    EXPECT_EQ(memo.caretRect().left(), offsetRect(next - 1).left() + offsetRect(next - 1).width());
    // Has to start from the row where the caret is drawn. Going by the offset alone, End would run
    // on to the end of the next row.
    QTest::keyClick(&memo, Qt::Key_End);
    EXPECT_EQ(m.caret(), next) << "a second End stays";
    // The same holds for Home: by the offset alone the caret would already be at a row start and
    // would stay there.
    QTest::keyClick(&memo, Qt::Key_Home);
    EXPECT_EQ(m.caret(), m.rowStart(row));

    // Clicking past the row's end gives the same caret.
    QTest::mouseClick(memo.viewport(), Qt::LeftButton, {},
                      QPoint(memo.viewport()->width() - 3, centreOf(m.rowStart(row)).y()));
    EXPECT_EQ(m.caret(), next);
    EXPECT_EQ(memo.caretRect().top(), offsetRect(m.rowStart(row)).top());
    // Any other change of the selection puts the caret back where its offset is drawn.
    memo.model().setSelStart(next);
    EXPECT_EQ(memo.caretRect().topLeft(), offsetRect(next).topLeft());
}

TEST_F(MemoTest, PageKeysMoveByAViewAndScroll) {
    const int visible = memo.visibleRowCount();
    // The caret starts on row 0, and both it and the top row move by one view, so the caret keeps
    // its place on screen.
    QTest::keyClick(&memo, Qt::Key_PageDown);
    EXPECT_EQ(caretRow(), visible);
    EXPECT_EQ(memo.topRow(), visible);
    QTest::keyClick(&memo, Qt::Key_PageDown, Qt::ShiftModifier);
    EXPECT_EQ(caretRow(), 2 * visible);
    EXPECT_EQ(memo.topRow(), 2 * visible);
    // The first PageDown, without Shift, left the anchor at the start of this row; the second one
    // moved only the caret.
    EXPECT_EQ(memo.model().anchor(), memo.model().rowStart(visible));
    QTest::keyClick(&memo, Qt::Key_PageUp);
    QTest::keyClick(&memo, Qt::Key_PageUp);
    EXPECT_EQ(memo.model().caret(), 0);
    EXPECT_EQ(memo.topRow(), 0);

    // At the end the view stops at its last page and the caret at the last row.
    QTest::keyClick(&memo, Qt::Key_End, Qt::ControlModifier);
    const RowIndex last = memo.model().rowCount() - 1;
    // The last row is the lowest one shown. With 100 rows and 30 visible, last is 99 and the top
    // row is 70.
    EXPECT_EQ(memo.topRow(), last - visible + 1);
    QTest::keyClick(&memo, Qt::Key_PageDown);
    EXPECT_EQ(caretRow(), last);
    EXPECT_EQ(memo.topRow(), last - visible + 1);
}

TEST_F(MemoTest, CopyPutsUnicodeTextOnTheClipboard) {
    QClipboard* clipboard = QApplication::clipboard();
    // Known text shows whether the copy with an empty selection touched the clipboard; it must not
    // even clear it.
    clipboard->setText(QStringLiteral("before"));
    QTest::keyClick(&memo, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboard->text(), QStringLiteral("before")) << "nothing selected: nothing copied";

    QTest::keyClick(&memo, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&memo, Qt::Key_C, Qt::ControlModifier);
    // The model's text has CR LF line ends, while the copied text is expected with a plain line
    // feed, as in sampleUnicode().
    EXPECT_EQ(clipboard->text(), sampleUnicode());

    const Offset p = offsetOf(memo, cp(u"строка:"));
    // Counts the model's characters: 19 for "строка: Hello world", 2 for CR LF and 2 for "сл" make
    // 23. The copied text is one shorter, because the line break becomes a single character.
    memo.model().setSelection(p, p + 23);  // across the line break
    QTest::keyClick(&memo, Qt::Key_Insert, Qt::ControlModifier);
    EXPECT_EQ(clipboard->text(), QStringLiteral("строка: Hello world\nсл"));
    EXPECT_EQ(memo.selectedUnicodeText(), clipboard->text());
}

// The view only asks for its context menu (the window shows it): at the
// pointer for a right-click, at the caret for Shift+F10 and the Menu key,
// once per key; the caret and the selection stay.
TEST_F(MemoTest, ContextMenuIsAskedForAtThePointerOrTheCaret) {
    QSignalSpy asked(&memo, &TMemo::contextMenuRequested);
    // A selection with distinct ends, so that a right-click which moved the caret or collapsed the
    // selection would be noticed.
    memo.model().setSelection(3, 8);
    const QPoint pos(30, 30);
    QTest::mousePress(memo.viewport(), Qt::RightButton, Qt::NoModifier, pos);
    QTest::mouseRelease(memo.viewport(), Qt::RightButton, Qt::NoModifier, pos);
    // The menu event is sent by hand after the button events. One request in total means that the
    // press and release add none of their own.
    QContextMenuEvent byMouse(QContextMenuEvent::Mouse, pos, memo.viewport()->mapToGlobal(pos));
    QApplication::sendEvent(memo.viewport(), &byMouse);
    ASSERT_EQ(asked.count(), 1);
    // takeFirst() also empties the spy, so the count further down covers the keyboard part alone.
    EXPECT_EQ(asked.takeFirst().at(0).toPoint(), memo.viewport()->mapToGlobal(pos));
    EXPECT_EQ(memo.model().anchor(), 3);
    EXPECT_EQ(memo.model().caret(), 8);

    // Signal positions are global, so the caret's lower left corner is mapped before comparing.
    const QPoint caret = memo.viewport()->mapToGlobal(memo.caretRect().bottomLeft());
    QTest::keyClick(&memo, Qt::Key_F10, Qt::ShiftModifier);
    QTest::keyClick(&memo, Qt::Key_Menu);
    // A platform's own event for the Menu key is not a second request.
    QContextMenuEvent byKey(QContextMenuEvent::Keyboard, QPoint(5, 5), memo.viewport()->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(memo.viewport(), &byKey);
    QTest::keyClick(&memo, Qt::Key_F10);  // F10 alone is not the menu's
    ASSERT_EQ(asked.count(), 2);
    EXPECT_EQ(asked.at(0).at(0).toPoint(), caret);
    EXPECT_EQ(asked.at(1).at(0).toPoint(), caret);
    EXPECT_EQ(memo.model().caret(), 8);
}

TEST_F(MemoTest, TypingPastingAndCuttingChangeNothing) {
    const std::string before = memo.model().text();
    QApplication::clipboard()->setText(QStringLiteral("pasted"));
    // Five selected characters give Backspace, Delete and cut something to remove, and the text on
    // the clipboard gives paste something to insert.
    memo.model().setSelection(3, 8);
    QTest::keyClicks(&memo, QStringLiteral("xyz"));
    // Covers the older Shift+Delete and Shift+Insert forms of cut and paste too. Tab must neither
    // insert a character nor replace the selection.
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
    EXPECT_EQ(memo.model().anchor(), 3);
    EXPECT_EQ(memo.model().caret(), 8);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("pasted")) << "cut copies nothing either";
}

TEST_F(MemoTest, KeyReleasesAreReportedExceptAutoRepeat) {
    QSignalSpy spy(&memo, &TMemo::keyReleased);
    QTest::keyClick(&memo, Qt::Key_Down, Qt::ShiftModifier);  // Shift down, Down down, Down up, Shift up
    ASSERT_EQ(spy.count(), 2);
    EXPECT_EQ(spy[0][0].toInt(), int(Qt::Key_Down));
    // Down is released while Shift is still held, so the modifier is reported with it.
    EXPECT_EQ(spy[0][1].value<Qt::KeyboardModifiers>(), Qt::ShiftModifier);
    EXPECT_EQ(spy[1][0].toInt(), int(Qt::Key_Shift));

    // The last argument marks the release as auto-repeat, as sent while a key is held down; such a
    // release must not reach the signal.
    QKeyEvent repeat(QEvent::KeyRelease, Qt::Key_Down, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(&memo, &repeat);
    EXPECT_EQ(spy.count(), 2);
    // A release is reported even when the view never saw the press.
    QTest::keyRelease(&memo, Qt::Key_F3);
    ASSERT_EQ(spy.count(), 3);
    EXPECT_EQ(spy[2][0].toInt(), int(Qt::Key_F3));
}

}  // namespace
}  // namespace memotest
