#include "qt/controls/fixedsize.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include "qt/controls/placement.h"

namespace platform {

namespace {

constexpr Qt::WindowStates kLarge = Qt::WindowMaximized | Qt::WindowFullScreen;

// One per fixed-size window: lifts the size limit when the window asks to be
// maximised, and when the compositor has made it so, asks for the normal
// state again and puts the limit back once that is in place.
class FixedSizeKeeper final : public QObject {
    Q_OBJECT
public:
    FixedSizeKeeper(QWidget* widget, QWindow* window)
        : QObject(widget), widget_(widget), window_(window), fixed_(widget->maximumSize()) {
        // Emitted as soon as the window asks for a state, before the
        // compositor answers: the only moment at which the limit can still
        // be lifted before the maximised size arrives.
        connect(window, &QWindow::windowStateChanged, this, [this](Qt::WindowState state) {
            if ((state & kLarge) && !lifted_) {
                lifted_ = true;
                widget_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
            }
        });
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // A state the compositor has put in place.
        if (watched == window_ && event->type() == QEvent::WindowStateChange && event->spontaneous()) {
            if (window_->windowStates() & kLarge) {
                if (!restoring_) {
                    restoring_ = true;
                    QPointer<QWidget> widget = widget_;
                    QMetaObject::invokeMethod(
                        widget_,
                        [widget] {
                            if (widget) widget->setWindowState(widget->windowState() & ~kLarge);
                        },
                        Qt::QueuedConnection);
                }
            } else if (lifted_) {
                lifted_ = restoring_ = false;
                widget_->setFixedSize(fixed_);
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget* widget_;
    QWindow* window_;
    QSize fixed_;
    bool lifted_ = false;
    bool restoring_ = false;
};

// Finds the fixed-size top-level windows as they are first shown.
class FixedSizeWatcher final : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            QWindow* window = widget->windowHandle();
            if (widget->isWindow() && window && widget->minimumSize() == widget->maximumSize() &&
                !widget->findChild<FixedSizeKeeper*>(QString(), Qt::FindDirectChildrenOnly))
                new FixedSizeKeeper(widget, window);
        }
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

void keepFixedSizeWindows() {
    if (!onWayland() || !qApp) return;
    qApp->installEventFilter(new FixedSizeWatcher(qApp));
}

}  // namespace platform

#include "fixedsize.moc"
