// How a row of the search window is drawn: its text in up to three pieces
// (before the occurrence, the occurrence in bold, after it), each at the
// place the one before it ends as measured, so that the spaces around the
// occurrence show as they stand in the text; cut with "…" where the row is
// wider than its place.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace behaviour {

struct RowPiece {
    std::u16string text;
    bool bold = false;
    int x = 0;  // from the row's left edge
};

// The width of `text` drawn in the plain or the bold font.
using MeasureText = std::function<int(std::u16string_view text, bool bold)>;

// The pieces of the row `text` with the occurrence at [markStart,
// markStart + markLength) in a place `width` wide. A row that does not fit
// is cut at the last character that leaves room for "…", which ends it (in
// the font of the piece it follows). Nothing is drawn in a place of width 0
// or less.
std::vector<RowPiece> layOutRow(std::u16string_view text, std::size_t markStart, std::size_t markLength, int width,
                                const MeasureText& measure);

}  // namespace behaviour
