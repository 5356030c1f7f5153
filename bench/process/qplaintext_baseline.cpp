// qplaintext_baseline: what Qt's own plain-text view does with a chapter, for
// comparison with the reader's window. A 764x546 window holds a 553x529
// word-wrapping QPlainTextEdit where the reader has its text view. Once the
// window has been painted, Data/d3d8thk.dll is read, decoded from
// Windows-1251 and set as the edit's text; the program stops after the edit's
// next paint. ms = read -> that paint, as the reader's click -> paint.
// With the argument "scroll" it then also times repainting the edit scrolled
// to the top, the middle and the end; with "startup" it stops after the first
// paint of the empty edit (ms = since main began), the start-up of a window
// that shows text.
#include <QFile>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStringDecoder>
#include <QTimer>

#include <algorithm>
#include <cstring>
#include <vector>

#include "benchprocess.h"

namespace {

using benchprocess::Clock;
using benchprocess::repaintCostAt;



}  // namespace

int main(int argc, char** argv) {
    const Clock sinceMain;
    benchprocess::Application app(argc, argv);
    const bool scroll = argc == 2 && std::strcmp(argv[1], "scroll") == 0;
    const bool startup = argc == 2 && std::strcmp(argv[1], "startup") == 0;

    QWidget window;
    window.setFixedSize(764, 546);
    QPlainTextEdit edit(&window);
    edit.setGeometry(200, 8, 553, 529);
    edit.setReadOnly(true);
    edit.setLineWrapMode(QPlainTextEdit::WidgetWidth);
    edit.setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    Clock sinceRead;

    auto afterLoadPaint = [&] {
        const double loadMs = sinceRead.ms();
        std::printf("mode=%s ms=%.3f since_main_ms=%.3f chars=%lld blocks=%d", scroll ? "scroll" : "load", loadMs,
                    sinceMain.ms(), static_cast<long long>(edit.document()->characterCount()),
                    edit.document()->blockCount());
        if (!scroll) {
            std::printf("\n");
            benchprocess::finish(0);
        }
        // Out of the paint that is still under way.
        QTimer::singleShot(0, [&edit] {
            const int barMax = edit.verticalScrollBar()->maximum();
            const double top = repaintCostAt(&edit, 0);
            const double middle = repaintCostAt(&edit, barMax / 2);
            const double end = repaintCostAt(&edit, barMax);
            std::printf(" top_ms=%.3f middle_ms=%.3f end_ms=%.3f\n", top, middle, end);
            benchprocess::finish(0);
        });
    };

    auto load = [&] {
        sinceRead = Clock();
        QFile file(QStringLiteral("Data/d3d8thk.dll"));
        if (!file.open(QIODevice::ReadOnly)) {
            std::printf("error=cannot_open\n");
            benchprocess::finish(3);
        }
        QString text;
        {
            const QByteArray bytes = file.readAll();
            file.close();
            QStringDecoder decode("windows-1251");
            if (!decode.isValid()) {
                std::printf("error=no_windows_1251_decoder\n");
                benchprocess::finish(3);
            }
            text = decode(bytes);
        }
        app.afterNextPaint(edit.viewport(), afterLoadPaint);
        edit.setPlainText(text);
    };

    app.afterNextPaint(edit.viewport(), [&] {
        if (startup) {
            std::printf("mode=startup ms=%.3f\n", sinceMain.ms());
            benchprocess::finish(0);
        }
        QTimer::singleShot(0, load);
    });
    window.show();
    return app.exec();
}
