// empty_window: the least a Qt window costs. A plain 764x546 QWidget is
// shown; the program stops after its first paint. ms = since main began.
#include "benchprocess.h"

int main(int argc, char** argv) {
    const benchprocess::Clock sinceMain;
    benchprocess::Application app(argc, argv);
    QWidget window;
    window.setFixedSize(764, 546);
    app.afterNextPaint(&window, [&] {
        std::printf("mode=startup ms=%.3f\n", sinceMain.ms());
        benchprocess::finish(0);
    });
    window.show();
    return app.exec();
}
