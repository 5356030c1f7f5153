// Display-row layout on any metrics (zero, one and huge advances, zero,
// negative and huge widths, tab stops) and any text: checked against the
// layout rules written out token by token, and against properties that hold
// whatever the rules' details:
//   - row starts begin at 0, increase strictly and stay within the text; only
//     a text ending in CR LF (or the empty text) ends with an empty row;
//   - a CR LF pair ends its row and is never split or wrapped before;
//   - no row is wider than the view, except one whose width comes from its
//     last byte alone (a byte wider than the view);
//   - rows are filled greedily: a row wraps only when it already has width
//     and what follows (a blank, a word, or the next byte of a word wider
//     than the view) does not fit;
//   - a word no wider than the view is never broken.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzzsupport.h"
#include "layout.h"

namespace {

using core::Offset;

struct Text {
    std::string_view t;
    const core::Metrics& m;
    std::int64_t width;  // a view with no room is one unit wide

    std::size_t size() const { return t.size(); }
    bool crLfAt(std::size_t i) const { return i + 1 < t.size() && t[i] == '\r' && t[i + 1] == '\n'; }
    bool pairEndAt(std::size_t i) const { return i > 0 && t[i] == '\n' && t[i - 1] == '\r'; }
    // Space, tab and a CR or LF that is not part of a CR LF pair: they fill a row one by one.
    bool blankAt(std::size_t i) const {
        return t[i] == ' ' || t[i] == '\t' || ((t[i] == '\r' || t[i] == '\n') && !crLfAt(i) && !pairEndAt(i));
    }
    bool wordByteAt(std::size_t i) const { return !blankAt(i) && !crLfAt(i) && !pairEndAt(i); }
    std::int64_t advance(std::size_t i) const { return m.advance[static_cast<unsigned char>(t[i])]; }
    // A byte's width at pen position `pen`: a tab reaches the next stop when stops are set.
    std::int64_t widthAt(std::size_t i, std::int64_t pen) const {
        if (t[i] == '\t' && m.tabStop > 0) return m.tabStop - pen % m.tabStop;
        return advance(i);
    }
    std::size_t wordEnd(std::size_t i) const {
        while (i < t.size() && wordByteAt(i)) ++i;
        return i;
    }
    std::int64_t wordWidth(std::size_t i) const {
        std::int64_t w = 0;
        for (std::size_t e = wordEnd(i); i < e; ++i) w += advance(i);
        return w;
    }
};

// The rules of layout.h, a token (line break, blank, word) at a time.
std::vector<Offset> plainLayout(const Text& x) {
    std::vector<Offset> rows{0};
    std::int64_t pen = 0;
    auto wrapAt = [&](std::size_t at) {
        rows.push_back(static_cast<Offset>(at));
        pen = 0;
    };
    // A row with nothing wide in it yet takes anything.
    auto fits = [&](std::int64_t w) { return pen == 0 || pen + w <= x.width; };
    std::size_t i = 0;
    while (i < x.size()) {
        if (x.crLfAt(i)) {
            i += 2;
            wrapAt(i);
        } else if (x.blankAt(i)) {
            if (!fits(x.widthAt(i, pen))) wrapAt(i);
            pen += x.widthAt(i, pen);
            ++i;
        } else {
            const std::size_t end = x.wordEnd(i);
            const std::int64_t w = x.wordWidth(i);
            if (w <= x.width) {
                if (!fits(w)) wrapAt(i);
                pen += w;
                i = end;
            } else {
                if (pen > 0) wrapAt(i);
                for (; i < end; ++i) {
                    if (!fits(x.advance(i))) wrapAt(i);
                    pen += x.advance(i);
                }
            }
        }
    }
    return rows;
}

void checkProperties(const Text& x, const std::vector<Offset>& rows) {
    const std::size_t n = x.size();
    FUZZ_CHECK(!rows.empty() && rows[0] == 0);
    std::vector<bool> isStart(n + 1, false);
    for (std::size_t k = 0; k < rows.size(); ++k) {
        FUZZ_CHECK(rows[k] >= 0 && static_cast<std::size_t>(rows[k]) <= n);
        if (k > 0) FUZZ_CHECK(rows[k] > rows[k - 1]);
        isStart[static_cast<std::size_t>(rows[k])] = true;
    }
    const bool endsWithBreak = n >= 2 && x.crLfAt(n - 2);
    FUZZ_CHECK(static_cast<std::size_t>(rows.back()) < n || n == 0 || endsWithBreak);

    for (std::size_t i = 0; i < n; ++i) {
        if (x.crLfAt(i)) {
            FUZZ_CHECK(isStart[i + 2]);     // the pair ends its row
            FUZZ_CHECK(!isStart[i + 1]);    // and is never split
            FUZZ_CHECK(i == 0 || !isStart[i] || x.pairEndAt(i - 1));  // nor wrapped before
        }
    }

    for (std::size_t k = 0; k < rows.size(); ++k) {
        const std::size_t start = static_cast<std::size_t>(rows[k]);
        const bool last = k + 1 == rows.size();
        const std::size_t next = last ? n : static_cast<std::size_t>(rows[k + 1]);
        const bool hardBreak = !last && next >= start + 2 && x.crLfAt(next - 2);
        const std::size_t end = hardBreak ? next - 2 : next;

        std::int64_t pen = 0, penBeforeLast = 0;
        for (std::size_t i = start; i < end; ++i) {
            penBeforeLast = pen;
            pen += x.widthAt(i, pen);
        }
        FUZZ_CHECK(pen <= x.width || penBeforeLast == 0);

        if (last || hardBreak) continue;
        // Wrapped at `next`: the row had width, and what comes next did not fit.
        FUZZ_CHECK(pen > 0);
        if (x.blankAt(next)) {
            FUZZ_CHECK(pen + x.widthAt(next, pen) > x.width);
        } else {
            FUZZ_CHECK(x.wordByteAt(next));
            const bool wordStart = !x.wordByteAt(next - 1);
            FUZZ_CHECK(pen + (wordStart ? x.wordWidth(next) : x.advance(next)) > x.width);
        }
    }

    for (std::size_t i = 0; i < n;) {
        if (!x.wordByteAt(i)) {
            ++i;
            continue;
        }
        const std::size_t end = x.wordEnd(i);
        if (x.wordWidth(i) <= x.width)
            for (std::size_t j = i + 1; j < end; ++j) FUZZ_CHECK(!isStart[j]);
        i = end;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    const core::Metrics m = fuzz::pickMetrics(in);
    const std::string text = fuzz::pickText(in, in.remaining_bytes());
    const Text x{text, m, std::max<std::int64_t>(m.width, 1)};

    const std::vector<Offset> rows = core::layoutRows(text, m);
    FUZZ_CHECK(rows == plainLayout(x));
    checkProperties(x, rows);
    return 0;
}
