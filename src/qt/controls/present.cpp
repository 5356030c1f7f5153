#include "qt/controls/present.h"

#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace platform {

namespace {

// Waits on its window for the activation, then fills it once and goes.
class Presentation : public QObject {
public:
    Presentation(QWidget* window, std::function<void()> fill) : QObject(window), fill_(std::move(fill)) {
        setObjectName(QString::fromLatin1(kName));
        window->installEventFilter(this);
        QTimer::singleShot(kActivationWait, this, [this] { finish(); });
    }

    static constexpr const char* kName = "platform_presentation";

    // Called in the window's activation, before the toolkit hands the focus to
    // one of its controls: the control it hands it to is the filled one.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == parent() && event->type() == QEvent::WindowActivate) finish();
        return false;
    }

    void finish() {
        if (done_) return;
        done_ = true;
        parent()->removeEventFilter(this);
        fill_();
        deleteLater();
    }

    bool done() const { return done_; }

private:
    std::function<void()> fill_;
    bool done_ = false;
};

Presentation* pending(const QWidget* window) {
    for (auto* p :
         window->findChildren<Presentation*>(QString::fromLatin1(Presentation::kName), Qt::FindDirectChildrenOnly))
        if (!p->done()) return p;
    return nullptr;
}

}  // namespace

void presentWindow(QWidget* window, std::function<void()> fill) {
    if (Presentation* earlier = pending(window)) {
        window->removeEventFilter(earlier);
        delete earlier;  // its filling is the later call's now
    }
    if (QWidget* last = window->focusWidget()) last->clearFocus();
    window->show();
    window->raise();
    window->activateWindow();
    if (window->isActiveWindow()) {
        fill();
        return;
    }
    new Presentation(window, std::move(fill));
}

bool presentationPending(const QWidget* window) { return pending(window) != nullptr; }

}  // namespace platform
