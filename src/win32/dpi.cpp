/*
 * Reads the screen's vertical resolution on the first call and falls back to 96 without one.
 */
#include "win32/dpi.h"

namespace win {

int systemDpi() {
    static const int dpi = [] {
        HDC screen = GetDC(nullptr);
        const int value = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 96;
        if (screen) ReleaseDC(nullptr, screen);
        return value > 0 ? value : 96;
    }();
    return dpi;
}

}  // namespace win
