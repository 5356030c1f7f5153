// The colours the window paints with, chosen by core::readerColours() from
// the palette the toolkit received from the desktop (a KDE colour scheme,
// for one, read from kdeglobals in a KDE session) and the desktop's
// high-contrast setting: the classic system colours with a light scheme,
// the desktop's own with a dark or high-contrast one.
#pragma once

#include <QColor>

#include "core/colourscheme.h"

class QPalette;

namespace platform {

struct WindowColours {
    QColor scrollBar;                   // clScrollBar: the window's own colour
    QColor infoBk;                      // clInfoBk: the text view and the pages
    QColor windowText;                  // clWindowText: their text
    QColor highlight, highlightedText;  // the selection
};

// The roles of `palette` (its active group) the choice looks at.
core::DesktopPalette desktopPalette(const QPalette& palette);

// The colours for `palette` and the high-contrast setting `highContrast`.
WindowColours windowColours(const QPalette& palette, bool highContrast);

// The colours for the application's palette and the desktop's setting, as
// they are now. Call it once the application object exists.
WindowColours desktopColours();

}  // namespace platform
