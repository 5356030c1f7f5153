/*
 * Loads Qt's qtbase catalogue for Russian and installs it application-wide, remembering success in
 * a static pointer, so later calls return at once while a failed load leaves nothing behind and is
 * tried again.
 */
#include "qt/controls/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace platform {

bool installQtTranslations() {
    static QTranslator* installed = nullptr;
    if (installed) return true;
    auto* qt = new QTranslator(QCoreApplication::instance());
    if (!qt->load(QLocale(QLocale::Russian, QLocale::Russia), QStringLiteral("qtbase"), QStringLiteral("_"),
                  QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete qt;
        return false;
    }
    QCoreApplication::installTranslator(qt);
    installed = qt;
    return true;
}

}  // namespace platform
