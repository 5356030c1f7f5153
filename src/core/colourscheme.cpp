/*
 * Weighs a desktop's palette against the classic colours in stages: an early test decides whether
 * the desktop is followed at all, and only then is a background and text pair picked. Contrast,
 * worked out from linearised channels, matters only in high contrast, whereas darkness is judged
 * from the raw window channels. Everything is computed from the arguments, with no state kept
 * between calls.
 */
#include "colourscheme.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace core {

namespace {

double linear(std::uint8_t channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

struct Pair {
    Rgb background, text;
};

}  // namespace

double luminance(Rgb colour) {
    return 0.2126 * linear(colour.r) + 0.7152 * linear(colour.g) + 0.0722 * linear(colour.b);
}

double contrastRatio(Rgb a, Rgb b) {
    const double la = luminance(a), lb = luminance(b);
    // The 0.05 terms keep the divisor above zero for black: white on black gives 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Lightness as the HSL model has it (the mean of the largest and the smallest
// channel), below the middle.
bool isDarkWindow(Rgb window) {
    const int high = std::max({window.r, window.g, window.b});
    const int low = std::min({window.r, window.g, window.b});
    // Grey 127 sums to 254 and is dark; grey 128 sums to 256 and is light.
    return high + low < 255;
}

bool followsDesktop(const DesktopPalette& palette, bool highContrast) {
    return highContrast || isDarkWindow(palette.window);
}

ReaderColours readerColours(const DesktopPalette& palette, bool highContrast) {
    ReaderColours colours{kClassicScrollBar, kClassicInfoBk, kClassicWindowText, palette.highlight,
                          palette.highlightedText};
    if (!followsDesktop(palette, highContrast)) return colours;

    // A dark scheme without high contrast keeps this pair whatever its contrast.
    Pair chosen{palette.toolTipBase, palette.toolTipText};
    if (highContrast) {
        const Pair candidates[] = {chosen, {palette.base, palette.text}, {palette.window, palette.windowText}};
        const auto* readable = std::find_if(std::begin(candidates), std::end(candidates), [](const Pair& p) {
            return contrastRatio(p.background, p.text) >= kHighContrastRatio;
        });
        if (readable != std::end(candidates)) {
            chosen = *readable;
        } else if (isDarkWindow(palette.window)) {
            chosen = {{0x00, 0x00, 0x00}, {0xFF, 0xFF, 0xFF}};
        } else {
            chosen = {{0xFF, 0xFF, 0xFF}, {0x00, 0x00, 0x00}};
        }
    }
    colours.scrollBar = palette.button;
    colours.infoBk = chosen.background;
    colours.windowText = chosen.text;
    return colours;
}

}  // namespace core
