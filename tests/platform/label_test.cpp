// The plain label (TLabel): sized to its caption exactly as a QLabel of the
// same caption and font, and measured again only when either changes.
#include <QLabel>

#include <gtest/gtest.h>

#include "controls.h"
#include "fontsandcolours.h"

namespace {

// A QLabel set up as TLabel sets itself up.
QSize qlabelSize(const QString& caption, const QFont& font) {
    // The expected size comes from a real QLabel and not from fixed numbers, so the tests also
    // hold where another font stands in for Sylfaen.
    QLabel label(caption);
    label.setMargin(0);
    label.setIndent(0);
    // Without this, QLabel would guess the format and could lay out a caption with tags in it as
    // rich text.
    label.setTextFormat(Qt::PlainText);
    label.setFont(font);
    label.adjustSize();
    return label.size();
}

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
        // The font has to be set before adjustSize(), since the size follows from it.
        label.setFont(c.font);
        label.adjustSize();
        const QSize want = qlabelSize(caption, c.font);
        EXPECT_EQ(label.size(), want);
        EXPECT_EQ(label.minimumSizeHint(), want);
    }
}

// Each step changes one thing, first the caption and then the font, and asks for the size hint
// again. The hint has been read before each change, so a measurement kept too long would show up
// as the earlier size.
TEST(TLabel, MeasuresAgainWhenCaptionOrFontChanges) {
    const QFont small = platform::vclFont(QStringLiteral("Sylfaen"), 13);
    const QFont large = platform::vclFont(QStringLiteral("Sylfaen"), 19, true);
    platform::TLabel label(QStringLiteral("Зоны"));
    label.setFont(small);
    EXPECT_EQ(label.sizeHint(), qlabelSize(QStringLiteral("Зоны"), small));
    label.setText(QStringLiteral("Дополнительные команды"));
    EXPECT_EQ(label.sizeHint(), qlabelSize(QStringLiteral("Дополнительные команды"), small));
    // The caption stays the same here, so only the font can bring about the new size.
    label.setFont(large);
    EXPECT_EQ(label.sizeHint(), qlabelSize(QStringLiteral("Дополнительные команды"), large));
}

}  // namespace
