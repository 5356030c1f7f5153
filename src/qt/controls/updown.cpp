#include "qt/controls/updown.h"

#include <QAbstractButton>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>
#include <utility>

#include "qt/controls/controls.h"

namespace platform {

// One arrow: Qt's button with its auto-repeat. The pair steps when a mouse
// press takes the arrow down and on each repeat while it is held, and on the
// click that ends a press a screen reader asks for; the click that ends a
// mouse press is no step of its own.
class TUpDown::Arrow : public QAbstractButton {
public:
    Arrow(TUpDown* pair, Button which) : QAbstractButton(pair), pair_(pair), which_(which) {
        setFocusPolicy(Qt::NoFocus);
        setAutoRepeat(true);
        setAutoRepeatDelay(500);
        setAutoRepeatInterval(50);
        connect(this, &QAbstractButton::clicked, this, [this] {
            if (endingPress_) return;
            // Not held: a screen reader's press, which like the mouse does
            // nothing to a pair that is hidden, disabled or behind a modal
            // window.
            if (!held_ && !takesClicks(pair_)) return;
            pair_->step(which_);
        });
    }

protected:
    void mousePressEvent(QMouseEvent* event) override {
        if (held_) return;  // one press at a time
        QAbstractButton::mousePressEvent(event);
        if (!isDown() || event->button() != Qt::LeftButton) return;
        held_ = true;
        pair_->step(which_);
    }

    // Leaving the arrow pauses the repeat, coming back resumes it; once the
    // hold has ended (see event()) moves do nothing until the next press.
    void mouseMoveEvent(QMouseEvent* event) override {
        if (held_)
            QAbstractButton::mouseMoveEvent(event);
        else
            event->ignore();
    }

    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton) held_ = false;
        endingPress_ = true;
        QAbstractButton::mouseReleaseEvent(event);
        endingPress_ = false;
    }

    bool event(QEvent* event) override {
        switch (event->type()) {
        case QEvent::WindowBlocked:  // a modal box opened (e.g. by a clicked() handler)
        case QEvent::Hide: endHold(); break;
        case QEvent::EnabledChange:
            if (!isEnabled()) endHold();
            break;
        default: break;
        }
        return QAbstractButton::event(event);
    }

    void timerEvent(QTimerEvent* event) override {
        QAbstractButton::timerEvent(event);
        // A press a screen reader asks for ends in a click without a mouse
        // release, which leaves the repeat timer running with nothing held.
        if (!isDown()) {
            setAutoRepeat(false);
            setAutoRepeat(true);
        }
    }

    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        // Sunken only under a held mouse button, not during a screen
        // reader's press.
        const bool sunken = held_ && isDown();
        const bool enabled = isEnabled() && !pair_->atLimit(which_);

        QStyleOption panel;
        panel.initFrom(this);
        panel.state &= ~(QStyle::State_MouseOver | QStyle::State_HasFocus);
        panel.state |= sunken ? QStyle::State_Sunken : QStyle::State_Raised;
        style()->drawPrimitive(QStyle::PE_PanelButtonTool, &panel, &painter, this);

        QStyleOption glyph = panel;
        glyph.rect = panel.rect.adjusted(3, 3, -3, -3);
        if (sunken) glyph.rect.translate(1, 1);
        if (!enabled) {
            glyph.state &= ~QStyle::State_Enabled;
            glyph.palette.setCurrentColorGroup(QPalette::Disabled);
        }
        style()->drawPrimitive(which_ == Button::Prev ? QStyle::PE_IndicatorArrowLeft : QStyle::PE_IndicatorArrowRight,
                               &glyph, &painter, this);
    }

private:
    // Ends a hold: release, hide, disable, or a modal window blocking ours.
    void endHold() {
        held_ = false;
        setDown(false);  // stops the repeat
    }

    TUpDown* pair_;
    Button which_;
    bool held_ = false;         // the left mouse button went down on this arrow and is held
    bool endingPress_ = false;  // inside the release that ends a mouse press
};

TUpDown::TUpDown(QWidget* parent)
    : QWidget(parent), prev_(new Arrow(this, Button::Prev)), next_(new Arrow(this, Button::Next)) {
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
}

void TUpDown::setPosition(int position) {
    position = std::clamp(position, min_, max_);
    if (position == position_) return;
    position_ = position;
    updateArrows();
}

void TUpDown::setRange(int min, int max) {
    if (min > max) std::swap(min, max);
    min_ = min;
    max_ = max;
    position_ = std::clamp(position_, min_, max_);
    updateArrows();
}

void TUpDown::setArrowNames(const QString& prev, const QString& next) {
    prev_->setAccessibleName(prev);
    next_->setAccessibleName(next);
}

// The left half lowers, the right half (with the odd pixel) raises.
void TUpDown::resizeEvent(QResizeEvent*) {
    const int half = width() / 2;
    prev_->setGeometry(0, 0, half, height());
    next_->setGeometry(half, 0, width() - half, height());
}

void TUpDown::step(Button arrow) {
    const int next = position_ + (arrow == Button::Next ? 1 : -1);
    if (next < min_ || next > max_) return;  // at the limit: no step, no signal
    position_ = next;
    updateArrows();
    emit clicked(arrow);
}

void TUpDown::updateArrows() {
    prev_->update();
    next_->update();
}

}  // namespace platform
