// Accessibility of the program's controls: what screen readers see of them
// through Qt's accessibility bridge (AT-SPI on Linux).
//
// Each control class registers the interface its widgets get, by type;
// installAccessibility() puts them in place, with those of the clickable
// label (TLabel) and the arrow pair (TUpDown). It must run before anything
// asks for the interface of such a control (Qt keeps the first interface it
// made for a widget), so the program calls it right after creating the
// application object.
#pragma once

#include <functional>

class QAccessibleEvent;
class QAccessibleInterface;
class QWidget;
struct QMetaObject;

namespace platform {

// Registers the interface factory of the controls (once; later calls do
// nothing).
void installAccessibility();

// Makes the interface of a widget of a registered class.
using AccessibleFactory = QAccessibleInterface* (*)(QWidget* widget);

// Gives every widget of class `type`, or of a class derived from it, the
// interface `make` returns, once installAccessibility() has run. A class
// registered again keeps its first factory.
void registerAccessible(const QMetaObject& type, AccessibleFactory make);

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
