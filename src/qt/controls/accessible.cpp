#include "qt/controls/accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QString>
#include <QWidget>

#include <vector>

#include "qt/controls/controls.h"
#include "qt/controls/updown.h"
#include "qt/controls/window_accessible.h"

namespace platform {

namespace {

AccessibleEventSink& sink() {
    static AccessibleEventSink s;
    return s;
}

struct Registration {
    const QMetaObject* type;
    AccessibleFactory make;
};

std::vector<Registration>& registrations() {
    static std::vector<Registration> r;
    return r;
}

// Qt asks once for each class of the object, most derived first; the
// object's own type decides, so the first question gets the answer.
QAccessibleInterface* controlInterface(const QString&, QObject* object) {
    if (!object || !object->isWidgetType()) return nullptr;
    for (const Registration& r : registrations())
        if (object->metaObject()->inherits(r.type)) return r.make(static_cast<QWidget*>(object));
    return nullptr;
}

// A label that is not pressable is static text, named by its caption; a
// pressable one is left to Qt, which makes it the button it is.
QAccessibleInterface* labelInterface(QWidget* w) {
    auto* label = static_cast<TLabel*>(w);
    if (isPressable(label)) return nullptr;
    return new QAccessibleWidget(label, QAccessible::StaticText);
}

}  // namespace

void installAccessibility() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    registerAccessible(TLabel::staticMetaObject, labelInterface);
    // The arrow pair: a group of its two arrows, Qt's own buttons.
    registerAccessible(TUpDown::staticMetaObject, [](QWidget* w) -> QAccessibleInterface* {
        return new QAccessibleWidget(w, QAccessible::Grouping);
    });
    QAccessible::installFactory(controlInterface);
    installWindowAccessibility();
}

void registerAccessible(const QMetaObject& type, AccessibleFactory make) {
    for (const Registration& r : registrations())
        if (r.type == &type) return;
    registrations().push_back({&type, make});
}

void setAccessibleEventSink(AccessibleEventSink s) { sink() = std::move(s); }

bool accessibleEventsWanted() { return sink() || QAccessible::isActive(); }

void sendAccessibleEvent(QAccessibleEvent* event) {
    if (sink()) {
        sink()(event);
    } else if (QAccessible::isActive()) {
        QAccessible::updateAccessibility(event);
    }
}

}  // namespace platform
