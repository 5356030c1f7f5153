// Where the text view's rows, byte cells and caret are.
//
// As in the Windows edit the view stands in for: the text area is the
// viewport inset 1 px on every side, with left and right margins of half the
// font's average character width; rows are the font's height tall and only
// whole rows are shown. Glyphs are placed at x positions summed from the
// advance table (1/64 px), exactly as the layout counts them, so the caret,
// the selection and the painted text always agree with the model's wrapping.
// Pixel positions are viewport coordinates; x inside a row is in 1/64 px
// from the row's start.
#pragma once

#include <QPoint>
#include <QRect>

#include "core/textmodel.h"
#include "qt/textview/fonttable.h"

class QAbstractScrollArea;
class QWidget;

namespace platform {

class ViewGeometry {
public:
    static constexpr int kInset = 1;         // the client edge's inset of the text area, on every side
    static constexpr int kTabStopChars = 8;  // tab stops every 8 average character widths

    // A caret place and whether it is drawn at the end of the upper row (a
    // soft wrap point reached past a row's end).
    struct Position {
        core::Offset offset;
        bool atRowEnd;
    };

    ViewGeometry(QAbstractScrollArea& view, const core::TextModel& model, const FontTable& table)
        : view_(view), model_(model), table_(table) {}

    QWidget* viewport() const;

    // The model's metrics for this font and viewport width.
    core::Metrics metrics() const;

    // Rows on screen. The vertical scroll position is the top row.
    core::RowIndex topRow() const;
    int visibleRowCount() const;  // whole rows that fit, at least one
    int rowHeight() const { return table_.rowHeight; }
    int rowTop(core::RowIndex row) const { return kInset + (row - topRow()) * rowHeight(); }
    int textLeft() const { return kInset + margin(); }
    // The row at viewport height `y`, held inside the text's rows.
    core::RowIndex rowAtY(int y) const;
    void scrollTo(core::RowIndex row);
    // Scrolls as little as needed to show `row`.
    void showRow(core::RowIndex row);

    // Inside a row.
    core::Fixed advanceAt(unsigned char c,
                          core::Fixed x) const;  // as the layout counts it (a tab reaches the next stop)
    core::Fixed xOf(core::RowIndex row, core::Offset offset) const;
    core::Offset nearestInRow(core::RowIndex row, core::Fixed x) const;  // the caret place nearest to x
    core::Offset byteInRow(core::RowIndex row, core::Fixed x) const;  // the byte whose cell holds x, or the row's end
    bool endsSoft(core::RowIndex row) const;                          // wrapped, not ended by CR LF or the text's end
    bool isSoftRowStart(core::Offset offset) const;

    // The caret place nearest to `point`.
    Position positionAt(QPoint point) const;
    // The cell of the byte at `offset`: one row tall, as wide as its advance
    // and at least 1 px (the width of a caret standing before it).
    QRect offsetRect(core::Offset offset) const;
    // The caret at `offset` drawn in `row` (1 px wide, one row tall).
    QRect caretRect(core::RowIndex row, core::Offset offset) const;

private:
    int margin() const { return table_.averageWidth / 2; }
    const unsigned char* bytes() const { return reinterpret_cast<const unsigned char*>(model_.text().data()); }

    QAbstractScrollArea& view_;
    const core::TextModel& model_;
    const FontTable& table_;
};

// A position in 1/64 px (never negative here) to whole pixels, rounded.
inline int toPixels(core::Fixed x) { return (x + core::kFixedOne / 2) / core::kFixedOne; }

}  // namespace platform
