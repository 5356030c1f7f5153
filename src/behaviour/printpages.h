// Printing: how a text is cut into pages, where the header, the rows and the
// footer stand on a sheet, and what the header and footer say. Both
// front-ends measure the printer's font, ask this rule and draw what it
// gives; neither decides where a page ends.
//
// Pages hold whole display rows, wrapped as the view wraps them
// (core/layout.h) at the width between the margins with the printer font's
// advances. A heading (a line underlined with a line of at least three "="
// or "-") is never the last thing on a page: the page ends before it, and the
// heading starts the next page with the text that follows it.
//
// A text of any size is paginated in steps (Pagination::step), each a
// bounded amount of work, so that a front-end can run them between events
// and show progress; the page count is known once the last step is done.
// It keeps every row start (4 bytes a row: about 5 MB for 100 MiB of text).
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "layout.h"

namespace behaviour::print {

using core::Fixed;
using core::Offset;

// The print size of the text, in points, and the margins round the page's
// frame (header, rows, footer), in millimetres from the paper's edges.
inline constexpr double kFontPoints = 11.0;
inline constexpr double kMarginMillimetres = 20.0;
// Tab stops every this many average character widths, as in the view.
inline constexpr int kTabStopChars = 8;

// A rectangle in the printer's device pixels.
struct Box {
    int left = 0, top = 0, width = 0, height = 0;
    bool operator==(const Box&) const = default;
};

// What a front-end measures of the printer and its font.
struct Sheet {
    int paperWidth = 0, paperHeight = 0;  // the whole paper, device pixels
    int originX = 0, originY = 0;         // where on the paper the device's 0,0 is (the printable area's corner)
    int dpiX = 0, dpiY = 0;               // device pixels per inch
    int rowHeight = 1;                    // the print font's line spacing, device pixels
    bool operator==(const Sheet&) const = default;
};

// Where a page's parts go, in device coordinates: the header row at the top
// of the frame, a blank row, the text rows, a blank row and the footer row
// at the bottom. The header is drawn at its box's left, the footer centred.
struct PageFrame {
    Box header, body, footer;
    int rowHeight = 1;
    int rowsPerPage = 1;  // at least 1, however small the paper
    bool operator==(const PageFrame&) const = default;
};

PageFrame pageFrame(const Sheet& sheet);

// The layout's metrics for the body's width: the font's advances (1/64
// pixel, CR, LF and tab 0) and its average character width in whole pixels.
core::Metrics bodyMetrics(const PageFrame& frame, const std::array<Fixed, 256>& advance, int averageWidth);

// A display row of a page: bytes [begin, end) of the text, the line break
// that ends it included.
struct Row {
    Offset begin = 0, end = 0;
    bool operator==(const Row&) const = default;
};

// A run of visible bytes of a row, drawn from `x` (1/64 pixel from the
// body's left): rows are cut into runs at tabs, which move the pen to the
// next stop; CR and LF draw nothing.
struct Run {
    Offset begin = 0, end = 0;
    Fixed x = 0;
    bool operator==(const Run&) const = default;
};

std::vector<Run> rowRuns(std::string_view text, Row row, const core::Metrics& m);

// Whether bytes [begin, end) (a line without its line break) underline a
// heading: three or more "=", or three or more "-", and nothing else.
bool isUnderline(std::string_view line);

class Pagination {
public:
    // Bytes laid out by one step by default: a few milliseconds of work.
    static constexpr std::size_t kStepBytes = std::size_t{1} << 20;

    // `text` is the view's Windows-1251 text (line breaks CR LF), or the
    // part of it that is printed. Nothing is laid out until step().
    Pagination(std::string text, const core::Metrics& metrics, int rowsPerPage);

    // Lays out about `bytes` more of the text (at least up to the next row
    // boundary) and ends the pages that are then decided. Returns done().
    bool step(std::size_t bytes = kStepBytes);
    // Runs every step left.
    void finish() {
        while (!step()) {}
    }
    bool done() const { return done_; }
    // How far the steps have come: bytes of the text laid out.
    std::size_t laidOut() const { return static_cast<std::size_t>(laidTo_); }

    const std::string& text() const { return text_; }
    const core::Metrics& metrics() const { return metrics_; }
    int rowsPerPage() const { return rowsPerPage_; }

    // Pages ended so far; once done, every page (at least one, also for the
    // empty text).
    int pageCount() const { return static_cast<int>(pageStarts_.size()) - (done_ ? 0 : 1); }
    // Page `page` (0-based, below pageCount()): the bytes it prints.
    Row page(int page) const;
    // Its display rows, in order; none of them the empty row after a line
    // break that ends the page or the text.
    std::vector<Row> rows(int page) const;

private:
    void layOutChunk(std::size_t bytes);
    void endPages();
    Offset keepHeadingWithText(Offset pageStart, Offset next) const;

    std::string text_;
    core::Metrics metrics_;
    int rowsPerPage_;
    std::vector<Offset> pageStarts_{0};          // the last one is the page being filled until done
    std::vector<std::size_t> pageFirstRows_{0};  // each page's first row in rows_
    std::vector<Offset> rows_;                   // every row start laid out, in order
    std::size_t head_ = 0;                       // the first row of the page being filled
    Offset laidTo_ = 0;                          // rows_ are final up to here
    bool done_ = false;
};

// What is printed when the view shows a selection: bytes [start,
// start + length) of `text`, kept inside it, and with a CR LF pair never cut
// in half at either end.
std::string selectionToPrint(std::string_view text, Offset start, Offset length);

// The about page as it prints: each of its rows' words as a line.
std::string aboutPrintText();

// The header: the caption of the entry that showed the text, without the
// spaces around it (`caption` is UTF-8).
std::u16string headerText(std::string_view caption);
// The footer of page `page` (1-based) of `pages`: "стр. N из M".
std::u16string footerText(int page, int pages);
// The progress while printing: "Печать: страница N из M".
std::u16string progressText(int page, int pages);

}  // namespace behaviour::print
