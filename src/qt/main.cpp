// The reader's entry point: the application object, the one window, the
// event loop. The program takes no command line and keeps no settings.
#include <QApplication>

#include "qt/controls/accessible.h"
#include "qt/controls/controls.h"
#include "qt/controls/fixedsize.h"
#include "qt/controls/fontsandcolours.h"
#include "qt/controls/placement.h"
#include "qt/controls/translations.h"
#include "qt/window/Unit1.h"

int main(int argc, char** argv) {
    // X11 first, through XWayland on a Wayland desktop: there the program
    // places its windows itself and can give the keyboard focus back to the
    // text after a search. Wayland only where there is no X server. A
    // platform the user has chosen (QT_QPA_PLATFORM) is left as it is.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "xcb;wayland");

    // The toolkit gets the program's name only: its own options (-reverse,
    // -style, -platform ...) are not taken from the command line.
    static char fallbackName[] = "vexlo-manual";
    int qtArgc = 1;
    char* qtArgv[] = {argc > 0 && argv[0] ? argv[0] : fallbackName, nullptr};
    platform::prepareFonts();  // alongside the application object's set-up
    QApplication application(qtArgc, qtArgv);
    QGuiApplication::setDesktopFileName(QStringLiteral("org.vexlo.Manual"));
    application.setWindowIcon(platform::pngIcon(QStringLiteral(":/icon.png")));
    platform::installAccessibility();  // before any control is asked for its interface
    platform::keepFixedSizeWindows();  // on Wayland, where the title bar offers maximise
    platform::installQtTranslations();  // Qt's own dialogs (the print dialog) in Russian

    TForm1 form;
    platform::centreOnWorkArea(&form);  // the whole window, frame included, centred on the desktop
    form.show();
    return application.exec();
}
