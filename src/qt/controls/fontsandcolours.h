// How the window's named fonts are matched on this platform, in one place so
// that every control and every test agrees (its system colours: desktopcolours.h).
//   "MS Sans Serif", "Arial" -> Liberation Sans (metric-compatible sans serif)
//   "Sylfaen"                -> Liberation Serif (a serif with full Cyrillic,
//                               narrow enough for the longest entry caption)
// Sizes are character heights in pixels, i.e. the font's pixel size.
#pragma once

#include <QFont>
#include <QString>

#include "behaviour/windowdescription.h"
#include "qt/controls/desktopcolours.h"

namespace platform {

// The colour shown for a system colour of the window description, out of
// the colours chosen for the desktop (desktopColours()).
QColor systemColour(behaviour::SystemColour colour, const WindowColours& colours);

// The family this platform shows for a font name of the window description.
QString mappedFamily(const QString& family);

// A font by the window description's name, pixel height and weight. The
// first call waits until prepareFonts() has finished.
QFont vclFont(const QString& family, int pixelHeight, bool bold = false);
// The same for a font of the window description (its face and height; the
// character set and pitch are left to the family).
QFont vclFont(const behaviour::FontDescription& font);

// Starts reading the system's font configuration (its files and font
// caches, the larger part of finding any font) on a thread of its own, so
// that it runs while the application object is made and the fonts are ready
// when the window asks for them. Call it first thing in main(), before the
// application object; later calls do nothing. Without it the toolkit reads
// the configuration itself, on the first font it needs.
void prepareFonts();

}  // namespace platform
