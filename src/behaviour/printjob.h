// A print job: the pages chosen in the print dialog, drawn one at a time on
// a front-end's printer, with its progress, a Cancel that stops at once and
// the box that tells why a job failed. Each front-end only gives the
// printer (PrintTarget) and runs printNext() between its events.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "printpages.h"

namespace behaviour::print {

// The title of the print dialog and of the boxes about printing.
inline constexpr std::u16string_view kPrintTitle = u"Печать";
// The button that stops a job while it prints.
inline constexpr std::u16string_view kStopButton = u"Отмена";
// The box when the system has no printer at all.
inline constexpr std::u16string_view kNoPrinterText = u"Не найден ни один принтер. Печатать не на чем.";
// The box when the system's print dialog could not be opened.
inline constexpr std::u16string_view kNoDialogText = u"Окно печати не открылось. Ничего не напечатано.";
// The box when the printer did not take the job.
inline constexpr std::u16string_view kRefusedText = u"Принтер не принял задание. Ничего не напечатано.";

// A printer as a front-end drives it. Coordinates are the printer's device
// pixels, as in PageFrame.
class PrintTarget {
public:
    virtual ~PrintTarget() = default;
    // Starts the job; false when the printer refuses it.
    virtual bool beginJob() = 0;
    // Starts a sheet (before each page); false when the printer fails.
    virtual bool beginPage() = 0;
    // `text` in the print font, at the left of `box` or centred in it.
    virtual void drawText(const Box& box, std::u16string_view text, bool centred) = 0;
    // A run of a row: `text` drawn from `x`, the row's top at `y`.
    virtual void drawRun(int x, int y, std::u16string_view text) = 0;
    // Ends the sheet; false when the printer fails.
    virtual bool endPage() = 0;
    // Ends the job; false when the printer fails.
    virtual bool endJob() = 0;
    // Drops the job begun: what was sent is withdrawn where the system allows.
    virtual void abortJob() = 0;
};

// Pages `first` to `last` (1-based, both included).
struct PageSpan {
    int first = 1, last = 1;
};

enum class Outcome { Printing, Done, Cancelled, Refused, Failed };

// What a run of a row shows: its Windows-1251 bytes as Unicode, a control
// byte (and 0x98, which has no character) as U+FFFD, as the view shows them.
std::u16string runText(std::string_view bytes);

class PrintJob {
public:
    // The pages of `pages` (done) within `spans`, each once and in order;
    // every page when `spans` is empty. The frame is the one the pages were
    // cut for; `header` heads every page.
    PrintJob(const Pagination& pages, const PageFrame& frame, std::u16string header, std::vector<PageSpan> spans = {});

    // How many pages the job prints, and how many it has printed.
    int pageTotal() const { return static_cast<int>(chosen_.size()); }
    int printed() const { return printed_; }

    // Prints the next page, starting the job before the first and ending it
    // after the last; returns whether the job goes on. A printer that fails
    // ends it: the job is dropped and outcome() says why.
    bool printNext(PrintTarget& printer);
    // Stops at once: nothing more is drawn and the job is dropped.
    void cancel(PrintTarget& printer);

    Outcome outcome() const { return outcome_; }
    // "Печать: страница N из M" for the page printed next (or last).
    std::u16string progress() const;
    // The box to show when the job did not end well; empty when it did.
    std::u16string failureText() const;

    // Draws page `page` (0-based) of the pages: header, rows, footer.
    static void drawPage(const Pagination& pages, const PageFrame& frame, std::u16string_view header, int page,
                         PrintTarget& printer);

private:
    void fail(PrintTarget& printer, Outcome why);

    const Pagination& pages_;
    PageFrame frame_;
    std::u16string header_;
    std::vector<int> chosen_;  // 0-based pages, ascending
    int printed_ = 0;
    bool begun_ = false;
    Outcome outcome_ = Outcome::Printing;
};

}  // namespace behaviour::print
