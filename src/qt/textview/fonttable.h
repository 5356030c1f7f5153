// The text view's font, measured once: the advance of every byte, the
// glyphs that draw it, the row height and the average character width.
#pragma once

#include <QFont>
#include <QRawFont>

#include <array>
#include <vector>

#include "core/layout.h"

class QPaintDevice;

namespace platform {

// What is shown for a byte: nothing for CR, LF and tab (a null QChar); U+FFFD
// for the control bytes and 0x98, which have no character to show.
QChar displayChar(unsigned char b);

// One glyph of a byte's picture: the font that has it (an index into
// FontTable::rawFonts; a fallback font for U+FFFD, for instance), its index
// in that font and its x inside the byte's cell.
struct GlyphPart {
    int font = 0;
    quint32 index = 0;
    qreal dx = 0;
    bool operator==(const GlyphPart&) const = default;
};

struct FontTable {
    QFont font;
    bool valid = false;
    std::array<core::Fixed, 256> advance{};  // 1/64 px; 0 for CR, LF and tab (the layout places tabs)
    std::array<std::vector<GlyphPart>, 256> glyphs;
    std::vector<QRawFont> rawFonts;  // in the order the bytes first use them
    int averageWidth = 1;            // whole pixels: the mean of A-Z and a-z, as the Windows edit takes it
    int rowHeight = 1;
    int ascent = 0;

    // Measures `f` as drawn on `device`. The advances are QFontMetricsF's,
    // rounded to 1/64 px; the glyphs those Qt's shaping gives each byte's
    // character on its own. Both come from the font's own tables in one pass
    // over all bytes; only a character the font lacks is shaped alone, so
    // that the fallback font Qt picks for it draws it.
    void measure(const QFont& f, const QPaintDevice* device);
    bool measures(const QFont& f) const { return valid && font == f; }

private:
    int fontIndex(const QRawFont& raw);
};

}  // namespace platform
