// The window is designed in pixels at 96 dots per inch. The program declares
// itself aware of the system's resolution (see the manifest), so Windows does
// not stretch its bitmap; instead every place, size and font height is scaled
// here, and text and the background picture are drawn at full resolution.
#pragma once

#include <windows.h>

namespace win {

// The system's dots per inch, read once.
int systemDpi();

// A length of the 96-dpi design in device pixels.
inline int px(int designPixels) { return MulDiv(designPixels, systemDpi(), 96); }
// A place of the design in device pixels (its width and height scaled as
// lengths of their own).
inline RECT scaled(RECT design) {
    const int left = px(design.left), top = px(design.top);
    return {left, top, left + px(design.right - design.left), top + px(design.bottom - design.top)};
}

}  // namespace win
