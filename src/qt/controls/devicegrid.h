// Where painting lands on the screen's device pixels, for every control that
// paints edges, text or a caret itself.
//
// The window is laid out in 96-dpi pixels; on a screen with more device
// pixels per pixel the painter scales, and a coordinate can fall between
// device pixels: a one-pixel line drawn with a pen would be half covered or
// shifted half a pixel, and a glyph placed at a fraction of a pixel would not
// line up with the selection drawn beside it. A DeviceGrid moves a logical
// coordinate to the device pixel edge it rounds to. Edges filled from one
// such point to the next stay solid, touch each other and keep their
// proportions (2 device pixels each at 2x, 1 or 2 at 1.5); glyphs, selection
// and caret snapped alike agree to the device pixel. At 1x it changes nothing
// but rounding to whole pixels.
#pragma once

#include <QPainter>
#include <QPointF>
#include <QRectF>
#include <QTransform>

#include <algorithm>
#include <cmath>

namespace platform {

class DeviceGrid {
public:
    explicit DeviceGrid(const QPainter& painter) : t_(painter.deviceTransform()) {}

    // The logical x (or y) of the device pixel edge nearest to `v`.
    qreal x(qreal v) const { return snap(v, t_.m11(), t_.dx()); }
    qreal y(qreal v) const { return snap(v, t_.m22(), t_.dy()); }

    // Logical pixel cells: columns [left, right) by rows [top, bottom).
    QRectF cells(qreal left, qreal top, qreal right, qreal bottom) const {
        return QRectF(QPointF(x(left), y(top)), QPointF(x(right), y(bottom)));
    }

    // A caret's width: a whole number of device pixels, one at 1x.
    qreal caretWidth() const { return std::max<qreal>(1, std::floor(t_.m11())) / t_.m11(); }

private:
    static qreal snap(qreal v, qreal scale, qreal offset) {
        return (std::floor(v * scale + offset + 0.5) - offset) / scale;
    }

    QTransform t_;
};

}  // namespace platform
