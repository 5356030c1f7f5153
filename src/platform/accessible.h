// Accessibility of the platform controls: what screen readers see of them
// through Qt's accessibility bridge (AT-SPI on Linux).
//
// installAccessibility() puts the interfaces of the text view (TMemo), the
// clickable label (TLabel) and the arrow pair (TUpDown) in place; it must run
// before anything asks for the interface of such a control (Qt keeps the
// first interface it made for a widget), so the program calls it right after
// creating the application object.
#pragma once

#include <functional>

class QAccessibleEvent;

namespace platform {

// Registers the interface factory of the platform controls (once; later
// calls do nothing).
void installAccessibility();

// Where the controls' accessibility events go. By default to
// QAccessible::updateAccessibility(), and only while QAccessible::isActive()
// (a screen reader or another client listens), so that nothing is built for
// nobody. A sink set here gets every event instead, active or not: tests see
// the events this way, since Qt delivers none without a platform
// accessibility bridge (as under the offscreen platform). An empty function
// restores the default.
using AccessibleEventSink = std::function<void(QAccessibleEvent* event)>;
void setAccessibleEventSink(AccessibleEventSink sink);

// Whether events are wanted at all: a sink is set or accessibility is active.
bool accessibleEventsWanted();

// Hands `event` to the sink, or to Qt while accessibility is active.
void sendAccessibleEvent(QAccessibleEvent* event);

}  // namespace platform
