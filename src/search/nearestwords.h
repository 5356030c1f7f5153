// The manual's own words, for offering the nearest ones when a term finds
// nothing: a word typed one or two letters off ("таймор") is offered the
// words it most likely meant («таймер»).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace search {

// The edit distance of two byte strings, counting an insertion, a deletion,
// a substitution and the swap of two neighbours as one each; any distance
// over `limit` is reported as limit + 1.
std::size_t editDistance(std::string_view a, std::string_view b, std::size_t limit);

class WordList {
public:
    // Adds every word of a Windows-1251 text (runs of letters, digits and
    // '_' of two or more bytes).
    void addText(std::string_view text);
    std::size_t size() const { return words_.size(); }

    // Up to `most` words of the list nearest to `word`: one letter off for a
    // word of up to four letters, up to two off for a longer one, compared
    // folded (case ignored, ё as е). The nearest first, then the ones the
    // manual uses most, then in the code page's order; each in small
    // letters as the manual writes it (ё kept). The word itself, folded, is
    // never offered. Nothing for a word with a character the code page
    // lacks.
    std::vector<std::u16string> nearest(std::u16string_view word, std::size_t most = 3) const;

private:
    struct Entry {
        std::string shown;  // lower-cased, ё kept: the first spelling met
        std::uint64_t count = 0;
    };
    std::unordered_map<std::string, Entry> words_;  // by folded spelling
};

}  // namespace search
