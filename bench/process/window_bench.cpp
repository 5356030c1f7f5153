// vexlo_bench_window: the reader's real window (TForm1) timed as a whole
// process. Run it in a folder holding Data/d3d8thk.dll, the file of the entry
// "Циклы", with QT_QPA_PLATFORM=offscreen. The mode is the first argument:
//   startup  create and show the window; stop once the about page, written by
//            Timer1's first tick, has been painted. ms = since main began.
//   load     as startup, then click "Циклы" (Label15) and stop after the
//            text view's next paint. ms = click -> that paint. Also checks
//            that the scroll bar counts every display row.
//   scroll   as load, then repaints the view scrolled to the top, the middle
//            and the end, several times each; prints the median of each.
// Start-up is the program's own (the icon, the accessibility factory and the
// window placed as main() does), so that the figure is the reader's.
// Prints one line of key=value pairs; exit status 0 when all went as meant.
#include <QMouseEvent>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>
#include <cstring>
#include <vector>

#include "benchprocess.h"
#include "qt/controls/accessible.h"
#include "qt/controls/controls.h"
#include "qt/controls/fixedsize.h"
#include "qt/controls/fontsandcolours.h"
#include "qt/controls/placement.h"
#include "qt/controls/translations.h"
#include "qt/window/Unit1.h"

namespace {

using benchprocess::Clock;
using benchprocess::repaintCostAt;

constexpr int kGiveUpMs = 120000;   // a run that has not ended by then failed

enum class Mode { Startup, Load, Scroll };

// A failed load shows a modal error box; report its text instead of waiting.
void watchForErrorBoxes(QObject* owner) {
    auto* watch = new QTimer(owner);
    QObject::connect(watch, &QTimer::timeout, [] {
        if (QWidget* box = QApplication::activeModalWidget()) {
            std::printf("error=modal_box title=\"%s\"\n", qPrintable(box->windowTitle()));
            benchprocess::finish(3);
        }
    });
    watch->start(20);
}

// A left click in the middle of `widget`, delivered as the window system's
// press and release would be.
void click(QWidget* widget) {
    const QPointF local = QRectF(widget->rect()).center();
    const QPointF global = widget->mapToGlobal(local);
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, local, global, Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &event);
    }
}

}  // namespace

int main(int argc, char** argv) {
    const Clock sinceMain;
    platform::prepareFonts();
    benchprocess::Application app(argc, argv);

    Mode mode;
    if (argc == 2 && std::strcmp(argv[1], "startup") == 0) {
        mode = Mode::Startup;
    } else if (argc == 2 && std::strcmp(argv[1], "load") == 0) {
        mode = Mode::Load;
    } else if (argc == 2 && std::strcmp(argv[1], "scroll") == 0) {
        mode = Mode::Scroll;
    } else {
        std::fprintf(stderr, "usage: %s startup|load|scroll\n", argv[0]);
        return 64;
    }
    QTimer::singleShot(kGiveUpMs, [] {
        std::printf("error=timeout\n");
        benchprocess::finish(4);
    });

    QGuiApplication::setDesktopFileName(QStringLiteral("org.vexlo.Manual"));
    app.setWindowIcon(platform::pngIcon(QStringLiteral(":/icon.png")));
    platform::installAccessibility();
    platform::keepFixedSizeWindows();
    platform::installQtTranslations();
    TForm1 form;
    platform::centreOnWorkArea(&form);
    platform::TMemo* memo = form.Memo1;
    QWidget* view = memo->viewport();
    Clock sinceClick;

    // After the click: the view's first paint shows the chapter.
    auto afterLoadPaint = [&] {
        const double clickMs = sinceClick.ms();
        const core::TextModel& model = memo->model();
        const int rows = model.rowCount();
        const int visible = memo->visibleRowCount();
        const int barMax = memo->verticalScrollBar()->maximum();
        const bool exact = barMax == std::max(0, rows - visible);
        std::printf("mode=%s ms=%.3f since_main_ms=%.3f bytes=%d rows=%d visible=%d scroll_max=%d scroll_exact=%s",
                    mode == Mode::Load ? "load" : "scroll", clickMs, sinceMain.ms(), model.length(), rows, visible,
                    barMax, exact ? "yes" : "no");
        const int status = exact && model.length() > 0 ? 0 : 2;
        if (mode != Mode::Scroll) {
            std::printf("\n");
            benchprocess::finish(status);
        }
        // Out of the paint that is still under way.
        QTimer::singleShot(0, [memo, barMax, status] {
            const double top = repaintCostAt(memo, 0);
            const double middle = repaintCostAt(memo, barMax / 2);
            const double end = repaintCostAt(memo, barMax);
            std::printf(" top_ms=%.3f middle_ms=%.3f end_ms=%.3f\n", top, middle, end);
            benchprocess::finish(status);
        });
    };

    // The about page painted: start-up is over; a load clicks the entry.
    auto afterAboutPaint = [&] {
        const double startupMs = sinceMain.ms();
        if (mode == Mode::Startup) {
            std::printf("mode=startup ms=%.3f about_bytes=%d\n", startupMs, memo->model().length());
            benchprocess::finish(memo->model().length() > 0 ? 0 : 2);
        }
        // From the event loop, as a user's click would come.
        QTimer::singleShot(0, [&] {
            watchForErrorBoxes(&form);
            app.afterNextPaint(view, afterLoadPaint);
            sinceClick = Clock();
            click(form.Label15);
        });
    };

    // Connected after the window's own handler: when this runs, the tick has
    // written the page; its paint comes next.
    QObject::connect(form.Timer1, &QTimer::timeout, [&] {
        if (!form.Timer1->armed()) app.afterNextPaint(view, afterAboutPaint);
    });
    form.show();
    return app.exec();
}
