// The text view's test fixture: a view of the window's size on a plain
// window, a pinned font, the window's colours and a sample text that wraps.
#pragma once

#include <gtest/gtest.h>
#include <QApplication>
#include <QFontMetricsF>
#include <QImage>
#include <QMouseEvent>
#include <QTest>
#include <QWheelEvent>

#include <string>

#include "chaptertext.h"
#include "qt/textview/memo.h"

namespace memotest {

using core::Offset;
using core::RowIndex;
using platform::TMemo;

using testsupport::cp;

// Gives the view tests a common font, sample text, event senders and fixture. SetUp() sets
// colours, font and size and shows the window before it loads the text, so the tests start from a
// finished layout. Offsets index the model's bytes, and offsetRect() turns them into the viewport
// pixels that the senders and grab() use.
inline QFont testFont() {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(11);
    return font;
}

// The font's average character width as the Windows edit takes it.
inline int averageWidth(const QFont& font) {
    const QFontMetricsF fm(font);
    qreal sum = 0;
    // Adding 32 turns an ASCII capital into its small letter, so the sum covers 26 + 26 = 52
    // letters.
    for (char c = 'A'; c <= 'Z'; ++c)
        sum += fm.horizontalAdvance(QLatin1Char(c)) + fm.horizontalAdvance(QLatin1Char(static_cast<char>(c + 32)));
    return qRound(sum / 52);
}

// Line 0 short, line 1 long enough to wrap over several rows, then 200 short lines.
inline QString sampleUnicode() {
    QString text = QStringLiteral("Первая строка: Hello world\n");
    for (int i = 0; i < 40; ++i) text += QStringLiteral("слово word ");
    text += QStringLiteral("конец\n");
    for (int i = 0; i < 200; ++i) text += QStringLiteral("Строка %1\n").arg(i);
    text += QStringLiteral("Последняя");
    return text;
}

inline std::string sampleBytes() { return testsupport::viewBytes(sampleUnicode().toStdU16String()); }

inline Offset offsetOf(const TMemo& memo, const std::string& bytes) {
    // Returns the first match. The text must occur: a failed find() gives npos, and the cast would
    // pass that on as an offset.
    return static_cast<Offset>(memo.model().text().find(bytes));
}

inline void sendMouse(QWidget* target, QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons buttons,
                      Qt::KeyboardModifiers mods = Qt::NoModifier) {
    // The position is relative to target and may lie outside it, as in a drag. sendEvent() returns
    // after delivery, so results can be checked at once.
    QMouseEvent event(type, QPointF(pos), QPointF(target->mapToGlobal(pos)), button, buttons, mods);
    QApplication::sendEvent(target, &event);
}

inline void sendWheel(QWidget* target, int angle) {
    const QPoint pos(20, 20);
    QWheelEvent event(QPointF(pos), QPointF(target->mapToGlobal(pos)), QPoint(), QPoint(0, angle), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &event);
}

class MemoTest : public ::testing::Test {
protected:
    void SetUp() override {
        QPalette pal = memo.palette();
        // The colours differ clearly, so a single pixel tells background, text and highlight
        // apart.
        pal.setColor(QPalette::Base, QColor(0xFF, 0xFF, 0xE1));
        pal.setColor(QPalette::Text, Qt::black);
        pal.setColor(QPalette::Highlight, QColor(0x00, 0x00, 0x80));
        pal.setColor(QPalette::HighlightedText, Qt::white);
        memo.setPalette(pal);
        memo.setFont(testFont());
        window.resize(600, 560);
        memo.setGeometry(8, 8, 553, 529);
        window.show();  // lays the viewport out
        memo.model().setText(sampleBytes());
    }

    void showFocused() {
        window.activateWindow();
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        memo.setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return memo.hasFocus(); }, 2000));
    }

    QPoint centreOf(Offset offset) const { return offsetRect(offset).center(); }
    QRect offsetRect(Offset offset) const { return memo.offsetRect(offset); }
    RowIndex caretRow() const { return memo.model().rowOfOffset(memo.model().caret()); }
    QImage grab() { return memo.viewport()->grab().toImage(); }

    QWidget window;
    // The window is the parent and deletes the view, so the reference is valid as long as window
    // lives.
    TMemo& memo = *new TMemo(&window);
};

}  // namespace memotest
