#include "qt/window/toolwindow.h"

#include <QMetaObject>

#include <utility>

namespace platform {

void setUpToolWindow(QDialog& window, const behaviour::DialogDescription& description) {
    window.setObjectName(qs(description.name));
    window.setWindowTitle(qs(description.caption));
    window.setModal(false);
    window.setFixedSize(description.clientWidth, description.clientHeight);
}

bool bringBack(QWidget& window, QWidget* field) {
    if (!window.isVisible()) return false;
    window.raise();
    window.activateWindow();
    field->setFocus(Qt::OtherFocusReason);
    return true;
}

behaviour::PostToWindowThread postTo(QObject* window) {
    return [window](std::function<void()> f) {
        // Dropped by Qt if the window is gone by then.
        QMetaObject::invokeMethod(window, std::move(f), Qt::QueuedConnection);
    };
}

}  // namespace platform
