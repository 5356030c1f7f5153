/*
 * Turns keys, presses, double-clicks and drags into selection changes on the model. Moves end in
 * select(), which changes the model first and then restores the row-end mark and the kept x, since
 * that change resets both. The mark tells which of two rows holds a caret at a soft wrap, so
 * row-based moves start from caretRow() and not from the offset alone.
 */
#include "qt/textview/navigation.h"

#include <QWidget>

#include <algorithm>

#include "core/textunits.h"

namespace platform {

using core::Fixed;
using core::kFixedOne;
using core::Offset;
using core::RowIndex;

RowIndex Navigator::caretRow() const {
    const RowIndex row = model_.rowOfOffset(model_.caret());
    // A soft wrap offset is both the upper row's end and the lower row's start. With row 1
    // starting softly at offset 80, a caret at 80 is in row 0 when marked, otherwise in row 1.
    return caretAtRowEnd_ && geometry_.isSoftRowStart(model_.caret()) ? row - 1 : row;
}

void Navigator::select(Offset anchor, Offset caret, bool atRowEnd, Fixed goal) {
    model_.setSelection(anchor, caret);  // the view's listener drops the row-end mark and the kept x
    caretAtRowEnd_ = atRowEnd;
    goalX_ = goal;
    // Reads the mark through caretRow(), so it has to come after the mark is set.
    ensureCaretVisible();
    geometry_.viewport()->update();
}

void Navigator::moveVertically(int rows, bool extend, bool scroll) {
    const RowIndex from = caretRow();
    // A negative goalX_ means no x is kept yet. The x is handed on with the move, so passing
    // through a short row does not lose the column.
    const Fixed x = goalX_ >= 0 ? goalX_ : geometry_.xOf(from, model_.caret());
    const RowIndex to = std::clamp<RowIndex>(from + rows, 0, model_.rowCount() - 1);
    // Scrolls before the early return, so a page key still asks for it when the caret is already
    // in the first or last row.
    if (scroll) geometry_.scrollTo(geometry_.topRow() + rows);
    if (to == from) return;
    const Offset offset = geometry_.nearestInRow(to, x);
    // Without the mark a caret landing on a soft row's end would count as one row further down,
    // and the next Down would skip a row.
    moveCaret(offset, extend, offset == model_.rowEnd(to) && geometry_.endsSoft(to), x);
}

bool Navigator::moveByKey(int key, bool ctrl, bool extend) {
    const std::string& text = model_.text();
    const Offset caret = model_.caret();
    switch (key) {
    case Qt::Key_Left:
        moveCaret(ctrl ? core::previousWordStop(text, caret) : core::previousCharacter(text, caret), extend);
        return true;
    case Qt::Key_Right:
        moveCaret(ctrl ? core::nextWordStop(text, caret) : core::nextCharacter(text, caret), extend);
        return true;
    case Qt::Key_Up: moveVertically(-1, extend, false); return true;
    case Qt::Key_Down: moveVertically(1, extend, false); return true;
    case Qt::Key_PageUp: moveVertically(-geometry_.visibleRowCount(), extend, true); return true;
    case Qt::Key_PageDown: moveVertically(geometry_.visibleRowCount(), extend, true); return true;
    case Qt::Key_Home: moveCaret(ctrl ? 0 : model_.rowStart(caretRow()), extend); return true;
    case Qt::Key_End:
        if (ctrl) {
            moveCaret(model_.length(), extend);
        } else {
            const RowIndex row = caretRow();
            moveCaret(model_.rowEnd(row), extend, geometry_.endsSoft(row));
        }
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // As in the read-only Windows edit: to the start of the next row.
        moveCaret(model_.rowStart(std::min(caretRow() + 1, model_.rowCount() - 1)), false);
        return true;
    default: return false;
    }
}

void Navigator::pressAt(QPoint point, bool extend) {
    const ViewGeometry::Position at = geometry_.positionAt(point);
    moveCaret(at.offset, extend, at.atRowEnd);
}

void Navigator::selectWordAt(QPoint point) {
    const RowIndex row = geometry_.rowAtY(point.y());
    const Offset i = geometry_.byteInRow(row, (point.x() - geometry_.textLeft()) * kFixedOne);
    const core::TextRange word = core::wordAround(model_.text(), i);
    if (i >= model_.rowEnd(row) || word.from == word.to) {
        pressAt(point, false);
        return;
    }
    // A word that ends at a soft wrap keeps its caret beside it, at the upper row's end.
    select(word.from, word.to, geometry_.isSoftRowStart(word.to));
}

void Navigator::dragTo(QPoint point) {
    const int top = ViewGeometry::kInset;
    // The last pixel line of the last shown row: 10 rows of 16 pixels end 159 below the inset.
    const int bottom = ViewGeometry::kInset + geometry_.visibleRowCount() * geometry_.rowHeight() - 1;
    const ViewGeometry::Position pos = geometry_.positionAt({point.x(), std::clamp(point.y(), top, bottom)});
    select(model_.anchor(), pos.offset, pos.atRowEnd);
}

}  // namespace platform
