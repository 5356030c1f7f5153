#include "layout.h"

#include <array>

namespace core {

Metrics Metrics::uniform(Fixed each, Fixed width) {
    Metrics m;
    m.advance.fill(each);
    m.advance['\r'] = 0;
    m.advance['\n'] = 0;
    m.width = width;
    return m;
}

namespace {

inline bool isBreakByte(unsigned char c) { return c == ' ' || c == '\t' || c == '\r'; }

}  // namespace

std::vector<Offset> layoutRows(std::string_view text, const Metrics& m) {
    std::vector<Offset> rows;
    rows.reserve(text.size() / 64 + 1);
    rows.push_back(0);

    const auto* t = reinterpret_cast<const unsigned char*>(text.data());
    const Offset n = static_cast<Offset>(text.size());
    const Fixed width = m.width > 0 ? m.width : 1;
    const auto& adv = m.advance;
    std::int64_t x = 0;  // pen position in the current row
    Offset i = 0;

    auto newRow = [&](Offset at) {
        rows.push_back(at);
        x = 0;
    };

    // Most of a row is words and spaces that fit with room to spare; they
    // need no decision each. From a token boundary, bytes are summed while
    // the total fits in what is left of the row, and everything up to the
    // last blank passed (or up to where the scan stopped, when that is a
    // token boundary) is taken at once. With no negative advance nothing in
    // such a stretch can wrap, so the rows are those the token-by-token rules
    // below give. CR, and a tab when tab stops are set, stop the scan.
    constexpr std::int64_t kStop = std::int64_t{1} << 40;  // wider than any row
    std::array<std::int64_t, 256> runAdvance{};
    std::array<bool, 256> blank{};
    bool stretches = true;
    for (int b = 0; b < 256; ++b) {
        const auto c = static_cast<unsigned char>(b);
        stretches = stretches && adv[c] >= 0;
        const bool stop = c == '\r' || (c == '\t' && m.tabStop > 0);
        runAdvance[c] = stop ? kStop : adv[c];
        blank[c] = c == ' ' || c == '\t';
    }

    while (i < n) {
        if (stretches) {
            const std::int64_t room = width - x;
            std::int64_t sum = 0, sumAtBoundary = 0;
            Offset j = i, boundary = i;
            while (j < n) {
                const unsigned char c = t[j];
                const std::int64_t a = runAdvance[c];
                if (sum + a > room) break;
                sum += a;
                ++j;
                if (blank[c]) {
                    boundary = j;
                    sumAtBoundary = sum;
                }
            }
            if (j == n || isBreakByte(t[j])) {
                boundary = j;
                sumAtBoundary = sum;
            }
            x += sumAtBoundary;
            i = boundary;
            if (i == n) break;
        }
        const unsigned char c = t[i];
        if (c == '\r' && i + 1 < n && t[i + 1] == '\n') {
            i += 2;
            newRow(i);
            continue;
        }
        if (c == ' ' || c == '\t' || c == '\r') {
            Fixed a = adv[c];
            if (c == '\t' && m.tabStop > 0) a = static_cast<Fixed>(m.tabStop - x % m.tabStop);
            if (x > 0 && x + a > width) {
                newRow(i);
                if (c == '\t' && m.tabStop > 0) a = m.tabStop;
            }
            x += a;
            ++i;
            continue;
        }
        // A word: measure it, stopping early once it is known not to fit a whole row.
        Offset j = i;
        std::int64_t w = 0;
        while (j < n && !isBreakByte(t[j]) && w <= width) w += adv[t[j++]];
        if (w <= width) {
            // The word ended (or the text did) within a row's width.
            if (x > 0 && x + w > width) newRow(i);
            x += w;
            i = j;
            continue;
        }
        // Wider than a whole row: start it on a fresh row and break it at the edge.
        if (x > 0) newRow(i);
        while (i < n && !isBreakByte(t[i])) {
            const Fixed a = adv[t[i]];
            if (x > 0 && x + a > width) newRow(i);
            x += a;
            ++i;
        }
    }
    return rows;
}

}  // namespace core
