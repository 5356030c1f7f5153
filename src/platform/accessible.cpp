/*
 * Answers Qt's requests for accessible interfaces of the platform controls and routes their events
 * through one shared sink, falling back to Qt while that sink is empty.
 */
#include "accessible.h"

#include <QAccessible>
#include <QString>

#include "controls.h"
#include "label_accessible.h"
#include "memo.h"
#include "memo_accessible.h"
#include "updown.h"
#include "window_accessible.h"

namespace platform {

namespace {

AccessibleEventSink& sink() {
    static AccessibleEventSink s;
    return s;
}

// Qt asks with the class name of each class of the object, most derived first.
QAccessibleInterface* platformInterface(const QString& className, QObject* object) {
    if (!object || !object->isWidgetType()) return nullptr;
    // The casts hold because the name comes from the object's own class chain; a subclass matches
    // once its base's name comes up.
    if (className == QLatin1String("platform::TMemo")) return makeMemoAccessible(static_cast<TMemo*>(object));
    if (className == QLatin1String("platform::TLabel")) return makeLabelAccessible(static_cast<TLabel*>(object));
    if (className == QLatin1String("platform::TUpDown")) return makeUpDownAccessible(static_cast<TUpDown*>(object));
    // Null lets Qt go on to other factories and then the next base class.
    return nullptr;
}

}  // namespace

void installAccessibility() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    QAccessible::installFactory(platformInterface);
    installWindowAccessibility();
}

void setAccessibleEventSink(AccessibleEventSink s) { sink() = std::move(s); }

bool accessibleEventsWanted() { return sink() || QAccessible::isActive(); }

void sendAccessibleEvent(QAccessibleEvent* event) {
    // A set sink replaces Qt's delivery; the event is not deleted here either way.
    if (sink()) {
        sink()(event);
    } else if (QAccessible::isActive()) {
        QAccessible::updateAccessibility(event);
    }
}

}  // namespace platform
