#include "qt/controls/window_accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QEvent>
#include <QLocale>
#include <QWidget>

#include "core/language.h"

namespace platform {

namespace {

// ---- "visible" on AT-SPI ----------------------------------------------------
//
// Qt's Linux bridge talks to the accessibility bus over a connection of its
// own, named "a11y", and gives every accessible object the path below plus
// its unique id. A state change sent there is one from the program's own
// objects, as the bridge's are; when the bridge is not running (another
// platform, or no reader ever asked) the connection does not exist and
// nothing is sent.
const QString kBridgeConnection = QStringLiteral("a11y");
const QString kObjectPathPrefix = QStringLiteral("/org/a11y/atspi/accessible/");
const QString kRootPath = QStringLiteral("/org/a11y/atspi/accessible/root");

void sendVisible(QWidget* widget, bool visible) {
    QDBusConnection bus(kBridgeConnection);
    if (!bus.isConnected()) return;
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
    if (!iface) return;
    const QString path = kObjectPathPrefix + QString::number(QAccessible::uniqueId(iface));

    // StateChanged(kind, value, 0, any data, the application's root): the
    // arguments every object event carries.
    QDBusMessage signal =
        QDBusMessage::createSignal(path, QStringLiteral("org.a11y.atspi.Event.Object"), QStringLiteral("StateChanged"));
    QDBusArgument root;
    root.beginStructure();
    root << bus.baseService() << QDBusObjectPath(kRootPath);
    root.endStructure();
    signal << QStringLiteral("visible") << int(visible ? 1 : 0) << 0 << QVariant::fromValue(QDBusVariant(0))
           << QVariant::fromValue(root);
    bus.send(signal);
}

// Qt tells the bridge about every widget it shows or hides, children of a
// shown or hidden parent included, each with a show or hide event of its
// own: the "visible" change goes along with each.
class VisibilityReporter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        const QEvent::Type type = event->type();
        if ((type == QEvent::Show || type == QEvent::Hide) && !event->spontaneous() && object->isWidgetType() &&
            QAccessible::isActive()) {
            auto* widget = static_cast<QWidget*>(object);
            if (!widget->isWindow()) sendVisible(widget, type == QEvent::Show);
        }
        return false;
    }
};

}  // namespace

QAccessibleInterface* windowInterface(const QString& className, QObject* object) {
    // Asked with the class names of a widget from the most derived down; a
    // dialog or a message box has met Qt's own interface before "QWidget".
    if (!object || !object->isWidgetType() || className != QLatin1String("QWidget")) return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    if (!widget->isWindow()) return nullptr;
    return new QAccessibleWidget(widget, QAccessible::Window);  // named by the window's caption
}

QString languageAttribute() { return QStringLiteral("language:%1;").arg(QLatin1String(core::kTextLanguage)); }

void installWindowAccessibility() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    QLocale::setDefault(QLocale(QString::fromLatin1(core::kTextLanguage)));
    QAccessible::installFactory(windowInterface);
    if (QCoreApplication* app = QCoreApplication::instance()) app->installEventFilter(new VisibilityReporter(app));
}

}  // namespace platform
