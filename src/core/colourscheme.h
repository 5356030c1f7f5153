// Which colours the reader paints with: the classic system colours of its
// window (clScrollBar, clInfoBk, clWindowText), or, on a desktop with a dark
// or high-contrast colour scheme, the desktop's own colours in their place.
//
// The desktop's palette comes in as plain RGB values of the roles a desktop
// palette names; the choice goes out as the reader's system colours:
//   clInfoBk      <- the tool-tip background  (the text view and the pages)
//   clWindowText  <- the tool-tip text
//   clScrollBar   <- the button colour        (the window's own colour)
//   selection     <- the highlight and the highlighted text
// A scheme is dark when its window colour is darker than middle grey. In
// high contrast the text must stand at least 7:1 against its background; a
// tool-tip pair that does not is replaced by the palette's view pair (base and
// text), then by its window pair, and at last by black on white (white on
// black in a dark scheme).
#pragma once

#include <cstdint>

namespace core {

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    friend constexpr bool operator==(Rgb, Rgb) = default;
};

// The roles of a desktop palette the choice looks at.
struct DesktopPalette {
    Rgb window, windowText;
    Rgb base, text;
    Rgb button;
    Rgb toolTipBase, toolTipText;
    Rgb highlight, highlightedText;
};

// The colours the reader paints with, by the system colour they stand for.
struct ReaderColours {
    Rgb scrollBar;        // clScrollBar: the window's own colour
    Rgb infoBk;           // clInfoBk: the text view and the pages
    Rgb windowText;       // clWindowText: their text
    Rgb highlight;        // the selection
    Rgb highlightedText;  // the selected text
};

// The classic scheme's values of the three system colours.
inline constexpr Rgb kClassicScrollBar{0xD4, 0xD0, 0xC8};
inline constexpr Rgb kClassicInfoBk{0xFF, 0xFF, 0xE1};
inline constexpr Rgb kClassicWindowText{0x00, 0x00, 0x00};

// The contrast the text keeps against its background in high contrast.
inline constexpr double kHighContrastRatio = 7.0;

// Relative luminance, 0 (black) to 1 (white), of an sRGB colour.
double luminance(Rgb colour);
// The contrast ratio of two colours, 1 to 21, whichever is the lighter.
double contrastRatio(Rgb a, Rgb b);
// Whether a scheme with this window colour is a dark one.
bool isDarkWindow(Rgb window);

// Whether the reader takes its colours from the desktop: a dark scheme, or
// the desktop's high-contrast setting on.
bool followsDesktop(const DesktopPalette& palette, bool highContrast);

// The reader's colours on a desktop with this palette and high-contrast
// setting. With a light scheme and high contrast off: the classic three, and
// the palette's selection colours as ever.
ReaderColours readerColours(const DesktopPalette& palette, bool highContrast);

}  // namespace core
