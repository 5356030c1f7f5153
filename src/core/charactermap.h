// Characters against bytes of the view's text. Screen readers count the
// characters of the text as they read it: every byte one character, except
// that a CR LF pair is one (the line break, read as "\n"). A character index
// is therefore the byte offset less the number of CR LF pairs before it; a
// byte offset between the CR and the LF of a pair maps to that pair's
// character. A lone CR or LF (the program never makes one) stays a
// character of its own.
//
// The pairs are found once, on first use after a change (linear in the
// text), and kept; every conversion is then a binary search over them. The
// owner calls invalidate() whenever the text changes.
#pragma once

#include <string>
#include <vector>

#include "textunits.h"

namespace core {

class CharacterMap {
public:
    // `text` is kept by reference: it must outlive the map.
    explicit CharacterMap(const std::string& text) : text_(text) {}

    int characterCount() const;
    // Clamped to the text: offsets below 0 give 0, past the end the count.
    int toCharacter(Offset offset) const;
    Offset toOffset(int character) const;

    void invalidate() { built_ = false; }
    // The character count the map was last built for, or -1 when it is stale.
    int builtCount() const;

    // The paragraph holding byte `offset` (not between the CR and the LF of
    // a pair): its document line with the line break that ends it.
    TextRange paragraphAt(Offset offset) const;

private:
    void build() const;
    Offset length() const { return static_cast<Offset>(text_.size()); }

    const std::string& text_;
    mutable std::vector<Offset> pairs_;  // byte offset of the CR of each CR LF pair, ascending
    mutable Offset builtLength_ = 0;
    mutable bool built_ = false;
};

}  // namespace core
