// The background picture: a JPEG stored in the program's resources, decoded
// by the Windows Imaging Component and scaled once to the size it is shown at.
#pragma once

#include <windows.h>

namespace win {

// The RCDATA resource `name` decoded and scaled to width x height, as a
// 32-bit top-down DIB section, or nullptr when it cannot be had (the window
// then shows its plain colour). COM must be initialised on this thread.
HBITMAP loadPicture(HINSTANCE instance, const wchar_t* name, int width, int height);

}  // namespace win
