// Opening a window so that a screen reader announces it: first the window,
// by its role and name, then the control that takes the focus, with its
// label and text.
//
// A reader learns of both from events, in the order they come. A window's
// activation reaches it only once the desktop has activated the window,
// some time after it was shown; a control filled and focused before that
// speaks first, and the reader then announces the selected word alone. So
// the window is shown, raised and asked to become active, and its controls
// are filled and focused only once it is active. Where the desktop does not
// activate it within kActivationWait, they are filled then.
#pragma once

#include <chrono>
#include <functional>

class QWidget;

namespace platform {

inline constexpr std::chrono::milliseconds kActivationWait{1000};

// Shows the hidden top-level `window` and asks for it to become active;
// calls `fill` once it is active (at once, where it already is), or after
// kActivationWait. A window presented again before that is filled by the
// later call only. Before showing, the window forgets which control held its
// focus last time, so that none of them is told of the focus early.
void presentWindow(QWidget* window, std::function<void()> fill);

// Whether `window` has been presented and is not filled yet.
bool presentationPending(const QWidget* window);

}  // namespace platform
