// How the text view paints: the visible rows with the selection, the caret,
// and at a device pixel ratio above 1 its frame.
#pragma once

#include <functional>

#include "qt/textview/fonttable.h"
#include "qt/textview/geometry.h"

class QAbstractScrollArea;
class QPainter;
class QPalette;
class QRect;

namespace platform {

// Paints the rows of the viewport that meet `exposed`: each byte's glyphs at
// the x summed from the advance table, the bytes selFrom..selTo highlighted.
// Everything is placed on the device pixel its x rounds to (devicegrid.h).
void paintRows(QPainter& painter, const ViewGeometry& geometry, const core::TextModel& model, const FontTable& table,
               const QPalette& palette, const QRect& exposed, core::Offset selFrom, core::Offset selTo);

// Paints the caret at `offset` in `row` when that row is shown, on the
// device pixel of the glyphs' x as the selection's edges are.
void paintCaret(QPainter& painter, const ViewGeometry& geometry, const core::TextModel& model, core::RowIndex row,
                core::Offset offset, const QPalette& palette);

// The view's frame at a device pixel ratio above 1. The style draws it in
// 96-dpi pixels with a pen, whose one-pixel lines would cover only part of
// the device pixels (the window's picture showing through between frame and
// text). It is drawn as at 1x instead and blown up pixel by pixel, each of
// its pixels a block of device pixels, the inside in the text's background.
// `drawFrame` draws the frame at 1x; the painter stays with the view.
void installFramePainter(QAbstractScrollArea& view, std::function<void(QPainter&)> drawFrame);

}  // namespace platform
