#include "qt/controls/placement.h"

#include <functional>
#include <utility>

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace platform {

QPoint clientTopLeft(QPoint frameTopLeft, const QMargins& frame) {
    return frameTopLeft + QPoint(frame.left(), frame.top());
}

QPoint centredFrameTopLeft(const QRect& area, QSize client, const QMargins& frame) {
    const int outerWidth = client.width() + frame.left() + frame.right();
    const int outerHeight = client.height() + frame.top() + frame.bottom();
    return {area.x() + (area.width() - outerWidth) / 2, area.y() + (area.height() - outerHeight) / 2};
}

bool onWayland() { return QGuiApplication::platformName().startsWith(QLatin1String("wayland")); }

namespace {

// The frame around a window's client area as the window system reports it:
// empty until the window manager has framed the shown window, and always
// without a window manager.
QMargins frameOf(const QWidget* window) {
    const QWindow* handle = window->windowHandle();
    return handle ? handle->frameMargins() : QMargins();
}

// Kept by a window: where its frame's top-left corner belongs, given the
// frame. For a short while after the window is placed and shown, every new
// frame the window system reports puts the window right again: while the
// window manager frames a window, the frame reported can take passing
// values before the true one. Only a change of frame moves the window, so
// one the reader drags meanwhile stays where it was dragged.
class FramePlacer final : public QObject {
    Q_OBJECT
public:
    using Target = std::function<QPoint(const QMargins&)>;

    explicit FramePlacer(QWidget* window) : QObject(window), window_(window) {
        window->installEventFilter(this);
        settling_.setSingleShot(true);
        settling_.setInterval(kSettlingTime);
        connect(&settling_, &QTimer::timeout, this, [this] { pending_ = false; });
    }

    static FramePlacer* of(QWidget* window) {
        auto* placer = window->findChild<FramePlacer*>(QString(), Qt::FindDirectChildrenOnly);
        return placer ? placer : new FramePlacer(window);
    }

    void place(Target target) {
        target_ = std::move(target);
        pending_ = true;
        placedFor_ = QMargins();
        const QMargins frame = frameOf(window_);
        if (frame.isNull()) {
            // QWidget::move takes the frame's top-left corner: a window not
            // yet created asks the window manager to put its frame there;
            // one already created puts its client area there until its frame
            // is known.
            window_->move(target_(frame));
        } else {
            settle();
        }
        if (window_->isVisible()) settling_.start();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window_ && pending_) {
            switch (event->type()) {
            case QEvent::Show:
                settling_.start();
                settle();
                break;
            case QEvent::Move:
            case QEvent::Resize:
            case QEvent::Paint:
            case QEvent::WindowActivate: settle(); break;
            case QEvent::Hide:
                pending_ = false;
                settling_.stop();
                break;
            default: break;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // How long after showing a window its frame is still watched.
    static constexpr int kSettlingTime = 2000;  // milliseconds

    // Puts the client area where the frame the window system now reports
    // needs it (the widget's own idea of its frame can lag behind).
    void settle() {
        const QMargins frame = frameOf(window_);
        if (frame.isNull() || frame == placedFor_) return;  // no frame (yet), or already placed for it
        // While the window manager puts the window into its frame, the
        // window stands for a moment at the origin of the frame, and a frame
        // measured then is meaningless (even negative): placing from it
        // would be undone only by luck.
        if (window_->geometry().topLeft().isNull() || frame.left() < 0 || frame.top() < 0 || frame.right() < 0 ||
            frame.bottom() < 0)
            return;
        placedFor_ = frame;
        const QPoint client = clientTopLeft(target_(frame), frame);
        if (window_->geometry().topLeft() != client) window_->setGeometry(QRect(client, window_->size()));
    }

    QWidget* window_;
    Target target_;
    bool pending_ = false;
    QMargins placedFor_;  // the frame the window was last put right for
    QTimer settling_;
};

}  // namespace

void placeFrameAt(QWidget* window, QPoint frameTopLeft) {
    if (onWayland()) return;
    FramePlacer::of(window)->place([frameTopLeft](const QMargins&) { return frameTopLeft; });
}

void centreOnWorkArea(QWidget* window) {
    if (onWayland()) return;
    FramePlacer::of(window)->place([window](const QMargins& frame) {
        const QScreen* screen = QGuiApplication::primaryScreen();
        const QRect area = screen ? screen->availableGeometry() : QRect(QPoint(), window->size());
        return centredFrameTopLeft(area, window->size(), frame);
    });
}

}  // namespace platform

#include "placement.moc"
