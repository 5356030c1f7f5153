// The reader's entry point: the application object, the one window, the
// event loop. The program takes no command line and keeps no settings.
#include <QApplication>
#include <QScreen>

#include "Unit1.h"
#include "accessible.h"
#include "controls.h"
#include "vclstyle.h"

int main(int argc, char** argv) {
    platform::prepareFonts();  // alongside the application object's set-up
    QApplication application(argc, argv);
    application.setWindowIcon(platform::pngIcon(QStringLiteral(":/icon.png")));
    platform::installAccessibility();  // before any control is asked for its interface

    TForm1 form;
    // Centred on the desktop.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect desktop = screen->availableGeometry();
        form.move(desktop.center() - QPoint(form.width() / 2, form.height() / 2));
    }
    form.show();
    return application.exec();
}
