// A print job over a fake printer: which pages it draws and where, what it
// says while printing, and how a printer's failure or a Cancel ends it; and
// what of the view is printed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chaptertext.h"
#include "printjob.h"
#include "printsource.h"
#include "textmodel.h"
#include "utf8.h"

namespace print = behaviour::print;
using print::Outcome;

namespace {

// Writes down every call; fails the one named in `failAt` (e.g. "beginPage
// 2": the second sheet), when given.
struct FakePrinter : print::PrintTarget {
    std::vector<std::string> log;
    std::string failAt;
    int sheets = 0;

    bool answer(const std::string& call) {
        log.push_back(call);
        return call != failAt;
    }
    bool beginJob() override { return answer("beginJob"); }
    // Sheets are counted from 1 and before the answer is given, so a refused sheet has a number
    // too. The number is the job's own, not the page number in the text.
    bool beginPage() override { return answer("beginPage " + std::to_string(++sheets)); }
    void drawText(const print::Box& b, std::u16string_view text, bool centred) override {
        log.push_back((centred ? "centred " : "left ") + std::to_string(b.left) + "," + std::to_string(b.top) + " " +
                      core::utf8::fromUtf16(text));
    }
    void drawRun(int x, int y, std::u16string_view text) override {
        log.push_back("run " + std::to_string(x) + "," + std::to_string(y) + " " + core::utf8::fromUtf16(text));
    }
    bool endPage() override { return answer("endPage " + std::to_string(sheets)); }
    bool endJob() override { return answer("endJob"); }
    void abortJob() override { log.push_back("abortJob"); }

    std::vector<std::string> calls(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const std::string& c : log)
            if (c.rfind(prefix, 0) == 0) out.push_back(c);
        return out;
    }
};

// Three pages of two rows, each row one line: "a1 a2 | b1 b2 | c1".
struct ThreePages {
    print::PageFrame frame = print::pageFrame({1000, 1400, 0, 0, 254, 254, 100});
    // Two rows to a page is set here, not taken from the frame, so the text gives three pages
    // whatever room the body has. At 10 px a byte, each line stays far below the row width and
    // does not wrap.
    print::Pagination pages{"a1\r\na2\r\nb1\r\nb2\r\nc1", core::Metrics::uniform(10 * core::kFixedOne, 500 * 64), 2};
    ThreePages() { pages.finish(); }
};

// printNext does one page a call. The call that prints the last page also ends the job and returns
// false, so the loop needs no page count.
void runToEnd(print::PrintJob& job, print::PrintTarget& printer) {
    while (job.printNext(printer)) {}
}

TEST(PrintJob, PrintsTheChosenPagesInOrderWithHeaderAndFooter) {
    const struct {
        const char* name;
        // First and last page of a span, counted from 1 and both included; an empty list means
        // every page. Pages come out sorted and once each: {3, 3}, {1, 2}, {2, 2} print 1, 2, 3.
        std::vector<print::PageSpan> spans;
        std::vector<std::string> footers;
    } cases[] = {
        {"every page", {}, {"стр. 1 из 3", "стр. 2 из 3", "стр. 3 из 3"}},
        {"pages 2 to 3", {{2, 3}}, {"стр. 2 из 3", "стр. 3 из 3"}},
        {"spans out of order and overlapping", {{3, 3}, {1, 2}, {2, 2}}, {"стр. 1 из 3", "стр. 2 из 3", "стр. 3 из 3"}},
        {"a span past the last page is cut", {{3, 9}}, {"стр. 3 из 3"}},
        {"a span wholly past the end prints nothing", {{4, 9}}, {}},
        {"a span backwards prints nothing", {{3, 1}}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ThreePages t;
        FakePrinter printer;
        print::PrintJob job(t.pages, t.frame, u"Циклы", c.spans);
        EXPECT_EQ(job.pageTotal(), static_cast<int>(c.footers.size()));
        runToEnd(job, printer);
        EXPECT_EQ(job.outcome(), Outcome::Done);
        EXPECT_EQ(job.failureText(), u"");
        std::vector<std::string> footers;
        // The text follows the position: in "centred 200,1100 стр. 1 из 3" the search from 8
        // starts behind the first space and stops at the one after the numbers. Only footers are
        // drawn centred.
        for (const std::string& f : printer.calls("centred ")) footers.push_back(f.substr(f.find(' ', 8) + 1));
        EXPECT_EQ(footers, c.footers);
        EXPECT_EQ(printer.calls("left ").size(), c.footers.size()) << "a header on every page";
        EXPECT_EQ(printer.calls("endJob").size(), c.footers.empty() ? 0u : 1u);
        EXPECT_TRUE(printer.calls("abortJob").empty());
    }
}

TEST(PrintJob, APageIsDrawnWhereItsFrameSays) {
    ThreePages t;
    FakePrinter printer;
    // Page 2 of the text is sheet 1 of the job, hence beginPage 1 next to a footer that says 2.
    // The footer counts the pages of the whole text.
    print::PrintJob job(t.pages, t.frame, u"Циклы", {{2, 2}});
    runToEnd(job, printer);
    // 20 mm at 254 dpi is 200 px; rows 100 px high, the text two rows below the header.
    EXPECT_EQ(printer.log,
              (std::vector<std::string>{"beginJob", "beginPage 1", "left 200,200 Циклы", "run 200,400 b1",
                                        "run 200,500 b2", "centred 200,1100 стр. 2 из 3", "endPage 1", "endJob"}));
}

TEST(PrintJob, RunsShowTheBytesAsTheViewDoes) {
    EXPECT_EQ(print::runText("\xC5\xF1\xEB\xE8 x"), u"Если x");
    // Bytes are read as Windows-1251. Byte 98 has no character there and becomes U+FFFD, as the
    // control bytes 01 and 7F do, so a run keeps one character for each byte.
    EXPECT_EQ(print::runText(std::string("a\x01\x98\x7F", 4)), u"a\uFFFD\uFFFD\uFFFD");
}

TEST(PrintJob, AFailingPrinterOrACancelEndsTheJobWithOneText) {
    const struct {
        const char* name;
        std::string failAt;
        int cancelAfter;  // pages printed before Cancel; -1: none
        Outcome outcome;
        int printed;
        std::u16string text;
        // abortJob belongs to a job the printer has begun and not yet been asked to end. It is
        // therefore missing when beginJob is refused, when endJob fails, and when Cancel comes
        // before the first printNext, which is what calls beginJob.
        bool aborted;
    } cases[] = {
        {"the printer refuses the job", "beginJob", -1, Outcome::Refused, 0,
         u"Принтер не принял задание. Ничего не напечатано.", false},
        {"the first sheet is refused", "beginPage 1", -1, Outcome::Refused, 0,
         u"Принтер не принял задание. Ничего не напечатано.", true},
        {"the second sheet fails", "endPage 2", -1, Outcome::Failed, 1,
         u"Принтер прервал задание. Напечатано страниц: 1 из 3.", true},
        {"the job fails at its end", "endJob", -1, Outcome::Failed, 3,
         u"Принтер прервал задание. Напечатано страниц: 3 из 3.", false},
        {"cancelled before the first page", "", 0, Outcome::Cancelled, 0,
         u"Печать отменена. Напечатано страниц: 0 из 3.", false},
        {"cancelled after a page", "", 1, Outcome::Cancelled, 1, u"Печать отменена. Напечатано страниц: 1 из 3.", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ThreePages t;
        FakePrinter printer;
        printer.failAt = c.failAt;
        print::PrintJob job(t.pages, t.frame, u"Циклы");
        for (int i = 0; i < c.cancelAfter; ++i) ASSERT_TRUE(job.printNext(printer));
        if (c.cancelAfter >= 0) job.cancel(printer);
        // Taken after cancel, so an abortJob made by cancel itself is allowed and only later calls
        // count.
        const std::size_t calls = printer.log.size();
        runToEnd(job, printer);
        if (c.cancelAfter >= 0) {
            EXPECT_EQ(printer.log.size(), calls) << "nothing after Cancel";
        }
        EXPECT_EQ(job.outcome(), c.outcome);
        EXPECT_EQ(job.printed(), c.printed);
        EXPECT_EQ(job.failureText(), c.text);
        EXPECT_EQ(printer.calls("abortJob").size(), c.aborted ? 1u : 0u);
        EXPECT_FALSE(job.printNext(printer)) << "an ended job stays ended";
    }
}

TEST(PrintJob, ProgressCountsThePagesOfTheJob) {
    ThreePages t;
    FakePrinter printer;
    print::PrintJob job(t.pages, t.frame, u"Циклы", {{2, 3}});
    // Progress names the page about to be printed, so the first text is read before any page. It
    // counts within the job: pages 2 and 3 of the text are 1 and 2 of 2.
    std::vector<std::u16string> seen{job.progress()};
    while (job.printNext(printer)) seen.push_back(job.progress());
    EXPECT_EQ(seen, (std::vector<std::u16string>{u"Печать: страница 1 из 2", u"Печать: страница 2 из 2"}));
}

}  // namespace

namespace {

TEST(PrintSource, WhatTheViewShowsPrintsUnderItsEntrysCaption) {
    core::TextModel view;
    const std::string shown = testsupport::viewBytes(u"Циклы и условия\nвторая строка");
    const std::string selected = testsupport::viewBytes(u"и условия\nв");
    view.setText(shown);
    // Six bytes lead to the start of the second word. The 12 selected are 9 for two words and the
    // space between, 2 for the CR LF that viewBytes makes of the line break, and 1 letter of the
    // next line.
    view.setSelStart(6);
    view.setSelLength(12);
    const int loops = 14;  // ChapterTable: "Циклы"
    const struct {
        const char* name;
        bool aboutPage;
        int entry;
        bool selectionOnly;
        std::string text;
        std::u16string header;
    } cases[] = {
        {"the chapter", false, loops, false, shown, u"Циклы"},
        {"its selection", false, loops, true, selected, u"Циклы"},
        {"the first entry, its leading space left out", false, 0, false, shown, u"Основы скриптинга в SA"},
        {"no entry yet", false, -1, false, shown, u""},
        {"the about page", true, -1, false, print::aboutPrintText(), u"О справочнике"},
        {"a selection on the about page", true, -1, true, selected, u"О справочнике"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A selection is taken from the view even on the about page; only printing that page whole
        // uses aboutPrintText in place of the view's text.
        EXPECT_EQ(print::printText(view, c.aboutPage, c.selectionOnly), c.text);
        EXPECT_EQ(print::printHeader(c.aboutPage, c.entry), c.header);
    }
}

}  // namespace
