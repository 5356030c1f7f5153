// Placing top-level windows by their whole outline, frame included, as
// Windows places them: the main window centred on the desktop's work area,
// the find dialog's top-left corner at a given screen point.
//
// On X11 the window manager draws the frame, and its size is known only once
// the window is shown. A window is therefore placed as well as can be before
// it is shown, and put right as soon as its frame is known. With no window
// manager there is no frame and the client area is the window. On Wayland
// the compositor places windows and positions are not asked for.
#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace platform {

// The client area's top-left corner for a window whose frame, of `frame`
// widths around the client area, has its top-left corner at `frameTopLeft`.
QPoint clientTopLeft(QPoint frameTopLeft, const QMargins& frame);

// The frame's top-left corner that centres the whole window (client area of
// `client` size and its `frame`) on `area`. The room left over is halved
// by integer division, rounding toward zero: where it is odd, the odd pixel
// goes right and below (left and above for a window larger than the area).
QPoint centredFrameTopLeft(const QRect& area, QSize client, const QMargins& frame);

// Puts the top-level `window`'s frame top-left corner at `frameTopLeft`
// (screen coordinates): at once, and again when its frame becomes known
// after it is shown. Call it before show() or while the window is open.
void placeFrameAt(QWidget* window, QPoint frameTopLeft);

// Centres the top-level `window`, frame included, on the work area of the
// primary screen (the desktop less its panels): at once, and again when its
// frame becomes known after it is shown.
void centreOnWorkArea(QWidget* window);

// Whether the program runs on Wayland, where the compositor alone places
// windows and the program asks for no positions.
bool onWayland();

}  // namespace platform
