// Display-row layout of the text view: where each wrapped row starts.
//
// Three coordinate systems are kept apart throughout the program:
//   Offset   - a byte offset into the view's Windows-1251 text (CR LF counts 2);
//   line     - a document line, between CR LF pairs;
//   RowIndex - a display row, after wrapping, counted from 0.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace core {

using Offset = std::int32_t;
using RowIndex = std::int32_t;

// Widths in 1/64 pixel, so that sums are exact and repeatable.
using Fixed = std::int32_t;
constexpr Fixed kFixedOne = 64;

struct Metrics {
    std::array<Fixed, 256> advance{};  // advance of each byte's glyph
    Fixed width = 0;                   // width of a display row
    Fixed tabStop = 0;                 // distance between tab stops; 0: a tab is as wide as its advance

    // A table in which every byte is `each` wide (CR and LF zero), handy in tests.
    static Metrics uniform(Fixed each, Fixed width);
};

// The advance of byte `c` at pen position `x` (from the row's start): a tab
// reaches the next tab stop when stops are set; any other byte takes its own.
inline Fixed advanceAt(const Metrics& m, unsigned char c, std::int64_t x) {
    return c == '\t' && m.tabStop > 0 ? static_cast<Fixed>(m.tabStop - x % m.tabStop) : m.advance[c];
}

// Row starts of `text` wrapped at `m.width`:
// - CR LF ends a row; the next row starts after it (text ending in CR LF thus
//   ends with an empty row);
// - a word (textunits.h: a run of bytes other than space, tab, CR and LF)
//   that does not fit in what is left of a row starts the next row;
// - a word wider than a whole row is broken at the row's edge, at least one
//   byte a row;
// - blanks (spaces, tabs, a stray CR or LF) fill a row one by one; one that
//   does not fit starts the next row, so a row may begin with spaces.
// Always at least one row (the empty text has one, starting at 0). Linear in
// the text; a text of several megabytes is cut after CR LF pairs into parts
// laid out at the same time on threads of their own (as many as the machine
// has cores, at most four), which gives the same rows.
std::vector<Offset> layoutRows(std::string_view text, const Metrics& m);

}  // namespace core
