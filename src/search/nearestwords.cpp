/*
 * Gathers the distinct words of the added texts with their counts, then ranks them by edit
 * distance from a given word. addText files each word under its folded spelling, and nearest folds
 * its argument the same way, so the two compare directly. A lookup measures the word against the
 * whole list, which is why editDistance gives up as soon as the limit is out of reach.
 */
#include "nearestwords.h"

#include <algorithm>
#include <optional>
#include <tuple>

#include "cp1251.h"
#include "wordterm.h"

namespace search {

std::size_t editDistance(std::string_view a, std::string_view b, std::size_t limit) {
    const std::size_t n = a.size(), m = b.size();
    if ((n > m ? n - m : m - n) > limit) return limit + 1;
    // Three rows of the optimal string alignment table.
    std::vector<std::size_t> before(m + 1), previous(m + 1), current(m + 1);
    for (std::size_t j = 0; j <= m; ++j) previous[j] = j;
    for (std::size_t i = 1; i <= n; ++i) {
        current[0] = i;
        std::size_t rowBest = current[0];
        for (std::size_t j = 1; j <= m; ++j) {
            const std::size_t cost = a[i - 1] == b[j - 1] ? 0 : 1;
            std::size_t d = std::min({previous[j] + 1, current[j - 1] + 1, previous[j - 1] + cost});
            // For "ab" and "ba" at i = j = 2, before[0] + 1 gives 1 where the other three moves
            // give 2.
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) d = std::min(d, before[j - 2] + 1);
            current[j] = d;
            rowBest = std::min(rowBest, d);
        }
        // A swap reaches back two rows but adds one, and a row's best is at most one above the row
        // before it, so no later row can return within the limit.
        if (rowBest > limit) return limit + 1;
        // Rotates the rows without copying; current ends up with the oldest one, which the next
        // turn overwrites in full.
        std::swap(before, previous);
        std::swap(previous, current);
    }
    return std::min(previous[m], limit + 1);
}

void WordList::addText(std::string_view text) {
    const auto& lower = core::cp1251::lowerTable();
    std::string folded, shown;
    std::size_t i = 0;
    while (i < text.size()) {
        if (!isWordByte(static_cast<unsigned char>(text[i]))) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < text.size() && isWordByte(static_cast<unsigned char>(text[end]))) ++end;
        if (end - i >= 2) {
            folded.clear();
            shown.clear();
            for (std::size_t k = i; k < end; ++k) {
                const auto b = static_cast<unsigned char>(text[k]);
                folded += static_cast<char>(foldByte(b));
                shown += static_cast<char>(lower[b]);
            }
            Entry& e = words_[folded];
            // Spellings that fold alike share this entry and its count.
            if (e.count++ == 0) e.shown = shown;
        }
        i = end;
    }
}

std::vector<std::u16string> WordList::nearest(std::u16string_view word, std::size_t most) const {
    const std::optional<std::string> encoded = core::cp1251::encode(word);
    if (!encoded || encoded->empty() || most == 0) return {};
    std::string folded;
    for (const char c : *encoded) folded += static_cast<char>(foldByte(static_cast<unsigned char>(c)));
    const std::size_t limit = folded.size() <= 4 ? 1 : 2;
    struct Candidate {
        std::size_t distance;
        std::uint64_t count;
        const std::string* folded;
        const Entry* entry;
    };
    std::vector<Candidate> found;
    for (const auto& [key, entry] : words_) {
        if (key == folded) continue;
        const std::size_t d = editDistance(folded, key, limit);
        if (d <= limit) found.push_back({d, entry.count, &key, &entry});
    }
    std::sort(found.begin(), found.end(), [](const Candidate& a, const Candidate& b) {
        // The counts stand on opposite sides so that larger ones sort first. Keys are unique, so
        // the map's iteration order never shows in the result.
        return std::tie(a.distance, b.count, *a.folded) < std::tie(b.distance, a.count, *b.folded);
    });
    std::vector<std::u16string> out;
    for (std::size_t i = 0; i < found.size() && out.size() < most; ++i)
        out.push_back(core::cp1251::decode(found[i].entry->shown));
    return out;
}

}  // namespace search
