/*
 * Runs one print job at a time from the window's event loop. print() measures the default printer
 * and cuts the whole text into pages, so that the dialog can offer a page range, then hands the
 * accepted printer to start(), which measures again and recuts if needed. From there a
 * zero-interval timer calls printSome(), which draws sheets through PainterTarget in short slices,
 * and end() takes the job apart and emits finished(). A non-null job_ is what busy() means, while
 * pages_ and setup_ carry the first measurement from print() over to start().
 */
#include "qt/window/print.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QTimer>
#include <QWidget>

#include "behaviour/frontend.h"
#include "qt/textview/fonttable.h"

namespace print = behaviour::print;

namespace {

// The characters are copied and the length is passed along, so the view needs no terminator and
// may end its life after the call.
QString toQString(std::u16string_view s) {
    return QString(reinterpret_cast<const QChar*>(s.data()), static_cast<qsizetype>(s.size()));
}

// Pages are drawn between events for about this long at a time.
constexpr int kSliceMs = 30;

// The job's sheets: QPainter on the QPrinter, in the printer's device pixels.
class PainterTarget final : public print::PrintTarget {
public:
    PainterTarget(QPrinter& printer, const QFont& font, int ascent) : printer_(printer), font_(font), ascent_(ascent) {}

    bool beginJob() override {
        // Fails when the printer cannot be opened. Font and pen are set only after this, because
        // begin() resets the painter's state to its defaults.
        if (!painter_.begin(&printer_)) return false;
        painter_.setFont(font_);
        painter_.setPen(Qt::black);
        return true;
    }
    bool beginPage() override {
        if (first_) {
            first_ = false;  // the job begins with its first sheet
            return true;
        }
        return printer_.newPage();
    }
    void drawText(const print::Box& b, std::u16string_view text, bool centred) override {
        const int align = (centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter | Qt::TextSingleLine;
        painter_.drawText(QRect(b.left, b.top, b.width, b.height), align, toQString(text));
    }
    void drawRun(int x, int y, std::u16string_view text) override {
        // Qt takes the baseline here, while `y` is the top of the row: with y = 100 and an ascent
        // of 30 the text stands on 130.
        painter_.drawText(QPoint(x, y + ascent_), toQString(text));
    }
    bool endPage() override { return true; }  // a sheet ends with the next one, or with the job
    bool endJob() override { return painter_.end(); }
    void abortJob() override {
        // Abort comes before the painter's end(), which would otherwise complete the job and send
        // the sheets. The painter is inactive here if beginJob() failed.
        printer_.abort();
        if (painter_.isActive()) painter_.end();
    }

private:
    // Not owned, and the painter is open on it, so the printer has to outlive this target.
    QPrinter& printer_;
    QFont font_;
    int ascent_;
    QPainter painter_;
    bool first_ = true;
};

}  // namespace

// The printer's font and page as measured, and the page rule's terms for them.
struct PrintControl::Setup {
    QFont font;
    platform::FontTable table;
    print::PageFrame frame;
    core::Metrics metrics;

    // Compares only what decides how rows and pages are cut. The font may differ while this holds,
    // which is why start() keeps the newer setup even when it keeps the pages.
    bool sameAs(const Setup& o) const {
        return frame == o.frame && metrics.advance == o.metrics.advance && metrics.width == o.metrics.width &&
               metrics.tabStop == o.metrics.tabStop;
    }
};

PrintControl::PrintControl(QWidget& window, behaviour::Boxes& boxes, Source source)
    : window_(window), boxes_(boxes), source_(std::move(source)) {}

// Defined here because Setup is incomplete in the header. Members go in reverse order of
// declaration, so the job and the target are gone before the pages and the printer they were
// given.
PrintControl::~PrintControl() = default;

std::unique_ptr<PrintControl::Setup> PrintControl::measure(QPrinter& printer) const {
    auto s = std::make_unique<Setup>();
    QFont f(source_.family());
    f.setPointSizeF(print::kFontPoints);
    f.setKerning(false);  // runs are as wide as the advances the rows were cut by
    // Ties the font to the printer, so that its point size turns into pixels at the printer's
    // resolution and not the screen's.
    s->font = QFont(f, &printer);
    s->table.measure(s->font, &printer);
    // A full page: the device's 0,0 is the paper's corner.
    const QRect paper = printer.paperRect(QPrinter::DevicePixel).toRect();
    // The two zeros are the page's offsets, which hold only in full-page mode; both callers
    // therefore call setFullPage(true) before measuring.
    s->frame = print::pageFrame(
        {paper.width(), paper.height(), 0, 0, printer.logicalDpiX(), printer.logicalDpiY(), s->table.rowHeight});
    s->metrics = print::bodyMetrics(s->frame, s->table.advance, s->table.averageWidth);
    return s;
}

// Returns only when the last page is cut. Keys and clicks arriving meanwhile stay queued and are
// delivered later.
std::unique_ptr<print::Pagination> PrintControl::paginate(const Setup& setup, std::string text) const {
    auto pages = std::make_unique<print::Pagination>(std::move(text), setup.metrics, setup.frame.rowsPerPage);
    // In steps, the window repainted between them; no input is taken meanwhile.
    QElapsedTimer slice;
    slice.start();
    while (!pages->step()) {
        if (slice.elapsed() >= kSliceMs) {
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            slice.restart();
        }
    }
    return pages;
}

void PrintControl::print() {
    if (busy()) return;
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setFullPage(true);
    std::unique_ptr<Setup> setup = measure(*printer);
    // Always the whole text, even with a selection, since the dialog's page range below counts
    // these pages.
    pages_ = paginate(*setup, source_.text(false));
    setup_ = std::move(setup);

    QPrintDialog dialog(printer.get(), &window_);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, source_.hasSelection());
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    dialog.setMinMax(1, pages_->pageCount());
    printer->setFromTo(1, pages_->pageCount());
    if (dialog.exec() != QDialog::Accepted) {
        // Makes pageCount() 0 again. The setup_ left behind does no harm, as start() recuts
        // whenever pages_ is null.
        pages_.reset();
        return;
    }
    const bool selectionOnly = printer->printRange() == QPrinter::Selection;
    // The range and the pages are read before the printer is moved away in the next call.
    std::vector<print::PageSpan> spans = chosenPages(*printer);
    start(std::move(printer), selectionOnly, std::move(spans));
}

void PrintControl::start(std::unique_ptr<QPrinter> printer, bool selectionOnly, std::vector<print::PageSpan> spans) {
    if (busy()) return;
    printer_ = std::move(printer);
    printer_->setFullPage(true);
    // The dialog may have chosen another printer or paper: the pages are
    // cut again when the page or its font measure otherwise.
    std::unique_ptr<Setup> setup = measure(*printer_);
    // The pages from print() hold the whole text, so a selection always needs its own cut. pages_
    // is null when start() is called without print() before it.
    if (!pages_ || selectionOnly || !setup_ || !setup->sameAs(*setup_))
        pages_ = paginate(*setup, source_.text(selectionOnly));
    setup_ = std::move(setup);
    const std::u16string header = source_.header();
    printer_->setDocName(toQString(header));

    target_ = std::make_unique<PainterTarget>(*printer_, setup_->font, setup_->table.ascent);
    // From here busy() is true. Page spans number the pages of the whole text, so they are dropped
    // for a selection.
    job_ = std::make_unique<print::PrintJob>(*pages_, setup_->frame, header,
                                             selectionOnly ? std::vector<print::PageSpan>{} : std::move(spans));

    progress_ = new QProgressDialog(&window_);
    progress_->setWindowTitle(toQString(print::kPrintTitle));
    progress_->setLabelText(toQString(job_->progress()));
    progress_->setCancelButtonText(toQString(print::kStopButton));
    progress_->setRange(0, job_->pageTotal());
    // Without these two the dialog would reset and hide itself on reaching its maximum; end() is
    // what removes it.
    progress_->setAutoClose(false);
    progress_->setAutoReset(false);
    progress_->setWindowModality(Qt::WindowModal);
    progress_->setMinimumDuration(300);
    connect(progress_, &QProgressDialog::canceled, this, [this] {
        if (!job_) return;
        job_->cancel(*target_);
        end();
    });
    pump_ = new QTimer(this);
    // An interval of 0 fires whenever the event loop has nothing else waiting, so the window keeps
    // responding between slices.
    pump_->setInterval(0);
    connect(pump_, &QTimer::timeout, this, &PrintControl::printSome);
    pump_->start();
}

// Empty for anything but a page range, which start() takes as every page. A choice of "1-3,5"
// gives {1, 3} and {5, 5}.
std::vector<print::PageSpan> PrintControl::chosenPages(const QPrinter& printer) {
    std::vector<print::PageSpan> spans;
    if (printer.printRange() == QPrinter::PageRange)
        for (const QPageRanges::Range& r : printer.pageRanges().toRangeList()) spans.push_back({r.from, r.to});
    return spans;
}

// Counts all the pages cut, not only those chosen for printing; 0 before print() and after end().
int PrintControl::pageCount() const { return pages_ ? pages_->pageCount() : 0; }

void PrintControl::printSome() {
    if (!job_) return;
    QElapsedTimer slice;
    slice.start();
    bool more = true;
    // Tests the time after drawing, so a slow sheet still gets printed in each call. With sheets
    // of 10 ms, three are drawn before the slice is used up.
    do more = job_->printNext(*target_);
    while (more && slice.elapsed() < kSliceMs);
    if (!more) {
        end();
        return;
    }
    progress_->setValue(job_->printed());
    progress_->setLabelText(toQString(job_->progress()));
}

// Reached both when the job runs out and when the reader cancels. The failure text is fetched
// first because it lives in job_, which is reset below.
void PrintControl::end() {
    const std::u16string failure = job_ ? job_->failureText() : std::u16string();
    delete pump_;
    pump_ = nullptr;
    if (progress_) {
        // Disconnected so that a late canceled() cannot come back here; deleted later because this
        // may be running inside that very signal.
        progress_->disconnect(this);
        progress_->deleteLater();
        progress_ = nullptr;
    }
    // The job goes before the target it draws on, and the target before the printer its painter is
    // open on.
    job_.reset();
    target_.reset();
    printer_.reset();
    pages_.reset();
    // The job's state is cleared by now, so busy() is already false for whoever handles finished()
    // and a new job can be started from there.
    if (!failure.empty()) boxes_.showError(failure);
    emit finished();
}
