// The colours of the marked occurrence in a row of the search window: a
// tint of the selection colour behind the row's text, keeping at least
// 4.5:1 between the occurrence's text and what is behind it, selected or
// not, in a light, dark or high-contrast scheme.
#pragma once

#include "colourscheme.h"

namespace behaviour {

// The least contrast the marked occurrence keeps against its background.
inline constexpr double kMarkContrast = 4.5;

struct MarkColours {
    core::Rgb background;  // behind the occurrence
    core::Rgb text;        // the occurrence's letters
};

// For a row drawn in `text` on `background` (for a selected row: the
// selection's text and colour), with the scheme's selection colour
// `highlight`: an unselected row's occurrence stands on the selection colour
// mixed into the row's background, as much of it as keeps the contrast; a
// selected row's occurrence keeps the selection colours. Where the row's
// own text colour cannot keep kMarkContrast on that background, black or
// white (whichever stands out more) is taken.
MarkColours searchAllMarkColours(core::Rgb background, core::Rgb text, core::Rgb highlight, bool selected);

}  // namespace behaviour
