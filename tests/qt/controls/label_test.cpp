// The plain label (TLabel): sized and drawn exactly as a QLabel of the same
// caption and font, measured again only when either changes, and clicked as
// a button is.
#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

#include "qt/controls/controls.h"
#include "qt/controls/fontsandcolours.h"

namespace {

// A QLabel set up as the window's plain labels were.
void setUpLikeTLabel(QLabel& label, const QFont& font) {
    // Plain text is set explicitly because a QLabel otherwise guesses whether its caption is rich
    // text. adjustSize() comes last, since it uses the font and the settings made before it.
    label.setMargin(0);
    label.setIndent(0);
    label.setTextFormat(Qt::PlainText);
    label.setFont(font);
    label.adjustSize();
}

QSize qlabelSize(const QString& caption, const QFont& font) {
    QLabel label(caption);
    setUpLikeTLabel(label, font);
    return label.size();
}

// `label` and everything under it on a page of the panels' colours, at `ratio`.
QImage onPage(QWidget& page, qreal ratio) {
    // The image is made in device pixels: the 169 x 40 page at 1.5 becomes 254 x 60, as 253.5 is
    // rounded up. The ratio must be set before rendering, or the page would be drawn at 1x in the
    // corner.
    QImage image(page.size() * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    page.render(&image);
    return image;
}

struct Page {
    // The labels are children of this widget, so they inherit its palette and are deleted with it.
    // The size is set by hand because the page is never shown or laid out.
    QWidget widget;
    Page() {
        QPalette pal = widget.palette();
        pal.setColor(QPalette::Window, QColor(0xFF, 0xFF, 0xE1));  // clInfoBk
        pal.setColor(QPalette::WindowText, Qt::black);
        widget.setPalette(pal);
        widget.setAutoFillBackground(true);
        widget.resize(169, 40);
    }
};

TEST(TLabel, TakesTheSizeAQLabelWouldTake) {
    const struct {
        const char* caption;
        QFont font;
    } cases[] = {
        {"Циклы", platform::vclFont(QStringLiteral("Sylfaen"), 13)},
        {" О справочнике", platform::vclFont(QStringLiteral("Sylfaen"), 13)},  // leading space counts
        {"Основы скриптинга в SA", platform::vclFont(QStringLiteral("Sylfaen"), 13)},
        {"ГЛАВЫ", platform::vclFont(QStringLiteral("Sylfaen"), 19, true)},
        {"(с.2)", platform::vclFont(QStringLiteral("Sylfaen"), 11)},
        {"Поиск", platform::vclFont(QStringLiteral("Arial"), 9)},
        {"Tab\there", platform::vclFont(QStringLiteral("MS Sans Serif"), 11)},
        {"", platform::vclFont(QStringLiteral("Sylfaen"), 13)},
    };
    for (const auto& c : cases) {
        const QString caption = QString::fromUtf8(c.caption);
        SCOPED_TRACE(c.caption);
        platform::TLabel label(caption);
        label.setFont(c.font);
        label.adjustSize();
        // Both labels have no parent and go through adjustSize(), so a difference in size comes
        // from how they measure the caption.
        const QSize want = qlabelSize(caption, c.font);
        EXPECT_EQ(label.size(), want);
        // The smallest size is the full size as well, so a layout that respects the hint does not
        // squeeze the caption.
        EXPECT_EQ(label.minimumSizeHint(), want);
    }
}

TEST(TLabel, MeasuresAgainWhenCaptionOrFontChanges) {
    const QFont small = platform::vclFont(QStringLiteral("Sylfaen"), 13);
    const QFont large = platform::vclFont(QStringLiteral("Sylfaen"), 19, true);
    platform::TLabel label(QStringLiteral("Зоны"));
    label.setFont(small);
    // Asking for the hint here matters: it gives the label a measurement to remember. After that
    // the caption and the font change one at a time, so that each has to discard the old value by
    // itself.
    EXPECT_EQ(label.sizeHint(), qlabelSize(QStringLiteral("Зоны"), small));
    label.setText(QStringLiteral("Дополнительные команды"));
    EXPECT_EQ(label.sizeHint(), qlabelSize(QStringLiteral("Дополнительные команды"), small));
    label.setFont(large);
    EXPECT_EQ(label.sizeHint(), qlabelSize(QStringLiteral("Дополнительные команды"), large));
}

TEST(TLabel, LooksAsAQLabelAtEveryRatioAlsoWhilePressed) {
    const QFont entryFont = platform::vclFont(QStringLiteral("Sylfaen"), 13);
    const QFont headerFont = platform::vclFont(QStringLiteral("Sylfaen"), 19, true);
    for (const auto& [caption, font] :
         {std::pair{QStringLiteral(" О справочнике"), entryFont}, std::pair{QStringLiteral("ГЛАВЫ"), headerFont}}) {
        // Two equal pages, one for each kind of label, so that the whole images can be compared
        // and not just the text.
        Page mine, theirs;
        auto* label = new platform::TLabel(caption, &mine.widget);
        label->setFont(font);
        label->move(5, 10);
        label->adjustSize();
        auto* reference = new QLabel(caption, &theirs.widget);
        reference->move(5, 10);
        setUpLikeTLabel(*reference, font);
        // Checked before any drawing: with different geometry every image below would differ, and
        // that would hide the real cause.
        ASSERT_EQ(label->geometry(), reference->geometry());
        for (const qreal ratio : {1.0, 1.5, 2.0}) {
            SCOPED_TRACE(ratio);
            const QImage want = onPage(theirs.widget, ratio);
            EXPECT_EQ(onPage(mine.widget, ratio), want);
            // The picture is taken between press and release, and compared with the same
            // reference, so any pressed look would fail. The release puts the label back before
            // the next ratio.
            QTest::mousePress(label, Qt::LeftButton, {}, QPoint(5, 5));
            EXPECT_EQ(onPage(mine.widget, ratio), want) << "pressed";
            QTest::mouseRelease(label, Qt::LeftButton, {}, QPoint(5, 5));
        }
    }
}

TEST(TLabel, ClicksWithTheLeftButtonReleasedInsideAndNeverTakesTheFocus) {
    struct Step {
        enum { Press, Release, DoubleClick } kind;
        Qt::MouseButton button;
        QPoint at;
    };
    // `out` has the same y as `in`, so only its x takes it past the right edge of the label.
    const QPoint in(5, 5), out(500, 5);
    const struct {
        const char* name;
        std::vector<Step> steps;
        // A double click counts 2: Qt sends the second press as MouseButtonDblClick instead of
        // MouseButtonPress, so the label has to treat that event as a press too.
        int clicks;
    } cases[] = {
        {"left click", {{Step::Press, Qt::LeftButton, in}, {Step::Release, Qt::LeftButton, in}}, 1},
        {"right click", {{Step::Press, Qt::RightButton, in}, {Step::Release, Qt::RightButton, in}}, 0},
        {"released outside", {{Step::Press, Qt::LeftButton, in}, {Step::Release, Qt::LeftButton, out}}, 0},
        {"double click",
         {{Step::Press, Qt::LeftButton, in},
          {Step::Release, Qt::LeftButton, in},
          {Step::DoubleClick, Qt::LeftButton, in},
          {Step::Release, Qt::LeftButton, in}},
         2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget window;
        auto* label = new platform::TLabel(QStringLiteral("Циклы"), &window);
        label->adjustSize();
        QSignalSpy clicks(label, &platform::TLabel::clicked);
        for (const Step& step : c.steps) {
            const QEvent::Type type = step.kind == Step::Press     ? QEvent::MouseButtonPress
                                      : step.kind == Step::Release ? QEvent::MouseButtonRelease
                                                                   : QEvent::MouseButtonDblClick;
            // The last button argument is the state after the event: nothing is held once the
            // button is released, while a press or double click reports its own button as down.
            QMouseEvent event(type, step.at, label->mapToGlobal(step.at), step.button,
                              type == QEvent::MouseButtonRelease ? Qt::NoButton : step.button, Qt::NoModifier);
            // Sent straight to the label, so a release outside its rectangle still reaches it, as
            // happens in Qt while a widget holds the mouse after a press.
            QApplication::sendEvent(label, &event);
        }
        EXPECT_EQ(clicks.count(), c.clicks);
        EXPECT_EQ(label->focusPolicy(), Qt::NoFocus);
        EXPECT_FALSE(label->hasFocus());
    }
}

}  // namespace
