// The text view's font table, measured in one pass over all bytes, against
// the same table measured byte by byte: each byte's character measured with
// QFontMetricsF and shaped alone with QTextLayout.
#include <gtest/gtest.h>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QTextLayout>
#include <QWidget>

#include <algorithm>
#include <string>

#include "qt/controls/fontsandcolours.h"
#include "qt/textview/fonttable.h"

using platform::FontTable;
using platform::GlyphPart;

namespace {

// The slow reference table. It fills the fonts, advances, glyphs and average width; row height and
// ascent are left alone, and the test takes those from QFontMetrics directly.
FontTable measuredByteByByte(const QFont& f, const QPaintDevice* device) {
    FontTable t;
    // Returns a font's place in rawFonts, appending it when it is new. Indexes therefore follow
    // the order in which bytes 0 to 255 first need a font, and a table built in another order
    // would not compare equal.
    auto fontIndex = [&t](const QRawFont& raw) {
        const auto it = std::find(t.rawFonts.begin(), t.rawFonts.end(), raw);
        if (it != t.rawFonts.end()) return static_cast<int>(it - t.rawFonts.begin());
        t.rawFonts.push_back(raw);
        return static_cast<int>(t.rawFonts.size()) - 1;
    };
    const QFontMetricsF fm(f, device);
    qreal letters = 0;
    for (char c = 'A'; c <= 'Z'; ++c)
        letters +=
            fm.horizontalAdvance(QLatin1Char(c)) + fm.horizontalAdvance(QLatin1Char(static_cast<char>(c - 'A' + 'a')));
    // The mean over 26 capitals and 26 small letters, at least 1: a sum of 338 gives 6.5, which
    // rounds to 7.
    t.averageWidth = std::max(1, qRound(letters / 52));
    for (int b = 0; b < 256; ++b) {
        const QChar ch = platform::displayChar(static_cast<unsigned char>(b));
        // A byte that displays nothing keeps the entries a new table has.
        if (ch.isNull()) continue;
        // Advances are kept in fixed point and rounded after the scaling, so fractions of a pixel
        // survive.
        t.advance[b] = qRound(fm.horizontalAdvance(ch) * core::kFixedOne);
        // A layout gives glyph runs only for lines made between beginLayout() and endLayout(), so
        // even a single character needs a line.
        QTextLayout layout(QString(ch), f, device);
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        // One character can yield several glyphs, and its font may be a fallback instead of `f`,
        // so the font is taken from each run.
        for (const QGlyphRun& run : layout.glyphRuns()) {
            const int font = fontIndex(run.rawFont());
            const QList<quint32> indexes = run.glyphIndexes();
            const QList<QPointF> positions = run.positions();
            for (qsizetype i = 0; i < indexes.size(); ++i)
                t.glyphs[b].push_back({font, indexes[i], i < positions.size() ? positions[i].x() : 0.0});
        }
    }
    return t;
}

// Kerning shifts neighbouring characters, so a measurement that lays many out together could pick
// it up; characters shaped alone have none.
QFont pixelFont(const char* family, int pixels, bool kerning) {
    QFont f(QString::fromLatin1(family));
    f.setPixelSize(pixels);
    f.setKerning(kerning);
    return f;
}

struct FontCase {
    const char* name;
    QFont font;
};

void PrintTo(const FontCase& c, std::ostream* os) { *os << c.name; }

class FontTableInOnePass : public ::testing::TestWithParam<FontCase> {};

TEST_P(FontTableInOnePass, EqualsTheTableMeasuredByteByByte) {
    // Both tables are measured for the same device, as its resolution decides how many pixels a
    // point size takes.
    QWidget device;
    const QFont& f = GetParam().font;
    FontTable table;
    table.measure(f, &device);
    const FontTable expected = measuredByteByByte(f, &device);

    // Compared first because the glyphs refer to fonts by index: equal indexes mean the same glyph
    // only when the lists agree.
    EXPECT_EQ(table.rawFonts, expected.rawFonts) << "the same fonts, in the order the bytes first use them";
    for (int b = 0; b < 256; ++b) {
        EXPECT_EQ(table.advance[b], expected.advance[b]) << "byte " << b;
        EXPECT_EQ(table.glyphs[b], expected.glyphs[b]) << "byte " << b;
    }
    EXPECT_EQ(table.averageWidth, expected.averageWidth);
    EXPECT_EQ(table.rowHeight, QFontMetrics(f, &device).height());
    EXPECT_EQ(table.ascent, QFontMetrics(f, &device).ascent());
    EXPECT_TRUE(table.measures(f));
    // Guards the test's own setup: with a fixed-width fallback font the advances would all be
    // alike and prove little.
    EXPECT_GT(table.advance['W'], table.advance['i']) << "a proportional font";
}

INSTANTIATE_TEST_SUITE_P(Table, FontTableInOnePass,
                         ::testing::Values(FontCase{"the_text_views_font",
                                                    platform::vclFont(QStringLiteral("MS Sans Serif"), 11)},
                                           FontCase{"kerning_on", pixelFont("Liberation Sans", 11, true)},
                                           FontCase{"larger", pixelFont("Liberation Sans", 16, true)},
                                           FontCase{"serif", platform::vclFont(QStringLiteral("Sylfaen"), 13)},
                                           FontCase{"point_size", QFont(QStringLiteral("Liberation Sans"), 10)}));

// Control bytes and 0x98 show U+FFFD from whichever font has it; CR, LF and
// tab show nothing and take no advance of their own.
TEST(FontTable, BytesWithoutAGlyphOfTheirOwn) {
    QWidget device;
    FontTable table;
    table.measure(platform::vclFont(QStringLiteral("MS Sans Serif"), 11), &device);
    for (unsigned char b : {'\r', '\n', '\t'}) {
        EXPECT_EQ(table.advance[b], 0) << int(b);
        EXPECT_TRUE(table.glyphs[b].empty()) << int(b);
    }
    // Without glyphs here the comparisons below could pass on empty lists.
    ASSERT_FALSE(table.glyphs[0x98].empty());
    for (unsigned char b : {0x00, 0x01, 0x1F, 0x7F}) {
        EXPECT_EQ(table.glyphs[b], table.glyphs[0x98]) << int(b);
        EXPECT_EQ(table.advance[b], table.advance[0x98]) << int(b);
    }
    // The replacement character must be drawn as itself, not as a question mark standing in for
    // it.
    EXPECT_NE(table.glyphs[0x98], table.glyphs['?']);
}

}  // namespace
