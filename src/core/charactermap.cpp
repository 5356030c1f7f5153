#include "charactermap.h"

#include <algorithm>
#include <cstring>

namespace core {

void CharacterMap::build() const {
    // Also rebuilt when the length shows a change nobody reported.
    if (built_ && builtLength_ == length()) return;
    pairs_.clear();
    const char* data = text_.data();
    const char* end = data + text_.size();
    for (const char* p = data; (p = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)))); ++p) {
        if (p > data && p[-1] == '\r') pairs_.push_back(static_cast<Offset>(p - 1 - data));
    }
    builtLength_ = length();
    built_ = true;
}

int CharacterMap::characterCount() const {
    build();
    return builtLength_ - static_cast<int>(pairs_.size());
}

int CharacterMap::builtCount() const { return built_ ? builtLength_ - static_cast<int>(pairs_.size()) : -1; }

int CharacterMap::toCharacter(Offset offset) const {
    build();
    offset = std::clamp<Offset>(offset, 0, builtLength_);
    // Every pair starting before the offset counts one byte less; a pair the
    // offset splits counts too, which puts the offset on the pair's character.
    const auto before = std::lower_bound(pairs_.begin(), pairs_.end(), offset) - pairs_.begin();
    return offset - static_cast<int>(before);
}

Offset CharacterMap::toOffset(int character) const {
    const int count = characterCount();
    character = std::clamp(character, 0, count);
    // Pair j is the character pairs_[j] - j; those before `character` each
    // add a byte. That position rises with j, so a binary search finds them.
    std::size_t lo = 0, hi = pairs_.size();
    while (lo < hi) {
        const std::size_t mid = lo + (hi - lo) / 2;
        if (pairs_[mid] - static_cast<Offset>(mid) < character) {
            lo = mid + 1;
        } else {
            hi = mid;
        }
    }
    return character + static_cast<Offset>(lo);
}

TextRange CharacterMap::paragraphAt(Offset offset) const {
    build();
    const auto next = std::lower_bound(pairs_.begin(), pairs_.end(), offset);
    const Offset from = next == pairs_.begin() ? 0 : *(next - 1) + 2;
    const Offset to = next == pairs_.end() ? builtLength_ : *next + 2;
    return {from, to};
}

}  // namespace core
