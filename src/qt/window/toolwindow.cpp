/*
 * Gives modeless dialogs their name, caption, fixed size and keyboard order, the last being
 * applied when it is set and again before each showing. Two free functions bring a visible window
 * to the front and queue work for a window's thread.
 */
#include "qt/window/toolwindow.h"

#include <QMetaObject>

#include <utility>

namespace platform {

ToolWindow::ToolWindow(QWidget* owner, const behaviour::DialogDescription& description)
    : QDialog(owner, kToolWindowFlags) {
    setObjectName(qs(description.name));
    setWindowTitle(qs(description.caption));
    setModal(false);
    setFixedSize(description.clientWidth, description.clientHeight);
}

void ToolWindow::setKeyboardOrder(QList<QWidget*> order, QWidget* status) {
    keyboardOrder_ = std::move(order);
    statusLine_ = status;
    takeKeyboardOrder();
}

void ToolWindow::takeKeyboardOrder() {
    setFocusPolicy(Qt::NoFocus);
    for (QWidget* w : keyboardOrder_) w->setFocusPolicy(Qt::StrongFocus);
    // Comes after the loop, so the status line refuses the focus even if it is in the list.
    if (statusLine_) statusLine_->setFocusPolicy(Qt::NoFocus);
    // Links neighbours: a, b, c gives a to b, then b to c.
    for (qsizetype i = 0; i + 1 < keyboardOrder_.size(); ++i) setTabOrder(keyboardOrder_[i], keyboardOrder_[i + 1]);
}

void ToolWindow::showEvent(QShowEvent* event) {
    // The owner may have taken the focus from all its descendants.
    takeKeyboardOrder();
    QDialog::showEvent(event);
}

bool bringBack(QWidget& window, QWidget* field) {
    if (!window.isVisible()) return false;
    window.raise();
    window.activateWindow();
    field->setFocus(Qt::OtherFocusReason);
    return true;
}

behaviour::PostToWindowThread postTo(QObject* window) {
    // Queued even when called on the window's own thread, so `f` runs later from the event loop,
    // not inside this call.
    return [window](std::function<void()> f) {
        // Dropped by Qt if the window is gone by then.
        QMetaObject::invokeMethod(window, std::move(f), Qt::QueuedConnection);
    };
}

}  // namespace platform
