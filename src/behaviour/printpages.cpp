#include "printpages.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "aboutrows.h"
#include "cp1251.h"
#include "textunits.h"
#include "utf8.h"

namespace behaviour::print {

using core::isWordByte;
using core::lineBreakAt;

namespace {

int millimetresToPixels(double mm, int dpi) { return static_cast<int>(std::lround(mm * dpi / 25.4)); }

// The margin along one side: 20 mm, or a quarter of the paper where the
// paper is too small for two of them.
int margin(int paper, int dpi) {
    const int m = millimetresToPixels(kMarginMillimetres, dpi);
    return 2 * m < paper ? m : paper / 4;
}

std::u16string number(int n) {
    const std::string digits = std::to_string(n);
    return {digits.begin(), digits.end()};
}

}  // namespace

PageFrame pageFrame(const Sheet& sheet) {
    PageFrame f;
    f.rowHeight = std::max(1, sheet.rowHeight);
    const int mx = margin(sheet.paperWidth, sheet.dpiX);
    const int my = margin(sheet.paperHeight, sheet.dpiY);
    const int left = mx - sheet.originX;
    const int top = my - sheet.originY;
    const int width = std::max(1, sheet.paperWidth - 2 * mx);
    const int height = std::max(0, sheet.paperHeight - 2 * my);
    const int h = f.rowHeight;
    f.header = {left, top, width, h};
    f.footer = {left, top + std::max(height - h, 0), width, h};
    // Header, blank row, the text, blank row, footer.
    f.rowsPerPage = std::max(1, (height - 4 * h) / h);
    f.body = {left, top + 2 * h, width, f.rowsPerPage * h};
    return f;
}

core::Metrics bodyMetrics(const PageFrame& frame, const std::array<Fixed, 256>& advance, int averageWidth) {
    core::Metrics m;
    m.advance = advance;
    m.width = std::max(1, frame.body.width) * core::kFixedOne;
    m.tabStop = kTabStopChars * std::max(1, averageWidth) * core::kFixedOne;
    return m;
}

std::vector<Run> rowRuns(std::string_view text, Row row, const core::Metrics& m) {
    std::vector<Run> runs;
    std::int64_t x = 0;
    bool open = false;
    for (Offset i = row.begin; i < row.end; ++i) {
        const auto c = static_cast<unsigned char>(text[static_cast<std::size_t>(i)]);
        if (c == '\t' || c == '\r' || c == '\n') {
            open = false;
        } else if (!open) {
            runs.push_back({i, i, static_cast<Fixed>(x)});
            open = true;
        }
        if (open) runs.back().end = i + 1;
        x += core::advanceAt(m, c, x);
    }
    return runs;
}

bool isUnderline(std::string_view line) {
    if (line.size() < 3 || (line[0] != '=' && line[0] != '-')) return false;
    return line.find_first_not_of(line[0]) == std::string_view::npos;
}

// ---- Pagination ----

Pagination::Pagination(std::string text, const core::Metrics& metrics, int rowsPerPage)
    : text_(std::move(text)), metrics_(metrics), rowsPerPage_(std::max(1, rowsPerPage)) {}

bool Pagination::step(std::size_t bytes) {
    if (done_) return true;
    layOutChunk(std::max<std::size_t>(bytes, 1));
    const bool last = laidTo_ == static_cast<Offset>(text_.size());
    endPages();
    done_ = last;
    return done_;
}

void Pagination::layOutChunk(std::size_t bytes) {
    const std::string_view text(text_);
    const Offset n = static_cast<Offset>(text.size());
    const Offset from = laidTo_;
    for (;;) {
        const std::size_t room = static_cast<std::size_t>(n - from);
        const Offset want = from + static_cast<Offset>(std::min(bytes, room));
        // Cut after the last line break in reach: a line break starts a
        // fresh row, so the rows on either side do not depend on each other.
        Offset cut = want;
        bool midLine = false;
        if (want < n) {
            // (Only this chunk is searched: a line of many megabytes is
            // not searched again from its start at every step.)
            const std::size_t pair =
                text.substr(static_cast<std::size_t>(from), static_cast<std::size_t>(want - from)).rfind("\r\n");
            if (pair != std::string_view::npos) {
                cut = from + static_cast<Offset>(pair) + 2;
            } else {
                midLine = true;
            }
        }
        const std::vector<Offset> rows = core::layoutRows(text.substr(from, cut - from), metrics_);
        if (midLine && rows.size() < 2) {
            // Not even one whole row yet: take more of the line.
            bytes *= 2;
            continue;
        }
        std::size_t keep = rows.size();
        if (cut < n) {
            // After a line break the last row is the empty one that starts
            // at the cut; inside a line it may go on past the cut. Either way
            // the next chunk lays it out from its start, as the whole text would.
            --keep;
        } else if (keep > 1 && rows.back() == cut - from && lineBreakAt(text, n - 2)) {
            --keep;  // the empty row after the text's last line break prints nothing
        }
        for (std::size_t r = 0; r < keep; ++r) rows_.push_back(from + rows[r]);
        laidTo_ = cut < n ? from + rows[keep] : n;
        return;
    }
}

void Pagination::endPages() {
    const auto perPage = static_cast<std::size_t>(rowsPerPage_);
    // A page is decided once the row after it is laid out; once the whole
    // text is, the rows left make the last page.
    while (rows_.size() - head_ > perPage) {
        const Offset pageStart = rows_[head_];
        // A heading moved over may leave another one above it alone: again
        // until none is (the page's end only moves back, never to its start).
        Offset next = rows_[head_ + perPage];
        for (Offset earlier = keepHeadingWithText(pageStart, next); earlier != next;
             earlier = keepHeadingWithText(pageStart, next))
            next = earlier;
        head_ = static_cast<std::size_t>(
            std::lower_bound(rows_.begin() + static_cast<std::ptrdiff_t>(head_) + 1, rows_.end(), next) -
            rows_.begin());
        pageStarts_.push_back(next);
        pageFirstRows_.push_back(head_);
    }
}

// How far past a page's end a heading's underline is looked for, beyond the
// page's own length: a heading's lines are short.
constexpr Offset kHeadingReach = 1024;

// Where the page that starts at `pageStart` ends when the rows alone would
// end it at `next`: before a heading that would otherwise stand at its
// bottom (or be cut by the page's end), unless the heading begins the page.
// Every scan stays within a page's length (and a little) of `next`, so that
// a page costs no more than its own bytes however long its lines are.
Offset Pagination::keepHeadingWithText(Offset pageStart, Offset next) const {
    const std::string_view t(text_);
    const Offset n = static_cast<Offset>(t.size());
    const Offset reach = std::min<Offset>(n, next + (next - pageStart) + kHeadingReach);

    // The start of the line that holds byte p - 1 (p itself when it starts
    // a line), or -1 when that start is not after pageStart.
    auto lineStartBefore = [&](Offset p) {
        if (p <= pageStart) return Offset{-1};
        const std::size_t pair =
            t.substr(static_cast<std::size_t>(pageStart), static_cast<std::size_t>(p - pageStart)).rfind("\r\n");
        const Offset q = pair == std::string_view::npos ? pageStart : pageStart + static_cast<Offset>(pair) + 2;
        return q > pageStart ? q : Offset{-1};
    };
    // The end of the line that starts at p (before its line break), or -1
    // beyond reach.
    auto lineEnd = [&](Offset p) {
        const std::size_t pair = t.substr(0, static_cast<std::size_t>(std::min<Offset>(reach + 2, n))).find("\r\n", p);
        if (pair != std::string_view::npos) return static_cast<Offset>(pair);
        return reach == n ? n : Offset{-1};
    };
    auto lineAt = [&](Offset from, Offset to) { return t.substr(from, to - from); };
    auto hasWords = [](std::string_view s) {
        return std::any_of(s.begin(), s.end(), [](char c) { return isWordByte(static_cast<unsigned char>(c)); });
    };
    // The heading underlined by the line that starts at u, when there is one
    // wholly on this page: where it starts, else -1.
    auto headingAbove = [&](Offset u) {
        if (u - 2 <= pageStart || !lineBreakAt(t, u - 2)) return Offset{-1};
        const Offset h = lineStartBefore(u - 2);
        if (h < 0) return Offset{-1};
        const std::string_view title = lineAt(h, u - 2);
        return hasWords(title) && !isUnderline(title) ? h : Offset{-1};
    };
    auto underlineAt = [&](Offset p) {
        const Offset e = lineEnd(p);
        return e >= 0 && isUnderline(lineAt(p, e));
    };

    const bool atLineStart = next == 0 || lineBreakAt(t, next - 2);
    if (!atLineStart) {
        // The page would end inside a line: a heading, or its underline.
        const Offset x = lineStartBefore(next);
        if (x < 0) return next;
        const Offset e = lineEnd(x);
        if (e >= 0 && isUnderline(lineAt(x, e))) {
            const Offset h = headingAbove(x);
            return h >= 0 ? h : next;
        }
        if (e >= 0 && e + 2 <= n && lineBreakAt(t, e) && hasWords(lineAt(x, e)) && underlineAt(e + 2)) return x;
        return next;
    }
    // Between the heading and its underline.
    if (underlineAt(next)) {
        const Offset h = headingAbove(next);
        if (h >= 0) return h;
    }
    // After the underline and any blank lines that follow it.
    Offset p = next;
    for (;;) {
        if (p - 2 <= pageStart) return next;
        const Offset s = lineStartBefore(p - 2);
        if (s < 0) return next;
        const std::string_view line = lineAt(s, p - 2);
        if (isUnderline(line)) {
            const Offset h = headingAbove(s);
            return h >= 0 ? h : next;
        }
        if (hasWords(line)) return next;
        p = s;
    }
}

Row Pagination::page(int page) const {
    const auto p = static_cast<std::size_t>(page);
    const Offset end = p + 1 < pageStarts_.size() ? pageStarts_[p + 1] : static_cast<Offset>(text_.size());
    return {pageStarts_[p], end};
}

std::vector<Row> Pagination::rows(int page) const {
    const auto p = static_cast<std::size_t>(page);
    const std::size_t first = pageFirstRows_[p];
    const std::size_t end = p + 1 < pageFirstRows_.size() ? pageFirstRows_[p + 1] : rows_.size();
    const Offset pageEnd = this->page(page).end;
    std::vector<Row> rows;
    rows.reserve(end - first);
    for (std::size_t i = first; i < end; ++i) rows.push_back({rows_[i], i + 1 < end ? rows_[i + 1] : pageEnd});
    return rows;
}

// ---- what is printed ----

std::string selectionToPrint(std::string_view text, Offset start, Offset length) {
    const auto n = static_cast<std::int64_t>(text.size());
    std::int64_t from = std::clamp<std::int64_t>(start, 0, n);
    std::int64_t to = std::clamp<std::int64_t>(std::int64_t{start} + std::max<Offset>(length, 0), from, n);
    if (lineBreakAt(text, static_cast<Offset>(from - 1))) ++from;  // the pair stays with the line before
    if (lineBreakAt(text, static_cast<Offset>(to - 1))) ++to;      // the pair stays whole
    to = std::max(from, to);
    return std::string(text.substr(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from)));
}

std::string aboutPrintText() {
    std::string text;
    for (int row = 0; row < about::kAboutRowCount; ++row) {
        if (row > 0) text += "\r\n";
        text += core::cp1251::encode(about::AboutRows[static_cast<std::size_t>(row)].words, '?');
    }
    return text;
}

std::u16string headerText(std::string_view caption) {
    const std::size_t first = caption.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    const std::size_t last = caption.find_last_not_of(' ');
    return core::utf8::toUtf16(caption.substr(first, last - first + 1));
}

std::u16string footerText(int page, int pages) { return u"стр. " + number(page) + u" из " + number(pages); }

std::u16string progressText(int page, int pages) {
    return u"Печать: страница " + number(page) + u" из " + number(pages);
}

}  // namespace behaviour::print
