// TUpDown: a pair of arrow buttons side by side. The left arrow lowers the
// position, the right arrow raises it; a press that changes the position emits
// clicked() once, a press at the limit emits nothing. Holding an arrow repeats
// the step (the arrow's own auto-repeat: a first delay, then a steady rate)
// while the pointer stays over the held arrow. Never takes the focus.
//
// Each arrow is a button of its own, which screen readers meet as a push
// button named as the window names it (setArrowNames), inside the pair (a
// group named by its accessible name); its press action steps as a click on
// that arrow does.
#pragma once

#include <QString>
#include <QWidget>

namespace platform {

class TUpDown : public QWidget {
    Q_OBJECT
public:
    enum class Button { Next, Prev };  // Next raises (right arrow), Prev lowers (left arrow)

    explicit TUpDown(QWidget* parent = nullptr);

    int position() const { return position_; }
    void setPosition(int position);
    void setRange(int min, int max);

    // What screen readers call each arrow; the window that places the pair
    // names them (empty until then).
    void setArrowNames(const QString& prev, const QString& next);

signals:
    void clicked(platform::TUpDown::Button button);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    class Arrow;
    // Takes one step toward the arrow's end; emits clicked() when the position changed.
    void step(Button arrow);
    bool atLimit(Button arrow) const { return arrow == Button::Prev ? position_ <= min_ : position_ >= max_; }
    void updateArrows();

    int position_ = 0;
    int min_ = 0;
    int max_ = 100;
    Arrow* prev_;
    Arrow* next_;
};

}  // namespace platform
