// The text view's size: the reader enlarges and reduces the text in fixed
// steps (Ctrl+Plus, Ctrl+Minus, Ctrl+0, Ctrl with the mouse wheel). Only the
// view's font changes; the window and its other controls keep their sizes.
//
// The about page is a laid-out page: its texts stand one per display row only
// at the view's own size. It therefore always shows at 100 %; a size chosen
// while it is shown is the size the next chapter opens at. The size lasts
// while the program runs and is not stored.
//
// The reader may also choose the monospace font (Ctrl+M, the menu's check
// item "Моноширинный шрифт"): chapters then show in a fixed-pitch font with
// Cyrillic letters (monospace.h: which one) at the chosen size, so that the
// code examples keep their columns. The about page shows in the view's own
// font whatever is chosen; the choice, too, lasts while the program runs.
#pragma once

#include <array>

namespace behaviour {

// The steps, in per cent of the view's own font size; the first is that size.
inline constexpr std::array<int, 7> kTextSizeSteps = {100, 125, 150, 175, 200, 250, 300};
inline constexpr int kNormalTextSize = 100;

// The character height in pixels of a font of `normalPixels` at `percent`,
// rounded to the nearest pixel.
int scaledPixels(int normalPixels, int percent);

// The font the view shows: its size, and the monospace font or the view's own.
struct TextLook {
    int percent = kNormalTextSize;
    bool monospace = false;
    constexpr bool operator==(const TextLook&) const = default;
};

// What a front-end does with a look: gives the text view the font at that
// size, in that face (the view wraps again, keeping the text, caret,
// selection and the row at the top).
class TextSizeView {
public:
    virtual ~TextSizeView() = default;
    virtual void showTextLook(TextLook look) = 0;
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
    // Whether the reader chose the monospace font, and whether the view shows
    // it (not on the about page).
    bool monospaceChosen() const { return monospace_; }
    TextLook shownLook() const { return {shown(), monospace_ && !aboutPage_}; }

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
    // Ctrl+M, the menu's check item: the monospace font on or off.
    void toggleMonospace();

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
    bool monospace_ = false;
    bool aboutPage_ = true;  // the view starts with the about page's empty line
    TextLook applied_;       // what the view was last given
    TextSizeView* view_ = nullptr;
};

}  // namespace behaviour
