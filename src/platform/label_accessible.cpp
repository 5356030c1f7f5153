/*
 * Answers Qt's accessibility queries for the labels and the arrow pair, reading the control's
 * state afresh for each query. Whether a label is pressable is kept on the label itself, as a
 * dynamic property, so the role and the offered actions follow a later change of the mark. The
 * arrows exist only as interface objects: the pair's interface creates them on demand, finds them
 * again by Qt's ids and deletes them in its destructor. Press actions are queued to the control,
 * and whether it takes clicks is checked when the call is delivered.
 */
#include "label_accessible.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QWindow>

#include <array>
#include <optional>

#include "controls.h"
#include "updown.h"

namespace platform {

namespace {

constexpr char kPressableProperty[] = "platformPressable";

// Whether a mouse could click the widget now.
bool takesClicks(const QWidget* widget) {
    // Both tests take in the ancestors, so a control in a hidden or disabled parent is refused
    // too.
    if (!widget->isVisible() || !widget->isEnabled()) return false;
    // A control inside the modal window itself still takes clicks; those in other windows do not.
    const QWidget* modal = QApplication::activeModalWidget();
    return !modal || modal == widget->window();
}

class LabelAccessible : public QAccessibleWidget {
public:
    explicit LabelAccessible(TLabel* label) : QAccessibleWidget(label) {}

    QAccessible::Role role() const override { return pressable() ? QAccessible::Button : QAccessible::StaticText; }

    // The caption without the leading space some entries have.
    QString text(QAccessible::Text type) const override {
        // An accessible name set on the label wins and is passed on untrimmed by the base class,
        // as are the other text types.
        if (type == QAccessible::Name && label()->accessibleName().isEmpty()) return label()->text().trimmed();
        return QAccessibleWidget::text(type);
    }

    QStringList actionNames() const override {
        return pressable() ? QStringList{pressAction()} : QAccessibleWidget::actionNames();
    }

    void doAction(const QString& action) override {
        // Actions other than press, and a press on a label not marked pressable, are left to the
        // base class.
        if (action != pressAction() || !pressable()) {
            QAccessibleWidget::doAction(action);
            return;
        }
        TLabel* target = label();
        // The label is the call's context object: if it is destroyed before the event loop gets
        // here, Qt drops the call, so the captured pointer is never used dangling.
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
    ArrowAccessible(TUpDown* updown, TUpDown::Button button) : updown_(updown), button_(button) {}

    bool isValid() const override { return !updown_.isNull(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return updown_ ? updown_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(updown_.data()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text type) const override {
        if (type != QAccessible::Name || !updown_) return {};
        return updown_->arrowName(button_);
    }
    void setText(QAccessible::Text, const QString&) override {}

    QRect rect() const override {
        if (!updown_) return {};
        const QRect local = updown_->arrowRect(button_);
        // Only the corner is mapped to the screen: an arrow at (16, 0) of size 16x24 in a control
        // at (100, 200) gives (116, 200), still 16x24.
        return QRect(updown_->mapToGlobal(local.topLeft()), local.size());
    }

    QAccessible::Role role() const override { return QAccessible::Button; }

    QAccessible::State state() const override {
        QAccessible::State s;
        if (!updown_) {
            s.invalid = true;
            return s;
        }
        // With min 1, max 5 and position 5, Next is disabled and Prev is not; when min equals max,
        // both are.
        const bool atLimit = button_ == TUpDown::Button::Next ? updown_->position() >= updown_->max()
                                                              : updown_->position() <= updown_->min();
        s.disabled = !updown_->isEnabled() || atLimit;
        s.invisible = !updown_->isVisible();
        return s;
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        // The cast must come before the conversion to void*, because the action interface is the
        // second base and its address differs from that of this object.
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }

    QStringList actionNames() const override { return {pressAction()}; }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    // A press and release in the middle of the arrow, through the control's
    // own mouse handling: the step, the limits and clicked() are the mouse's.
    void doAction(const QString& action) override {
        if (action != pressAction() || !updown_) return;
        // The lambda captures copies and not this, since the arrow's interface may be gone by the
        // time it runs.
        TUpDown* target = updown_;
        const TUpDown::Button button = button_;
        QMetaObject::invokeMethod(
            target, [target, button] {
                if (!takesClicks(target)) return;
                // Taken at delivery, so a move or resize since the request is allowed for.
                const QPointF at = target->arrowRect(button).center();
                const QPointF global = target->mapToGlobal(at);
                QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
                QCoreApplication::sendEvent(target, &press);
                // buttons() tells what is still held after the event, hence NoButton here but
                // LeftButton in the press.
                QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
                QCoreApplication::sendEvent(target, &release);
            },
            Qt::QueuedConnection);
    }

private:
    // Turns null when the control is destroyed, after which the arrow reports itself invalid.
    QPointer<TUpDown> updown_;
    TUpDown::Button button_;
};

class UpDownAccessible : public QAccessibleWidget {
public:
    explicit UpDownAccessible(TUpDown* updown) : QAccessibleWidget(updown, QAccessible::Grouping) {}

    ~UpDownAccessible() override {
        // An id of 0 marks an arrow never asked for; deleting by id also removes the interface
        // from Qt's cache.
        for (QAccessible::Id id : ids_)
            if (id) QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override { return 2; }

    // 0: the previous-page arrow, 1: the next-page arrow. Made on first use
    // and registered with Qt, which keeps them until this interface goes.
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index > 1) return nullptr;
        // A reference, so that the new id is stored and later calls return the same object, which
        // indexOfChild() relies on when it compares pointers.
        QAccessible::Id& id = ids_[static_cast<std::size_t>(index)];
        if (!id) id = QAccessible::registerAccessibleInterface(new ArrowAccessible(updown(), buttonOf(index)));
        return QAccessible::accessibleInterface(id);
    }

    int indexOfChild(const QAccessibleInterface* child) const override {
        for (int i = 0; i < 2; ++i)
            if (ids_[static_cast<std::size_t>(i)] && QAccessible::accessibleInterface(ids_[static_cast<std::size_t>(i)]) == child) return i;
        return -1;
    }

    QAccessibleInterface* childAt(int x, int y) const override {
        // Qt asks in screen coordinates, while arrowAt() is given the control's own.
        const std::optional<TUpDown::Button> arrow = updown()->arrowAt(updown()->mapFromGlobal(QPoint(x, y)));
        if (!arrow) return nullptr;
        return child(*arrow == TUpDown::Button::Prev ? 0 : 1);
    }

private:
    TUpDown* updown() const { return static_cast<TUpDown*>(widget()); }
    static TUpDown::Button buttonOf(int index) { return index == 0 ? TUpDown::Button::Prev : TUpDown::Button::Next; }

    // Mutable because child() is const yet fills it on first use.
    mutable std::array<QAccessible::Id, 2> ids_{};
};

}  // namespace

void setPressable(TLabel* label, bool pressable) { label->setProperty(kPressableProperty, pressable); }

// A label never marked has no such property, and the invalid QVariant reads as false.
bool isPressable(const TLabel* label) { return label->property(kPressableProperty).toBool(); }

QAccessibleInterface* makeLabelAccessible(TLabel* label) { return new LabelAccessible(label); }

QAccessibleInterface* makeUpDownAccessible(TUpDown* updown) { return new UpDownAccessible(updown); }

}  // namespace platform
