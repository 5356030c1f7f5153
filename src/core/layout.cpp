#include "layout.h"

#include <algorithm>
#include <array>
#include <exception>
#include <system_error>
#include <thread>

#include "textunits.h"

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

// Wider than any row, and than eight of the widest advance together.
constexpr std::int64_t kStop = std::int64_t{1} << 40;

// Texts of at least this many bytes per part are laid out in parts, each on
// a thread of its own; at most this many parts.
constexpr std::size_t kMinPartBytes = std::size_t{4} << 20;
constexpr unsigned kMaxParts = 4;

// Row starts are set aside for rows this many bytes long on average. Room
// that is never written is never touched either, so this costs no memory;
// chapter text has rows three to four times as long.
constexpr std::size_t kReservedBytesPerRow = 16;

using AdvanceTable = std::array<std::int64_t, 256>;

// The advance table as the fast scans read it.
struct ScanTables {
    AdvanceTable stretch{};  // a stretch of words and blanks: CR (and a tab when stops are set) stops it
    AdvanceTable word{};     // inside a word: every byte that is no word byte stops it
    std::array<bool, 256> blank{};  // not a word byte (a CR never comes inside a stretch)
    bool monotone = true;  // no negative advance: a sum only grows as bytes are added
};

ScanTables makeScanTables(const Metrics& m) {
    ScanTables k;
    for (int b = 0; b < 256; ++b) {
        const auto c = static_cast<unsigned char>(b);
        const std::int64_t a = m.advance[c];
        k.monotone = k.monotone && a >= 0;
        const bool stop = c == '\r' || (c == '\t' && m.tabStop > 0);
        k.stretch[c] = stop ? kStop : a;
        k.word[c] = isWordByte(c) ? a : kStop;
        k.blank[c] = !isWordByte(c);
    }
    return k;
}

// Takes bytes from `j` on, never past `end`, while their advances (from `a`)
// add up to at most `room`; adds what it took to `sum` and returns where it
// stopped: at `end`, at a stop byte, or at the first byte that does not fit.
// With no negative advance, when a group of bytes fits so does every part of
// it: bytes are taken eight at a time, and the last fewer than eight four,
// two and one at a time, without a decision for each.
inline Offset takeFitting(const unsigned char* t, Offset j, Offset end, std::int64_t room, const AdvanceTable& a,
                          std::int64_t& sum) {
    while (end - j >= 8) {
        const std::int64_t s = (a[t[j]] + a[t[j + 1]]) + (a[t[j + 2]] + a[t[j + 3]]) + (a[t[j + 4]] + a[t[j + 5]]) +
                               (a[t[j + 6]] + a[t[j + 7]]);
        if (sum + s > room) break;
        sum += s;
        j += 8;
    }
    if (end - j >= 4) {
        const std::int64_t s = (a[t[j]] + a[t[j + 1]]) + (a[t[j + 2]] + a[t[j + 3]]);
        if (sum + s <= room) {
            sum += s;
            j += 4;
        }
    }
    if (end - j >= 2) {
        const std::int64_t s = a[t[j]] + a[t[j + 1]];
        if (sum + s <= room) {
            sum += s;
            j += 2;
        }
    }
    if (end - j >= 1 && sum + a[t[j]] <= room) {
        sum += a[t[j]];
        ++j;
    }
    return j;
}

// Appends the row starts of t[from, n) to `rows`, `from` first, as if the
// text began at `from` (which is 0 or just after a CR LF).
void layoutPart(const unsigned char* t, Offset from, Offset n, const Metrics& m, const ScanTables& k,
                std::vector<Offset>& rows) {
    const std::string_view text(reinterpret_cast<const char*>(t), static_cast<std::size_t>(n));
    rows.push_back(from);
    const Fixed width = m.width > 0 ? m.width : 1;
    const auto& adv = m.advance;
    std::int64_t x = 0;  // pen position in the current row
    Offset i = from;

    auto newRow = [&](Offset at) {
        rows.push_back(at);
        x = 0;
    };

    while (i < n) {
        // Most of a row is words and spaces that fit with room to spare; they
        // need no decision each. From a token boundary, bytes are taken while
        // their total fits in what is left of the row; of them, everything up
        // to the last blank (or all, when the scan stopped at a token
        // boundary) is taken at once. With no negative advance nothing in
        // such a stretch can wrap, so the rows are those the token-by-token
        // rules below give. CR, and a tab when tab stops are set, stop the scan.
        if (k.monotone) {
            std::int64_t sum = 0;
            const Offset j = takeFitting(t, i, n, width - x, k.stretch, sum);
            Offset boundary = j;
            if (j < n && isWordByte(t[j])) {
                // Stopped inside a word: give back its bytes.
                while (boundary > i && !k.blank[t[boundary - 1]]) sum -= k.stretch[t[--boundary]];
            }
            x += sum;
            i = boundary;
            if (i == n) break;
        }
        const unsigned char c = t[i];
        if (lineBreakAt(text, i)) {
            i += 2;
            newRow(i);
            continue;
        }
        if (!isWordByte(c)) {  // a blank
            Fixed a = advanceAt(m, c, x);
            if (x > 0 && x + a > width) {
                newRow(i);
                a = advanceAt(m, c, 0);
            }
            x += a;
            ++i;
            continue;
        }
        // A word: measure it, stopping early once it is known not to fit a whole row.
        Offset j = i;
        std::int64_t w = 0;
        while (j < n && isWordByte(t[j]) && w <= width) w += adv[t[j++]];
        if (w <= width) {
            // The word ended (or the text did) within a row's width.
            if (x > 0 && x + w > width) newRow(i);
            x += w;
            i = j;
            continue;
        }
        // Wider than a whole row: start it on a fresh row and break it at the
        // edge. A row with no width yet takes the next byte whatever its
        // advance; then bytes are taken while they fit.
        if (x > 0) newRow(i);
        if (k.monotone) {
            while (i < n && isWordByte(t[i])) {
                if (x == 0) {
                    x += adv[t[i++]];
                    continue;
                }
                std::int64_t sum = 0;
                i = takeFitting(t, i, n, width - x, k.word, sum);
                x += sum;
                if (i < n && isWordByte(t[i])) newRow(i);
            }
            continue;
        }
        while (i < n && isWordByte(t[i])) {
            const Fixed a = adv[t[i]];
            if (x > 0 && x + a > width) newRow(i);
            x += a;
            ++i;
        }
    }
}

// Where a text is cut into parts: 0, then just after a CR LF near each
// further part's even share, then the text's end. A CR LF starts a fresh
// row, so no row of one part depends on another.
std::vector<Offset> partCuts(std::string_view text) {
    std::vector<Offset> cuts{0};
    const std::size_t threads = std::clamp(std::thread::hardware_concurrency(), 1u, kMaxParts);
    const std::size_t parts = std::min(threads, text.size() / kMinPartBytes);
    for (std::size_t p = 1; p < parts; ++p) {
        const std::size_t from = std::max(text.size() / parts * p, static_cast<std::size_t>(cuts.back()));
        const std::size_t pair = text.find("\r\n", from);
        if (pair == std::string_view::npos) break;
        if (pair + 2 < text.size()) cuts.push_back(static_cast<Offset>(pair + 2));
    }
    cuts.push_back(static_cast<Offset>(text.size()));
    return cuts;
}

// Joins every thread it holds when it goes, however its scope is left.
struct JoinedThreads {
    std::vector<std::thread> threads;
    ~JoinedThreads() {
        for (std::thread& h : threads)
            if (h.joinable()) h.join();
    }
};

}  // namespace

std::vector<Offset> layoutRows(std::string_view text, const Metrics& m) {
    const ScanTables k = makeScanTables(m);
    const auto* t = reinterpret_cast<const unsigned char*>(text.data());
    const std::vector<Offset> cuts = partCuts(text);
    const std::size_t parts = cuts.size() - 1;

    std::vector<Offset> rows;
    rows.reserve(text.size() / kReservedBytesPerRow + 1);

    // Part 0 here, every other part on a thread of its own (or here too,
    // when the system gives no thread).
    std::vector<std::vector<Offset>> later(parts - 1);
    std::vector<std::exception_ptr> failures(parts - 1);
    auto layOut = [&](std::size_t p) {
        try {
            std::vector<Offset>& r = later[p - 1];
            r.reserve(static_cast<std::size_t>(cuts[p + 1] - cuts[p]) / kReservedBytesPerRow + 1);
            layoutPart(t, cuts[p], cuts[p + 1], m, k, r);
        } catch (...) {
            failures[p - 1] = std::current_exception();
        }
    };
    {
        JoinedThreads helpers;
        for (std::size_t p = 1; p < parts; ++p) {
            try {
                helpers.threads.emplace_back(layOut, p);
            } catch (const std::system_error&) {
                layOut(p);
            }
        }
        layoutPart(t, cuts[0], cuts[1], m, k, rows);
    }
    for (const std::exception_ptr& failure : failures)
        if (failure) std::rethrow_exception(failure);
    // A part's first row start is its cut, which the part before already ends with.
    for (const std::vector<Offset>& r : later) rows.insert(rows.end(), r.begin() + 1, r.end());
    return rows;
}

}  // namespace core
