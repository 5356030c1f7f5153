// TUpDown: a pair of arrow buttons side by side. The left arrow lowers the
// position, the right arrow raises it; a press that changes the position emits
// clicked() once, a press at the limit emits nothing. Holding an arrow repeats
// the step (a first delay, then a steady rate) while the pointer stays over
// the held arrow. Never takes the focus.
#pragma once

#include <QString>
#include <QWidget>

#include <optional>

class QTimer;

namespace platform {

class TUpDown : public QWidget {
    Q_OBJECT
public:
    enum class Button { Next, Prev };  // Next raises (right arrow), Prev lowers (left arrow)

    explicit TUpDown(QWidget* parent = nullptr);

    int position() const { return position_; }
    void setPosition(int position);
    int min() const { return min_; }
    int max() const { return max_; }
    void setRange(int min, int max);

    // Auto-repeat timing in milliseconds (tests shorten them).
    void setRepeatTiming(int initialDelayMs, int intervalMs);

    // Where each arrow is: the left half lowers, the right half (with the
    // odd pixel) raises.
    QRect arrowRect(Button button) const;
    // The arrow under `point` (widget coordinates), if any.
    std::optional<Button> arrowAt(QPoint point) const;

    // What screen readers call each arrow; the window that places the pair
    // names them (empty until then).
    void setArrowNames(const QString& prev, const QString& next);
    QString arrowName(Button button) const { return button == Button::Next ? nextName_ : prevName_; }

signals:
    void clicked(platform::TUpDown::Button button);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // Takes one step toward the arrow's end; emits clicked() when the position changed.
    void step(Button arrow);
    void repeatStep();
    // Ends a hold: release, hide, disable, or a modal window blocking ours.
    void endHold();

    int position_ = 0;
    int min_ = 0;
    int max_ = 100;
    std::optional<Button> pressed_;  // the arrow held down, if any
    bool overPressed_ = false;       // the pointer is over the held arrow (repeat runs)
    int initialDelayMs_ = 500;
    int intervalMs_ = 50;
    QTimer* repeatTimer_;
    QString prevName_;
    QString nextName_;
};

}  // namespace platform
