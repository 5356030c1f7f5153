#include "label_accessible.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QWindow>

#include <array>

#include "controls.h"
#include "updown.h"

namespace platform {

namespace {

constexpr char kPressableProperty[] = "platformPressable";

// Whether a mouse could click the widget now.
bool takesClicks(const QWidget* widget) {
    if (!widget->isVisible() || !widget->isEnabled()) return false;
    const QWidget* modal = QApplication::activeModalWidget();
    return !modal || modal == widget->window();
}

class LabelAccessible : public QAccessibleWidget {
public:
    explicit LabelAccessible(TLabel* label) : QAccessibleWidget(label) {}

    QAccessible::Role role() const override { return pressable() ? QAccessible::Button : QAccessible::StaticText; }

    // The caption without the leading space some entries have.
    QString text(QAccessible::Text type) const override {
        if (type == QAccessible::Name && label()->accessibleName().isEmpty()) return label()->text().trimmed();
        return QAccessibleWidget::text(type);
    }

    QStringList actionNames() const override {
        return pressable() ? QStringList{pressAction()} : QAccessibleWidget::actionNames();
    }

    void doAction(const QString& action) override {
        if (action != pressAction() || !pressable()) {
            QAccessibleWidget::doAction(action);
            return;
        }
        TLabel* target = label();
        QMetaObject::invokeMethod(
            target, [target] {
                if (takesClicks(target)) emit target->clicked();
            },
            Qt::QueuedConnection);
    }

    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    TLabel* label() const { return static_cast<TLabel*>(widget()); }
    bool pressable() const { return isPressable(label()); }
};

// One arrow of the pair: a button with no widget of its own.
class ArrowAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    ArrowAccessible(TUpDown* updown, bool next) : updown_(updown), next_(next) {}

    bool isValid() const override { return !updown_.isNull(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return updown_ ? updown_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(updown_.data()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text type) const override {
        if (type != QAccessible::Name) return {};
        return next_ ? QStringLiteral("Следующая страница") : QStringLiteral("Предыдущая страница");
    }
    void setText(QAccessible::Text, const QString&) override {}

    QRect rect() const override {
        if (!updown_) return {};
        const QRect local = arrowRect(updown_, next_);
        return QRect(updown_->mapToGlobal(local.topLeft()), local.size());
    }

    QAccessible::Role role() const override { return QAccessible::Button; }

    QAccessible::State state() const override {
        QAccessible::State s;
        if (!updown_) {
            s.invalid = true;
            return s;
        }
        const bool atLimit = next_ ? updown_->position() >= updown_->max() : updown_->position() <= updown_->min();
        s.disabled = !updown_->isEnabled() || atLimit;
        s.invisible = !updown_->isVisible();
        return s;
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }

    QStringList actionNames() const override { return {pressAction()}; }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    // A press and release in the middle of the arrow, through the control's
    // own mouse handling: the step, the limits and clicked() are the mouse's.
    void doAction(const QString& action) override {
        if (action != pressAction() || !updown_) return;
        TUpDown* target = updown_;
        const bool next = next_;
        QMetaObject::invokeMethod(
            target, [target, next] {
                if (!takesClicks(target)) return;
                const QPointF at = arrowRect(target, next).center();
                const QPointF global = target->mapToGlobal(at);
                QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
                QCoreApplication::sendEvent(target, &press);
                QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
                QCoreApplication::sendEvent(target, &release);
            },
            Qt::QueuedConnection);
    }

    // The left half lowers, the right half (with the odd pixel) raises.
    static QRect arrowRect(const TUpDown* updown, bool next) {
        const int half = updown->width() / 2;
        return next ? QRect(half, 0, updown->width() - half, updown->height()) : QRect(0, 0, half, updown->height());
    }

private:
    QPointer<TUpDown> updown_;
    bool next_;
};

class UpDownAccessible : public QAccessibleWidget {
public:
    explicit UpDownAccessible(TUpDown* updown) : QAccessibleWidget(updown, QAccessible::Grouping) {}

    ~UpDownAccessible() override {
        for (QAccessible::Id id : ids_)
            if (id) QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override { return 2; }

    // 0: the previous-page arrow, 1: the next-page arrow. Made on first use
    // and registered with Qt, which keeps them until this interface goes.
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index > 1) return nullptr;
        QAccessible::Id& id = ids_[static_cast<std::size_t>(index)];
        if (!id) id = QAccessible::registerAccessibleInterface(new ArrowAccessible(updown(), index == 1));
        return QAccessible::accessibleInterface(id);
    }

    int indexOfChild(const QAccessibleInterface* child) const override {
        for (int i = 0; i < 2; ++i)
            if (ids_[static_cast<std::size_t>(i)] && QAccessible::accessibleInterface(ids_[static_cast<std::size_t>(i)]) == child) return i;
        return -1;
    }

    QAccessibleInterface* childAt(int x, int y) const override {
        const QPoint local = updown()->mapFromGlobal(QPoint(x, y));
        if (!updown()->rect().contains(local)) return nullptr;
        return child(local.x() < updown()->width() / 2 ? 0 : 1);
    }

private:
    TUpDown* updown() const { return static_cast<TUpDown*>(widget()); }

    mutable std::array<QAccessible::Id, 2> ids_{};
};

}  // namespace

void setPressable(TLabel* label, bool pressable) { label->setProperty(kPressableProperty, pressable); }

bool isPressable(const TLabel* label) { return label->property(kPressableProperty).toBool(); }

QAccessibleInterface* makeLabelAccessible(TLabel* label) { return new LabelAccessible(label); }

QAccessibleInterface* makeUpDownAccessible(TUpDown* updown) { return new UpDownAccessible(updown); }

}  // namespace platform
