/*
 * Converts between text offsets, rows and viewport pixels. Horizontal lookups walk a row's bytes
 * from its start and add up advances, because a tab's width depends on where it begins; sums stay
 * in 1/64 px and are rounded only when a rectangle is made. Vertical ones count rows from the
 * scroll bar's value.
 */
#include "qt/textview/geometry.h"

#include <QAbstractScrollArea>
#include <QScrollBar>

#include <algorithm>

namespace platform {

using core::Fixed;
using core::kFixedOne;
using core::Offset;
using core::RowIndex;

QWidget* ViewGeometry::viewport() const { return view_.viewport(); }

core::Metrics ViewGeometry::metrics() const {
    core::Metrics m;
    m.advance = table_.advance;
    m.tabStop = kTabStopChars * table_.averageWidth * kFixedOne;
    // A viewport 800 px wide with an average width of 7 has margins of 3, leaving 792 px, or 50688
    // units.
    m.width = std::max(1, viewport()->width() - 2 * kInset - 2 * margin()) * kFixedOne;
    return m;
}

RowIndex ViewGeometry::topRow() const { return view_.verticalScrollBar()->value(); }

int ViewGeometry::visibleRowCount() const { return std::max(1, (viewport()->height() - 2 * kInset) / rowHeight()); }

RowIndex ViewGeometry::rowAtY(int y) const {
    const int h = rowHeight();
    const int rel = y - kInset;
    // Plain division would round toward zero and put a point just above the text in the top row.
    // With h = 16, rel = -1 gives -1 and rel = -17 gives -2.
    const int rows = rel >= 0 ? rel / h : -((-rel + h - 1) / h);  // rounded down
    // Needs a model with at least one row, as std::clamp requires ordered bounds.
    return std::clamp<RowIndex>(topRow() + rows, 0, model_.rowCount() - 1);
}

void ViewGeometry::scrollTo(RowIndex row) { view_.verticalScrollBar()->setValue(row); }

void ViewGeometry::showRow(RowIndex row) {
    const RowIndex top = topRow();
    const int visible = visibleRowCount();
    if (row < top) {
        scrollTo(row);
    } else if (row >= top + visible) {
        // Makes row the last whole one: with top 10 and 20 visible, row 30 scrolls to 11.
        scrollTo(row - visible + 1);
    }
}

Fixed ViewGeometry::advanceAt(unsigned char c, Fixed x) const { return core::advanceAt(model_.metrics(), c, x); }

Fixed ViewGeometry::xOf(RowIndex row, Offset offset) const {
    const Offset start = model_.rowStart(row);
    const Offset end = std::clamp(offset, start, model_.rowEnd(row));
    const unsigned char* t = bytes();
    Fixed x = 0;
    for (Offset i = start; i < end; ++i) x += advanceAt(t[i], x);
    return x;
}

Offset ViewGeometry::nearestInRow(RowIndex row, Fixed x) const {
    const Offset end = model_.rowEnd(row);
    const unsigned char* t = bytes();
    Fixed cur = 0;
    for (Offset i = model_.rowStart(row); i < end; ++i) {
        const Fixed a = advanceAt(t[i], cur);
        // The middle of a cell divides its two caret places: for a cell at 640 with advance 448, x
        // below 864 stays before the byte.
        if (x < cur + a / 2) return i;
        cur += a;
    }
    return end;
}

Offset ViewGeometry::byteInRow(RowIndex row, Fixed x) const {
    const Offset end = model_.rowEnd(row);
    const unsigned char* t = bytes();
    Fixed cur = 0;
    for (Offset i = model_.rowStart(row); i < end; ++i) {
        cur += advanceAt(t[i], cur);
        if (x < cur) return i;
    }
    return end;
}

bool ViewGeometry::endsSoft(RowIndex row) const {
    // A soft wrap leaves no bytes between the rows, while a line break lies between one row's end
    // and the next one's start.
    return row + 1 < model_.rowCount() && model_.rowEnd(row) == model_.rowStart(row + 1);
}

bool ViewGeometry::isSoftRowStart(Offset offset) const {
    const RowIndex row = model_.rowOfOffset(offset);
    return row > 0 && model_.rowStart(row) == offset && endsSoft(row - 1);
}

ViewGeometry::Position ViewGeometry::positionAt(QPoint point) const {
    const RowIndex row = rowAtY(point.y());
    const Offset offset = nearestInRow(row, (point.x() - textLeft()) * kFixedOne);
    // At a soft wrap this offset is also the next row's start, so the flag keeps the row that was
    // pointed at.
    return {offset, offset == model_.rowEnd(row) && endsSoft(row)};
}

QRect ViewGeometry::offsetRect(Offset offset) const {
    const Offset o = std::clamp<Offset>(offset, 0, model_.length());
    const RowIndex row = model_.rowOfOffset(o);
    const Fixed x = xOf(row, o);
    const Fixed width = o < model_.rowEnd(row) ? advanceAt(bytes()[o], x) : 0;
    const int left = textLeft() + toPixels(x);
    // Rounding the summed edge, not the width, makes neighbouring cells meet without gaps or
    // overlaps.
    const int right = textLeft() + toPixels(x + width);
    return QRect(left, rowTop(row), std::max(1, right - left), rowHeight());
}

QRect ViewGeometry::caretRect(RowIndex row, Offset offset) const {
    return QRect(textLeft() + toPixels(xOf(row, offset)), rowTop(row), 1, rowHeight());
}

}  // namespace platform
