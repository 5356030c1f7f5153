// The text view's size: the reader enlarges and reduces the text in fixed
// steps (Ctrl+Plus, Ctrl+Minus, Ctrl+0, Ctrl with the mouse wheel). Only the
// view's font changes; the window and its other controls keep their sizes.
//
// The about page is a laid-out page: its texts stand one per display row only
// at the view's own size. It therefore always shows at 100 %; a size chosen
// while it is shown is the size the next chapter opens at. The size lasts
// while the program runs and is not stored.
#pragma once

#include <array>

namespace behaviour {

// The steps, in per cent of the view's own font size; the first is that size.
inline constexpr std::array<int, 7> kTextSizeSteps = {100, 125, 150, 175, 200, 250, 300};
inline constexpr int kNormalTextSize = 100;

// The character height in pixels of a font of `normalPixels` at `percent`,
// rounded to the nearest pixel.
int scaledPixels(int normalPixels, int percent);

// What a front-end does with a size: gives the text view the font at that
// size (the view wraps again, keeping the text, caret, selection and the row
// at the top).
class TextSizeView {
public:
    virtual ~TextSizeView() = default;
    virtual void showTextSize(int percent) = 0;
};

class TextSize {
public:
    TextSize() = default;
    TextSize(const TextSize&) = delete;
    TextSize& operator=(const TextSize&) = delete;

    // The view the size is shown in; it is given the size it should show now.
    void attach(TextSizeView* view);

    // The size the reader chose (the one chapters show at).
    int chosen() const { return kTextSizeSteps[static_cast<std::size_t>(step_)]; }
    // The size the view shows: 100 % while the about page is there.
    int shown() const { return aboutPage_ ? kNormalTextSize : chosen(); }

    // Whether the key would change the chosen size (at either end it does nothing).
    bool canEnlarge() const { return step_ + 1 < static_cast<int>(kTextSizeSteps.size()); }
    bool canReduce() const { return step_ > 0; }
    bool canReset() const { return step_ != 0; }

    // Ctrl+Plus, Ctrl+Minus, Ctrl+0: one step up, one step down, 100 %.
    void enlarge() { choose(step_ + 1); }
    void reduce() { choose(step_ - 1); }
    void reset() { choose(0); }
    // Ctrl with the wheel: one step per notch, away from the reader enlarges.
    void wheel(int notches) { choose(step_ + notches); }

    // The about page is about to be written (or the view cleared for it):
    // the view shows 100 % until a chapter replaces it.
    void aboutPage();
    // A chapter is about to replace whatever the view shows: the chosen size.
    void chapter();
    bool onAboutPage() const { return aboutPage_; }

private:
    void choose(int step);
    void show();

    int step_ = 0;
    bool aboutPage_ = true;          // the view starts with the about page's empty line
    int applied_ = kNormalTextSize;  // what the view was last given
    TextSizeView* view_ = nullptr;
};

}  // namespace behaviour
