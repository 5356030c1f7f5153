/*
 * Turns a font into per-byte tables: the advance and the glyphs of each of the 256 byte values,
 * plus row height, ascent and average width. Bytes the font can draw are looked up in one batch;
 * the others are shaped through QTextLayout, which brings in fallback fonts. Glyph parts name
 * their font by its index in rawFonts, so measure() rebuilds both together.
 */
#include "qt/textview/fonttable.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QList>
#include <QPaintDevice>
#include <QString>
#include <QTextLayout>

#include <algorithm>
#include <optional>

#include "core/cp1251.h"

namespace platform {

using core::kFixedOne;

QChar displayChar(unsigned char b) {
    if (b == '\r' || b == '\n' || b == '\t') return {};
    if (b < 0x20 || b == 0x7F || b == 0x98) return QChar(QChar::ReplacementCharacter);
    return QChar(core::cp1251::toUnicode(b));
}

// Entries are only appended during a measurement, so an index handed out earlier stays valid until
// measure() clears the list.
int FontTable::fontIndex(const QRawFont& raw) {
    const auto it = std::find(rawFonts.begin(), rawFonts.end(), raw);
    if (it != rawFonts.end()) return static_cast<int>(it - rawFonts.begin());
    rawFonts.push_back(raw);
    return static_cast<int>(rawFonts.size()) - 1;
}

void FontTable::measure(const QFont& f, const QPaintDevice* device) {
    font = f;
    valid = true;
    rawFonts.clear();
    const QFontMetrics whole(f, device);
    rowHeight = std::max(1, whole.height());
    ascent = whole.ascent();

    // Every byte's character at once, a space standing in for those that
    // show nothing: its glyph in the font itself, and that glyph's advance.
    QString chars(256, QLatin1Char(' '));
    // Each byte fills exactly one UTF-16 unit, so position b in the glyph and advance lists
    // belongs to byte b.
    for (int b = 0; b < 256; ++b)
        if (const QChar ch = displayChar(static_cast<unsigned char>(b)); !ch.isNull()) chars[b] = ch;
    const QRawFont own = QRawFont::fromFont(QFont(f, device));
    const QList<quint32> indexes = own.glyphIndexesForString(chars);
    const QList<QPointF> advances = own.advancesForGlyphIndexes(indexes, QRawFont::SeparateAdvances);
    // With other counts the lists can't be matched to bytes, and every visible character is shaped
    // alone instead.
    const bool measured = indexes.size() == 256 && advances.size() == 256;

    // A character the font lacks, shaped on its own: the font Qt falls back
    // to draws it. Each such character is measured once (U+FFFD stands for
    // many bytes).
    std::optional<QFontMetricsF> metrics;
    struct Alone {
        QChar ch;
        core::Fixed advance;
        std::vector<GlyphPart> glyphs;
    };
    std::vector<Alone> alone;
    // The reference lasts only until the next call, which may grow the vector and move its
    // elements; the loop below copies from it at once.
    auto shapedAlone = [&](QChar ch) -> const Alone& {
        for (const Alone& a : alone)
            if (a.ch == ch) return a;
        if (!metrics) metrics.emplace(f, device);
        // Rounded to the nearest 1/64 px: 7.3 px is 467.2 units and becomes 467.
        Alone a{ch, static_cast<core::Fixed>(qRound(metrics->horizontalAdvance(ch) * kFixedOne)), {}};
        QTextLayout layout(QString(ch), f, device);
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        for (const QGlyphRun& run : layout.glyphRuns()) {
            const int index = fontIndex(run.rawFont());
            const QList<quint32> runIndexes = run.glyphIndexes();
            const QList<QPointF> positions = run.positions();
            for (qsizetype i = 0; i < runIndexes.size(); ++i)
                a.glyphs.push_back({index, runIndexes[i], i < positions.size() ? positions[i].x() : 0.0});
        }
        alone.push_back(std::move(a));
        return alone.back();
    };

    for (int b = 0; b < 256; ++b) {
        const QChar ch = displayChar(static_cast<unsigned char>(b));
        if (ch.isNull()) {
            advance[b] = 0;
            glyphs[b].clear();
        } else if (measured && indexes[b] != 0) {
            // Glyph index 0 means the font has no glyph for the character, so only a nonzero one
            // is used directly.
            advance[b] = qRound(advances[b].x() * kFixedOne);
            glyphs[b] = {GlyphPart{fontIndex(own), indexes[b], 0.0}};
        } else {
            const Alone& a = shapedAlone(ch);
            advance[b] = a.advance;
            glyphs[b] = a.glyphs;
        }
    }

    // Advances are whole 1/64 px, so the table gives the sum exactly.
    qreal letters = 0;
    for (char c = 'A'; c <= 'Z'; ++c)
        letters += qreal(advance[static_cast<unsigned char>(c)]) / kFixedOne +
                   qreal(advance[static_cast<unsigned char>(c - 'A' + 'a')]) / kFixedOne;
    // The mean over 52 letters, rounded: a sum of 390 px gives 7.5 and so 8. At least 1, because
    // tab stops are multiples of it.
    averageWidth = std::max(1, qRound(letters / 52));
}

}  // namespace platform
