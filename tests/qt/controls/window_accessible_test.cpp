// What screen readers are told about the program's windows as a whole: the
// main window's role and name, and the program's language. (The visibility
// changes travel over the accessibility bus only; the end-to-end
// accessibility test reads them as a screen reader keeps them.)
#include <gtest/gtest.h>
#include <QAccessible>
#include <QDialog>
#include <QLocale>
#include <QWidget>

#include "qt/controls/window_accessible.h"

namespace {

TEST(WindowAccessible, RolesOfWindowsAndTheirParts) {
    platform::installWindowAccessibility();
    QWidget window;  // created after the set-up: Qt keeps the first interface it makes
    window.setWindowTitle(QStringLiteral("Заголовок окна"));
    QWidget part(&window);
    QDialog dialog(&window);
    dialog.setWindowTitle(QStringLiteral("Диалог"));

    struct Case {
        const char* name;
        QWidget* widget;
        QAccessible::Role role;
    };
    const Case cases[] = {
        {"a top-level plain widget is a window", &window, QAccessible::Window},
        {"a plain widget inside it stays what it was", &part, QAccessible::Client},
        {"a dialog keeps its own role", &dialog, QAccessible::Dialog},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(c.widget);
        ASSERT_NE(iface, nullptr);
        EXPECT_EQ(iface->role(), c.role);
    }
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&window)->text(QAccessible::Name),
              QStringLiteral("Заголовок окна"));
    EXPECT_EQ(platform::windowInterface(QStringLiteral("QWidget"), nullptr), nullptr);
}

TEST(WindowAccessible, TheProgramsLanguageIsTheLocale) {
    platform::installWindowAccessibility();
    EXPECT_EQ(QLocale().language(), QLocale::Russian);
    EXPECT_EQ(QLocale().name(), QStringLiteral("ru_RU"));  // what the bridge reports as the application's locale
}

}  // namespace
