#include "searchallrowdraw.h"

#include <algorithm>

namespace behaviour {

namespace {
constexpr std::u16string_view kEllipsis = u"\u2026";
}

std::vector<RowPiece> layOutRow(std::u16string_view text, std::size_t markStart, std::size_t markLength, int width,
                                const MeasureText& measure) {
    std::vector<RowPiece> pieces;
    if (width <= 0) return pieces;
    markStart = std::min(markStart, text.size());
    markLength = std::min(markLength, text.size() - markStart);
    const struct {
        std::u16string_view text;
        bool bold;
    } parts[] = {{text.substr(0, markStart), false},
                 {text.substr(markStart, markLength), true},
                 {text.substr(markStart + markLength), false}};
    int x = 0;
    for (std::size_t i = 0; i < std::size(parts); ++i) {
        const auto& part = parts[i];
        if (part.text.empty()) continue;
        const int partWidth = measure(part.text, part.bold);
        // The width of the rest of the row, this piece included.
        int rest = partWidth;
        for (std::size_t k = i + 1; k < std::size(parts); ++k)
            if (!parts[k].text.empty()) rest += measure(parts[k].text, parts[k].bold);
        // Drawn whole when the rest fits, or when the next piece still has
        // room for its "…" after this one.
        bool whole = x + rest <= width;
        for (std::size_t k = i + 1; !whole && k < std::size(parts); ++k) {
            if (parts[k].text.empty()) continue;
            whole = x + partWidth + measure(kEllipsis, parts[k].bold) <= width;
            break;
        }
        if (whole) {
            pieces.push_back({std::u16string(part.text), part.bold, x});
            x += partWidth;
            continue;
        }
        // Cut: as many characters as leave room for "…" after them.
        const int ellipsis = measure(kEllipsis, part.bold);
        std::size_t keep = part.text.size();
        while (keep > 0 && x + measure(part.text.substr(0, keep), part.bold) + ellipsis > width) --keep;
        std::u16string shown(part.text.substr(0, keep));
        if (x + measure(shown, part.bold) + ellipsis <= width) shown += kEllipsis;
        if (!shown.empty()) pieces.push_back({std::move(shown), part.bold, x});
        break;
    }
    return pieces;
}

}  // namespace behaviour
