#include "textsize.h"

#include <algorithm>

namespace behaviour {

int scaledPixels(int normalPixels, int percent) { return (normalPixels * percent + 50) / 100; }

void TextSize::attach(TextSizeView* view) {
    view_ = view;
    applied_ = TextLook{};  // a new view shows its own font
    show();
}

void TextSize::choose(int step) {
    step_ = std::clamp(step, 0, static_cast<int>(kTextSizeSteps.size()) - 1);
    show();
}

void TextSize::toggleMonospace() {
    monospace_ = !monospace_;
    show();
}

void TextSize::aboutPage() {
    aboutPage_ = true;
    show();
}

void TextSize::chapter() {
    aboutPage_ = false;
    show();
}

// Only a change reaches the view: giving it the size it has would wrap a
// large chapter again for nothing.
void TextSize::show() {
    if (!view_ || shownLook() == applied_) return;
    applied_ = shownLook();
    view_->showTextLook(applied_);
}

}  // namespace behaviour
