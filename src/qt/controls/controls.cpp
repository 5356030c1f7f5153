#include "qt/controls/controls.h"

#include <QAccessible>
#include <QApplication>
#include <QImageReader>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOption>

#include <cmath>
#include <optional>
#include <thread>
#include <vector>

#include "core/failure.h"
#include "qt/controls/devicegrid.h"
#include "qt/controls/jpegpicture.h"

namespace platform {

namespace {
// Edge colours of the classic three-dimensional look.
const QColor kHighlight(0xFF, 0xFF, 0xFF);
const QColor kLight(0xD4, 0xD0, 0xC8);
const QColor kShadow(0x80, 0x80, 0x80);
const QColor kDarkShadow(0x40, 0x40, 0x40);

// One ring of an edge: left and top in one colour (each stopping short of
// the far corner), right and bottom in the other. Each pixel row or column is
// filled between the device pixels its ends round to, so the lines stay
// solid at any device pixel ratio; at 1x these are exactly the pixels.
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
    frameRect(p, grid, outer, kShadow, kHighlight);                         // sunken edge, outer ring
    frameRect(p, grid, outer.adjusted(1, 1, -1, -1), kDarkShadow, kLight);  // sunken edge, inner ring
    frameRect(p, grid, outer.adjusted(2, 2, -2, -2), kHighlight, kShadow);  // raised bevel
}

namespace {
constexpr char kPressableProperty[] = "platformPressable";
// A caption on one line, from the left, as QLabel lays out plain text.
constexpr int kCaptionAlignment = Qt::AlignLeft | Qt::AlignVCenter;
}  // namespace

TLabel::TLabel(const QString& caption, QWidget* parent) : QAbstractButton(parent) {
    setFocusPolicy(Qt::NoFocus);
    // A label's colours, not a button's.
    setForegroundRole(QPalette::WindowText);
    setBackgroundRole(QPalette::Window);
    setText(caption);
    setAccessibleName(caption.trimmed());
}

QSize TLabel::sizeHint() const {
    const QString caption = text();
    if (measuredSize_.isValid() && caption == measuredText_ && font() == measuredFont_) return measuredSize_;
    // As QLabel measures plain text: its alignment without the vertical
    // centring, within a 2000-pixel box.
    const int flags = (kCaptionAlignment & ~Qt::AlignVCenter) | Qt::TextExpandTabs;
    const QFontMetrics fm = fontMetrics();
    // No caption: room for one average character, as QLabel keeps.
    const QRect box = caption.isEmpty() ? QRect(0, 0, fm.averageCharWidth(), fm.lineSpacing())
                                        : fm.boundingRect(QRect(0, 0, 2000, 2000), flags, caption);
    measuredSize_ = box.size().expandedTo(minimumSize());
    measuredText_ = caption;
    measuredFont_ = font();
    return measuredSize_;
}

void TLabel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QStyleOption option;
    option.initFrom(this);
    const int flags = kCaptionAlignment | Qt::TextForceLeftToRight;
    style()->drawItemText(&p, rect(), flags, option.palette, isEnabled(), text(), foregroundRole());
}

void TLabel::timerEvent(QTimerEvent* event) {
    // A label runs no timer but the one that ends a press a screen reader
    // asked for; behind a modal box, hidden or disabled that press clicks
    // nothing.
    if (takesClicks(this)) {
        QAbstractButton::timerEvent(event);
        return;
    }
    const QSignalBlocker quiet(this);
    QAbstractButton::timerEvent(event);
}

void setPressable(TLabel* label, bool pressable) {
    if (isPressable(label) == pressable) return;
    label->setProperty(kPressableProperty, pressable);
    // Screen readers meet the two kinds through interfaces of different
    // kinds, and Qt keeps the first it makes (it makes one as soon as the
    // caption is set): that one goes, and the next question gets the right one.
    if (QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(label))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(iface));
}

bool isPressable(const TLabel* label) { return label->property(kPressableProperty).toBool(); }

bool takesClicks(const QWidget* widget) {
    if (!widget->isVisible() || !widget->isEnabled()) return false;
    const QWidget* modal = QApplication::activeModalWidget();
    return !modal || modal == widget->window();
}

// ---- TImage ----------------------------------------------------------------

namespace {

// The device pixels that cover `region` (in logical pixels) at `ratio`.
QRegion deviceRegion(const QRegion& region, qreal ratio) {
    if (ratio == 1) return region;
    QRegion out;
    for (const QRect& r : region) {
        const QPoint topLeft(static_cast<int>(std::floor(r.left() * ratio)),
                             static_cast<int>(std::floor(r.top() * ratio)));
        const QPoint end(static_cast<int>(std::ceil((r.right() + 1) * ratio)),
                         static_cast<int>(std::ceil((r.bottom() + 1) * ratio)));
        out += QRect(topLeft, end - QPoint(1, 1));
    }
    return out;
}

// Whether Qt takes `w` to paint every pixel of its rectangle, so that nothing
// under it is ever painted.
bool coversItsRect(const QWidget* w) {
    if (w->testAttribute(Qt::WA_OpaquePaintEvent)) return true;
    if (!w->autoFillBackground()) return false;
    const QBrush& brush = w->palette().brush(w->backgroundRole());
    return brush.style() != Qt::NoBrush && brush.isOpaque();
}

// The stretched pixels of `wanted`, worked out on a thread of its own; what
// is wanted can be narrowed while it runs.
class StretchJob {
public:
    StretchJob(QByteArray jpeg, QSize target, QRegion wanted)
        : jpeg_(std::move(jpeg)), stretch_(target, std::move(wanted)), thread_([this] {
              ok_ = stretch_.decode(reinterpret_cast<const unsigned char*>(jpeg_.constData()),
                                    static_cast<std::size_t>(jpeg_.size()));
          }) {}
    ~StretchJob() { wait(); }
    QSize target() const { return stretch_.target(); }
    void narrow(const QRegion& wanted) { stretch_.narrow(wanted); }
    // Waits for the work to end; std::nullopt if the file could not be decoded.
    std::optional<std::vector<StretchedPart>> take() {
        wait();
        if (!ok_) return std::nullopt;
        return stretch_.takeParts();
    }

private:
    void wait() {
        if (thread_.joinable()) thread_.join();
    }

    const QByteArray jpeg_;
    JpegStretch stretch_;
    bool ok_ = false;
    std::thread thread_;  // last: starts once the rest is in place
};

}  // namespace

struct TImage::Private {
    QByteArray jpeg;
    bool broken = false;  // the file could not be decoded: nothing to draw
    QSize target;         // device size the parts belong to
    QRegion have;         // device pixels in `parts`
    std::vector<StretchedPart> parts;
    std::unique_ptr<StretchJob> job;
    QRegion keep;  // once shown: the device pixels paints are expected to need

    // Folds a finished job's parts in, if they are for the current target.
    void collect() {
        if (!job) return;
        const QSize jobTarget = job->target();
        auto result = job->take();
        job.reset();
        if (!result) {
            broken = true;
            return;
        }
        if (jobTarget != target) return;
        add(std::move(*result));
        trim();
    }

    void add(std::vector<StretchedPart> more) {
        for (StretchedPart& part : more) {
            have += part.rect;
            parts.push_back(std::move(part));
        }
    }

    // Drops what lies outside `keep`.
    void trim() {
        if (keep.isEmpty() || (have - keep).isEmpty()) return;
        std::vector<StretchedPart> kept;
        QRegion keptRegion;
        for (const StretchedPart& part : parts) {
            for (const QRect& r : keep& part.rect) {
                kept.push_back({r, part.image.copy(r.translated(-part.rect.topLeft()))});
                keptRegion += r;
            }
        }
        parts = std::move(kept);
        have = keptRegion;
    }

    void reset(QSize newTarget) {
        target = newTarget;
        have = QRegion();
        parts.clear();
    }
};

TImage::TImage(QWidget* parent) : QWidget(parent), d_(new Private) { setAttribute(Qt::WA_TransparentForMouseEvents); }

TImage::~TImage() = default;

// The part inside the parent that no control stacked above covers, as the
// controls stand now (in the widget's logical pixels): what a paint of the
// whole window asks the picture for.
QRegion TImage::uncovered() const {
    const QWidget* parent = parentWidget();
    if (!parent) return rect();
    QRegion open = rect() & QRect(-pos(), parent->size());
    const QObjectList& siblings = parent->children();
    for (qsizetype i = siblings.indexOf(const_cast<TImage*>(this)) + 1; i < siblings.size(); ++i) {
        const auto* w = qobject_cast<const QWidget*>(siblings.at(i));
        if (w && !w->isWindow() && !w->isHidden() && coversItsRect(w)) open -= w->geometry().translated(-pos());
    }
    return open;
}

void TImage::setPicture(const QByteArray& jpeg) {
    d_->job.reset();  // waits for the one under way
    d_->jpeg = jpeg;
    d_->broken = false;
    d_->keep = QRegion();
    d_->reset(size() * devicePixelRatioF());
    if (!jpeg.isEmpty() && !d_->target.isEmpty()) {
        const QRegion wanted = deviceRegion(uncovered(), devicePixelRatioF()) & QRect(QPoint(0, 0), d_->target);
        if (!wanted.isEmpty()) d_->job = std::make_unique<StretchJob>(jpeg, d_->target, wanted);
    }
    update();
}

void TImage::showEvent(QShowEvent*) {
    // Controls placed since the picture was set may cover more of it.
    d_->keep = deviceRegion(uncovered(), devicePixelRatioF());
    if (d_->job) d_->job->narrow(d_->keep);
    // Cut down now, before the window's first paint makes room for its own
    // pixels: the part worked out ahead and the window's store are then
    // never held together.
    d_->collect();
    d_->trim();
}

void TImage::paintEvent(QPaintEvent* event) {
    if (d_->jpeg.isEmpty()) return;
    d_->collect();
    if (d_->broken) return;
    QPainter p(this);
    // The ratio of the device painted on: the screen's, or that of an image
    // the widget is rendered into.
    const qreal ratio = p.deviceTransform().m11();
    const QSize target = size() * ratio;
    if (target != d_->target) d_->reset(target);
    const QRegion wanted = deviceRegion(event->region(), ratio) & QRect(QPoint(0, 0), target);
    const QRegion missing = wanted - d_->have;
    if (!missing.isEmpty()) {
        JpegStretch stretch(target, missing);
        if (!stretch.decode(reinterpret_cast<const unsigned char*>(d_->jpeg.constData()),
                            static_cast<std::size_t>(d_->jpeg.size()))) {
            d_->broken = true;
            return;
        }
        d_->add(stretch.takeParts());
    }
    // In device pixels, so that each part is copied as it is.
    p.setWorldTransform(QTransform::fromScale(1 / ratio, 1 / ratio));
    const QRect bounds = wanted.boundingRect();
    for (const StretchedPart& part : d_->parts)
        if (part.rect.intersects(bounds)) p.drawImage(part.rect.topLeft(), part.image);
}

TTimer::TTimer(int intervalMs, QObject* parent) : QTimer(parent) {
    setInterval(intervalMs);
    setTimerType(Qt::PreciseTimer);
}

bool TTimer::arm() {
    if (!isActive()) start();
    return isActive();
}

QIcon pngIcon(const QString& path) {
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    const QImage image = reader.read();
    return image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image));
}

}  // namespace platform
