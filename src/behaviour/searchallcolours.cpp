#include "searchallcolours.h"

#include <cmath>

namespace behaviour {

namespace {

core::Rgb mix(core::Rgb a, core::Rgb b, double share) {  // `share` of b into a
    const auto channel = [share](std::uint8_t x, std::uint8_t y) {
        return static_cast<std::uint8_t>(std::lround(x + (y - x) * share));
    };
    return {channel(a.r, b.r), channel(a.g, b.g), channel(a.b, b.b)};
}

core::Rgb bestOfBlackAndWhite(core::Rgb background) {
    constexpr core::Rgb black{0, 0, 0}, white{0xFF, 0xFF, 0xFF};
    return core::contrastRatio(black, background) >= core::contrastRatio(white, background) ? black : white;
}

}  // namespace

MarkColours searchAllMarkColours(core::Rgb background, core::Rgb text, core::Rgb highlight, bool selected) {
    if (selected) {
        if (core::contrastRatio(text, background) >= kMarkContrast) return {background, text};
        return {background, bestOfBlackAndWhite(background)};
    }
    // The most of the selection colour (up to two fifths, a tint) that the
    // row's text still reads on.
    for (double share = 0.4; share > 0.0; share -= 0.05) {
        const core::Rgb tint = mix(background, highlight, share);
        if (core::contrastRatio(text, tint) >= kMarkContrast) return {tint, text};
    }
    if (core::contrastRatio(text, background) >= kMarkContrast) return {background, text};
    const core::Rgb tint = mix(background, highlight, 0.4);
    return {tint, bestOfBlackAndWhite(tint)};
}

}  // namespace behaviour
