/*
 * Prints the chosen pages of a finished pagination on a front-end's printer, one page for each
 * call of printNext(), so the caller can handle events or cancel in between. The constructor turns
 * the spans into a list of page indices; printNext() takes them in order, opens the job before the
 * first and closes it after the last. The outcome guards the whole: once it is no longer Printing,
 * printNext() and cancel() leave the printer alone, and failureText() puts it into words.
 */
#include "printjob.h"

#include <algorithm>

#include "cp1251.h"

namespace behaviour::print {

namespace {

std::u16string number(int n) {
    const std::string digits = std::to_string(n);
    return {digits.begin(), digits.end()};
}

}  // namespace

std::u16string runText(std::string_view bytes) {
    std::u16string text = core::cp1251::decode(bytes);
    for (char16_t& c : text)
        if (c < 0x20 || c == 0x7F || c == 0x98) c = u'\uFFFD';
    return text;
}

PrintJob::PrintJob(const Pagination& pages, const PageFrame& frame, std::u16string header, std::vector<PageSpan> spans)
    : pages_(pages), frame_(frame), header_(std::move(header)) {
    const int count = pages.pageCount();
    // Marking the pages first merges overlapping spans and sorts them: of 5 pages, the spans 4-9
    // and 2-4 give the indices 1, 2, 3, 4.
    std::vector<bool> wanted(static_cast<std::size_t>(count), spans.empty());
    for (const PageSpan& s : spans)
        for (int p = std::max(s.first, 1); p <= std::min(s.last, count); ++p)
            wanted[static_cast<std::size_t>(p - 1)] = true;
    for (int p = 0; p < count; ++p)
        if (wanted[static_cast<std::size_t>(p)]) chosen_.push_back(p);
    if (chosen_.empty()) outcome_ = Outcome::Done;  // a range past the last page prints nothing
}

void PrintJob::drawPage(const Pagination& pages, const PageFrame& frame, std::u16string_view header, int page,
                        PrintTarget& printer) {
    printer.drawText(frame.header, header, false);
    const std::string& text = pages.text();
    int y = frame.body.top;
    for (const Row& row : pages.rows(page)) {
        for (const Run& run : rowRuns(text, row, pages.metrics())) {
            // run.x is fixed-point and counts from the row's left edge, so it is scaled down to
            // whole pixels before body.left is added.
            const int x = frame.body.left + run.x / core::kFixedOne;
            printer.drawRun(x, y,
                            runText(std::string_view(text).substr(static_cast<std::size_t>(run.begin),
                                                                  static_cast<std::size_t>(run.end - run.begin))));
        }
        y += frame.rowHeight;
    }
    printer.drawText(frame.footer, footerText(page + 1, pages.pageCount()), true);
}

bool PrintJob::printNext(PrintTarget& printer) {
    if (outcome_ != Outcome::Printing) return false;
    if (!begun_) {
        if (!printer.beginJob()) {
            outcome_ = Outcome::Refused;
            return false;
        }
        begun_ = true;
    }
    if (!printer.beginPage()) {
        // When the first sheet cannot start, nothing has been printed yet, so the job counts as
        // refused; after that it counts as failed.
        fail(printer, printed_ == 0 ? Outcome::Refused : Outcome::Failed);
        return false;
    }
    drawPage(pages_, frame_, header_, chosen_[static_cast<std::size_t>(printed_)], printer);
    if (!printer.endPage()) {
        fail(printer, Outcome::Failed);
        return false;
    }
    ++printed_;
    if (printed_ < pageTotal()) return true;
    outcome_ = printer.endJob() ? Outcome::Done : Outcome::Failed;
    return false;
}

void PrintJob::fail(PrintTarget& printer, Outcome why) {
    printer.abortJob();
    outcome_ = why;
}

void PrintJob::cancel(PrintTarget& printer) {
    if (outcome_ != Outcome::Printing) return;
    // Before the first printNext() there is no job to abort.
    if (begun_) printer.abortJob();
    outcome_ = Outcome::Cancelled;
}

std::u16string PrintJob::progress() const {
    // The page in hand is one past those printed, capped so that a finished job of 3 still says 3,
    // not 4.
    return progressText(std::min(printed_ + 1, std::max(pageTotal(), 1)), pageTotal());
}

std::u16string PrintJob::failureText() const {
    switch (outcome_) {
    case Outcome::Printing:
    case Outcome::Done: return {};
    case Outcome::Refused: return std::u16string(kRefusedText);
    case Outcome::Cancelled:
        return u"Печать отменена. Напечатано страниц: " + number(printed_) + u" из " + number(pageTotal()) + u".";
    case Outcome::Failed:
        return u"Принтер прервал задание. Напечатано страниц: " + number(printed_) + u" из " + number(pageTotal()) +
               u".";
    }
    return {};
}

}  // namespace behaviour::print
