/*
 * Draws the shown rows, the caret and the view's frame. paintRows picks the rows to repaint, and
 * drawRow walks a row's bytes once, collecting glyphs by font and the selection's edges, before it
 * paints the highlight and then the glyphs over it. Text, highlight and caret take their places
 * from the same device grid, so their edges agree. The frame is handled apart from them, by an
 * event filter on the view.
 */
#include "qt/textview/painting.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QGlyphRun>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QPalette>

#include <algorithm>
#include <utility>
#include <vector>

#include "qt/controls/devicegrid.h"

namespace platform {

using core::Fixed;
using core::kFixedOne;
using core::Offset;
using core::RowIndex;

namespace {

// The last row shown, plus one.
RowIndex endOfShownRows(const ViewGeometry& geometry, const core::TextModel& model) {
    // Near the end fewer rows remain than fit: with 100 rows, top row 95 and room for 10, this
    // gives 100.
    return std::min<RowIndex>(model.rowCount(), geometry.topRow() + geometry.visibleRowCount());
}

void drawRow(QPainter& painter, const ViewGeometry& geometry, const core::TextModel& model, const FontTable& table,
             const QPalette& palette, RowIndex row, Offset selFrom, Offset selTo) {
    const Offset start = model.rowStart(row);
    const Offset end = model.rowEnd(row);
    // Clamping cuts the selection down to this row. For a row 10..20, a selection 5..30 becomes
    // 10..20, while 5..8 becomes 10..10, which is empty and highlights nothing.
    const Offset a = std::clamp(selFrom, start, end);
    const Offset b = std::clamp(selTo, start, end);
    const int top = geometry.rowTop(row);
    const int left = geometry.textLeft();
    const DeviceGrid grid(painter);
    const qreal baseline = grid.y(top + table.ascent);
    const auto* t = reinterpret_cast<const unsigned char*>(model.text().data());

    struct Batch {
        QList<quint32> indexes;
        QList<QPointF> positions;
    };
    // Font f uses slots 2f and 2f + 1, so slot 3 is font 1 selected; the drawing loop gets both
    // back with k / 2 and k % 2.
    std::vector<Batch> batches(table.rawFonts.size() * 2);  // per font: plain, selected
    Fixed x = 0, xa = 0, xb = 0;
    for (Offset i = start; i < end; ++i) {
        if (i == a) xa = x;
        if (i == b) xb = x;
        const unsigned char c = t[i];
        // Rounds from the exact running sum for each byte, so rounding errors do not add up along
        // the row.
        const qreal px = grid.x(left + qreal(x) / kFixedOne);
        const int selected = i >= a && i < b ? 1 : 0;
        for (const GlyphPart& g : table.glyphs[c]) {
            Batch& batch = batches[static_cast<std::size_t>(g.font) * 2 + selected];
            batch.indexes.append(g.index);
            batch.positions.append(QPointF(px + g.dx, baseline));
        }
        x += geometry.advanceAt(c, x);
    }
    // The loop stops before `end`, so an edge lying there, as in an empty row, gets its x here.
    if (a == end) xa = x;
    if (b == end) xb = x;

    if (a < b) {
        // Both corners are snapped, not a corner and a size, so the right edge meets the pixel
        // where the next byte's glyphs start.
        const QPointF topLeft(grid.x(left + qreal(xa) / kFixedOne), grid.y(top));
        const QPointF bottomRight(grid.x(left + qreal(xb) / kFixedOne), grid.y(top + table.rowHeight));
        painter.fillRect(QRectF(topLeft, bottomRight), palette.highlight());
    }
    for (std::size_t k = 0; k < batches.size(); ++k) {
        if (batches[k].indexes.isEmpty()) continue;
        QGlyphRun run;
        run.setRawFont(table.rawFonts[k / 2]);
        run.setGlyphIndexes(batches[k].indexes);
        run.setPositions(batches[k].positions);
        painter.setPen(palette.color(k % 2 ? QPalette::HighlightedText : QPalette::Text));
        // The positions are already in the painter's coordinates, hence the zero origin.
        painter.drawGlyphRun(QPointF(0, 0), run);
    }
}

// Takes over the view's own paint event. As a child of the view it is deleted with it. The
// viewport is a separate widget, so the text's paint events do not pass through here.
class FramePainter : public QObject {
public:
    FramePainter(QWidget& view, std::function<void(QPainter&)> drawFrame)
        : QObject(&view), view_(view), drawFrame_(std::move(drawFrame)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != &view_ || event->type() != QEvent::Paint || view_.devicePixelRatioF() == 1) return false;
        // Sized in logical pixels: at a ratio of 1.5 a 400 by 300 view gets a 400 by 300 image,
        // stretched over 600 by 450 device pixels.
        QImage plain(view_.size(), QImage::Format_ARGB32_Premultiplied);
        plain.fill(view_.palette().color(QPalette::Base));
        {
            // The scope ends this painter before the image is drawn from.
            QPainter p(&plain);
            drawFrame_(p);
        }
        QPainter p(&view_);
        p.drawImage(QRectF(view_.rect()), plain);  // not smoothed
        // Stops the event here, otherwise the view would paint its own frame over this one.
        return true;
    }

private:
    QWidget& view_;
    std::function<void(QPainter&)> drawFrame_;
};

}  // namespace

void paintRows(QPainter& painter, const ViewGeometry& geometry, const core::TextModel& model, const FontTable& table,
               const QPalette& palette, const QRect& exposed, Offset selFrom, Offset selTo) {
    const RowIndex last = endOfShownRows(geometry, model);
    const int width = geometry.viewport()->width();
    for (RowIndex row = geometry.topRow(); row < last; ++row) {
        const QRect band(0, geometry.rowTop(row), width, geometry.rowHeight());
        if (band.intersects(exposed)) drawRow(painter, geometry, model, table, palette, row, selFrom, selTo);
    }
}

// The row is passed in because an offset at a soft wrap fits two rows, and only the caller knows
// which one is meant.
void paintCaret(QPainter& painter, const ViewGeometry& geometry, const core::TextModel& model, RowIndex row,
                Offset offset, const QPalette& palette) {
    if (row < geometry.topRow() || row >= endOfShownRows(geometry, model)) return;
    const DeviceGrid grid(painter);
    const int rowY = geometry.rowTop(row);
    const qreal x = grid.x(geometry.textLeft() + qreal(geometry.xOf(row, offset)) / kFixedOne);
    // The width is added after x is snapped, so rounding cannot make the caret thinner or wider
    // from place to place.
    painter.fillRect(
        QRectF(QPointF(x, grid.y(rowY)), QPointF(x + grid.caretWidth(), grid.y(rowY + geometry.rowHeight()))),
        palette.text());
}

void installFramePainter(QAbstractScrollArea& view, std::function<void(QPainter&)> drawFrame) {
    view.installEventFilter(new FramePainter(view, std::move(drawFrame)));
}

}  // namespace platform
