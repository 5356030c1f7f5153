// Fixed-size windows on Wayland.
//
// The program's windows have a fixed size and offer no maximise button. On
// Wayland the title bar is drawn by the toolkit itself, and it offers
// maximise all the same. A maximised surface must have exactly the size the
// compositor gives it, and a window that keeps its own size instead is ended
// by the compositor with a protocol error. So, on Wayland, a request to
// maximise (or go full screen) is let through for a moment, with the size
// limit lifted so that the configured size can be taken, and then undone:
// the window goes back to its normal state and its fixed size. The maximise
// button thus has no lasting effect, as on the other platforms, where it is
// not offered at all.
#pragma once

namespace platform {

// On Wayland, watches every top-level window whose minimum and maximum sizes
// are equal, from its first showing on. Elsewhere does nothing. Call once,
// after the application object exists.
void keepFixedSizeWindows();

}  // namespace platform
