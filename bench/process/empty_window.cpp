// empty_window [text]: the least a Qt window costs. A plain 764x546 QWidget
// is shown; the program stops after its first paint. ms = since main began.
// With "text", the window holds one label with one Cyrillic word in the
// application's default font: the least any window that shows text costs,
// since the first text drawn sets up the font system (fontconfig reads its
// configuration and caches, and a font file is opened and rasterised).
#include <QLabel>
#include <cstring>

#include "benchprocess.h"

int main(int argc, char** argv) {
    const benchprocess::Clock sinceMain;
    const bool withText = argc > 1 && std::strcmp(argv[1], "text") == 0;
    benchprocess::Application app(argc, argv);
    QWidget window;
    window.setFixedSize(764, 546);
    QWidget* last = &window;  // the last widget painted: then the window is drawn
    if (withText) {
        auto* label = new QLabel(QStringLiteral("Справочник"), &window);
        label->move(20, 20);
        last = label;
    }
    app.afterNextPaint(last, [&] {
        std::printf("mode=startup ms=%.3f\n", sinceMain.ms());
        benchprocess::finish(0);
    });
    window.show();
    return app.exec();
}
