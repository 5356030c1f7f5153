#include "controls.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace platform {

namespace {
// Edge colours of the classic three-dimensional look.
const QColor kHighlight(0xFF, 0xFF, 0xFF);
const QColor kLight(0xD4, 0xD0, 0xC8);
const QColor kShadow(0x80, 0x80, 0x80);
const QColor kDarkShadow(0x40, 0x40, 0x40);

// The window is laid out in 96-dpi pixels; on a screen with more device
// pixels per pixel the painter scales. A one-pixel line drawn with a pen would
// then fall between device pixels (half covered, or shifted half a pixel), so
// the edges are filled instead, each pixel row or column of the edge from the
// device pixel its start rounds to up to the one its end rounds to: the lines
// stay solid, touch each other and keep their proportions (2 device pixels
// each at 2x, 1 or 2 at 1.5). At 1x this is exactly the pixels.
class DeviceGrid {
public:
    explicit DeviceGrid(const QPainter& p) : t_(p.deviceTransform()) {}
    // Logical pixel cells: columns [left, right) by rows [top, bottom).
    QRectF cells(int left, int top, int right, int bottom) const {
        return QRectF(QPointF(snap(left, t_.m11(), t_.dx()), snap(top, t_.m22(), t_.dy())),
                      QPointF(snap(right, t_.m11(), t_.dx()), snap(bottom, t_.m22(), t_.dy())));
    }

private:
    static qreal snap(qreal v, qreal scale, qreal offset) { return (std::floor(v * scale + offset + 0.5) - offset) / scale; }
    QTransform t_;
};

// One ring of an edge: left and top in one colour (each stopping short of
// the far corner), right and bottom in the other.
void frameRect(QPainter& p, const DeviceGrid& g, const QRect& r, const QColor& topLeft, const QColor& bottomRight) {
    p.fillRect(g.cells(r.left(), r.top(), r.left() + 1, r.bottom()), topLeft);
    p.fillRect(g.cells(r.left(), r.top(), r.right(), r.top() + 1), topLeft);
    p.fillRect(g.cells(r.right(), r.top(), r.right() + 1, r.bottom() + 1), bottomRight);
    p.fillRect(g.cells(r.left(), r.bottom(), r.right() + 1, r.bottom() + 1), bottomRight);
}
}  // namespace

TPanel::TPanel(QWidget* parent) : QWidget(parent), client_(new QWidget(this)) {
    setAutoFillBackground(true);
    client_->move(2, 2);
}

void TPanel::resizeEvent(QResizeEvent*) { client_->resize(qMax(0, width() - 4), qMax(0, height() - 4)); }

void TPanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const DeviceGrid grid(p);
    const QRect outer = rect();
    frameRect(p, grid, outer, kShadow, kHighlight);                          // sunken edge, outer ring
    frameRect(p, grid, outer.adjusted(1, 1, -1, -1), kDarkShadow, kLight);   // sunken edge, inner ring
    frameRect(p, grid, outer.adjusted(2, 2, -2, -2), kHighlight, kShadow);   // raised bevel
}

TLabel::TLabel(const QString& caption, QWidget* parent) : QLabel(caption, parent) {
    setMargin(0);
    setIndent(0);
    setTextFormat(Qt::PlainText);
    setAutoFillBackground(false);
}

void TLabel::mousePressEvent(QMouseEvent* event) {
    pressed_ = event->button() == Qt::LeftButton;
    QLabel::mousePressEvent(event);
}

void TLabel::mouseReleaseEvent(QMouseEvent* event) {
    const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    pressed_ = false;
    QLabel::mouseReleaseEvent(event);
    if (click) emit clicked();
}

TImage::TImage(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }

void TImage::setPicture(const QImage& picture) {
    picture_ = picture;
    scaled_ = QPixmap();
    update();
}

void TImage::paintEvent(QPaintEvent*) {
    if (picture_.isNull()) return;
    const qreal dpr = devicePixelRatioF();
    const QSize target = size() * dpr;
    if (scaled_.isNull() || scaled_.size() != target) {
        scaled_ = QPixmap::fromImage(picture_.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        scaled_.setDevicePixelRatio(dpr);
    }
    QPainter p(this);
    p.drawPixmap(0, 0, scaled_);
}

TTimer::TTimer(int intervalMs, QObject* parent) : QTimer(parent) {
    setInterval(intervalMs);
    setTimerType(Qt::PreciseTimer);
}

bool TTimer::arm() {
    if (!isActive()) start();
    return isActive();
}

}  // namespace platform
