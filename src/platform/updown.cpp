/*
 * Draws two arrows in one widget and turns mouse presses into steps of a bounded position. A press
 * takes a step at once and starts a timer that repeats it until the hold ends. The press, move,
 * timer and paint code share the held arrow and whether the pointer is over it. Handlers of
 * clicked() run inside the step and may end the hold, so the timer is always started before
 * stepping.
 */
#include "updown.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace platform {

TUpDown::TUpDown(QWidget* parent) : QWidget(parent), repeatTimer_(new QTimer(this)) {
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    connect(repeatTimer_, &QTimer::timeout, this, &TUpDown::repeatStep);
}

void TUpDown::setPosition(int position) {
    // std::clamp needs min_ <= max_, which setRange() keeps. Setting the position from code emits
    // no clicked().
    position = std::clamp(position, min_, max_);
    if (position == position_) return;
    position_ = position;
    update();
}

void TUpDown::setRange(int min, int max) {
    // Reversed bounds are accepted: (10, 0) becomes 0 to 10, and a position of 50 then drops to 10
    // without a signal.
    if (min > max) std::swap(min, max);
    min_ = min;
    max_ = max;
    position_ = std::clamp(position_, min_, max_);
    update();
}

void TUpDown::setRepeatTiming(int initialDelayMs, int intervalMs) {
    initialDelayMs_ = std::max(0, initialDelayMs);
    // At least 1 ms, as a zero-interval timer would fire on every pass of the event loop.
    intervalMs_ = std::max(1, intervalMs);
}

std::optional<TUpDown::Button> TUpDown::arrowAt(QPoint point) const {
    if (!rect().contains(point)) return std::nullopt;
    // Must split where arrowRect() does: at width 25, x 0 to 11 is Prev and 12 to 24 is Next.
    return point.x() < width() / 2 ? Button::Prev : Button::Next;
}

QRect TUpDown::arrowRect(Button button) const {
    const int half = width() / 2;
    if (button == Button::Prev) return QRect(0, 0, half, height());
    return QRect(half, 0, width() - half, height());
}

void TUpDown::setArrowNames(const QString& prev, const QString& next) {
    prevName_ = prev;
    nextName_ = next;
}

void TUpDown::step(Button arrow) {
    const int next = position_ + (arrow == Button::Next ? 1 : -1);
    if (next < min_ || next > max_) return;  // at the limit: no step, no signal
    // Stored before the signal, so a handler that reads position() sees the new value.
    position_ = next;
    update();
    emit clicked(arrow);
}

void TUpDown::repeatStep() {
    if (!pressed_) {
        repeatTimer_->stop();
        return;
    }
    // After the first delay the repeat runs at the steady rate.
    if (repeatTimer_->interval() != intervalMs_) repeatTimer_->start(intervalMs_);
    // Off the arrow the timer keeps ticking without stepping. With the default timing, steps come
    // at 0, 500, 550 and 600 ms.
    if (overPressed_) step(*pressed_);
}

void TUpDown::endHold() {
    repeatTimer_->stop();
    if (!pressed_) return;
    pressed_.reset();
    overPressed_ = false;
    update();
}

bool TUpDown::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::WindowBlocked:  // a modal box opened (e.g. by a clicked() handler)
    case QEvent::Hide:
        endHold();
        break;
    case QEvent::EnabledChange:
        if (!isEnabled()) endHold();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void TUpDown::mousePressEvent(QMouseEvent* event) {
    // A further press during a hold is ignored, so the held arrow can't change midway.
    if (event->button() != Qt::LeftButton || pressed_) return;
    const std::optional<Button> arrow = arrowAt(event->position().toPoint());
    if (!arrow) return;
    pressed_ = arrow;
    overPressed_ = true;
    update();
    // The timer starts before the step: a handler that opens a modal box
    // ends the hold (WindowBlocked), and that must also stop the repeat.
    repeatTimer_->start(initialDelayMs_);
    step(*arrow);
}

void TUpDown::mouseMoveEvent(QMouseEvent* event) {
    if (!pressed_) return;
    // Outside the widget arrowAt() gives no value, which never equals the held arrow; the other
    // arrow counts as off too.
    const bool over = arrowAt(event->position().toPoint()) == pressed_;
    if (over == overPressed_) return;
    overPressed_ = over;  // leaving pauses the repeat, coming back resumes it
    update();
}

void TUpDown::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) endHold();
}

void TUpDown::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    for (Button arrow : {Button::Prev, Button::Next}) {
        const bool sunken = pressed_ == arrow && overPressed_;
        // At the limit only that arrow is greyed; with min_ equal to max_ both are.
        const bool atLimit = arrow == Button::Prev ? position_ <= min_ : position_ >= max_;
        const bool enabled = isEnabled() && !atLimit;

        QStyleOption panel;
        panel.initFrom(this);
        panel.rect = arrowRect(arrow);
        // initFrom() describes the whole widget, so hovering over one arrow would otherwise
        // highlight both.
        panel.state &= ~(QStyle::State_MouseOver | QStyle::State_HasFocus);
        panel.state |= sunken ? QStyle::State_Sunken : QStyle::State_Raised;
        style()->drawPrimitive(QStyle::PE_PanelButtonTool, &panel, &painter, this);

        QStyleOption glyph = panel;
        glyph.rect = panel.rect.adjusted(3, 3, -3, -3);
        if (sunken) glyph.rect.translate(1, 1);
        // Only the glyph is greyed here; the panel was already drawn with the widget's own state.
        if (!enabled) {
            glyph.state &= ~QStyle::State_Enabled;
            glyph.palette.setCurrentColorGroup(QPalette::Disabled);
        }
        style()->drawPrimitive(arrow == Button::Prev ? QStyle::PE_IndicatorArrowLeft
                                                    : QStyle::PE_IndicatorArrowRight,
                               &glyph, &painter, this);
    }
}

}  // namespace platform
