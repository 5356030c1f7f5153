// The units of the view's text, in one place for everything that steps over
// or groups it: the display-row layout, the view's caret movement and what
// screen readers are told. The text is Windows-1251 bytes whose line breaks
// are CR LF pairs.
//
//   character  one byte, except that a CR LF pair is one character: the
//              line break;
//   blank      a space or a tab, or a CR or an LF standing alone (the program
//              never stores one; should one come, it reads as a blank);
//   word       a run of bytes that are neither blanks nor line breaks, i.e.
//              of any byte but space, tab, CR and LF (punctuation included);
//   sentence   text up to and including the blanks and line breaks that
//              follow '.', '!', '?' or '…' (closing quotes and brackets may
//              come between the mark and those blanks), or that hold an
//              empty line;
//   paragraph  a document line with the line break that ends it (see
//              CharacterMap).
//
// Offsets past the text are clamped wherever a function takes one.
#pragma once

#include <string_view>

#include "layout.h"

namespace core {

// A range of byte offsets [from, to).
struct TextRange {
    Offset from = 0;
    Offset to = 0;
    bool operator==(const TextRange&) const = default;
};

// A byte that belongs to a word: anything but space, tab, CR and LF. Every
// other byte is a blank or a half of a line break.
constexpr bool isWordByte(unsigned char c) { return c != ' ' && c != '\t' && c != '\r' && c != '\n'; }

// A line break (CR LF) starts at byte `p`.
inline bool lineBreakAt(std::string_view text, Offset p) {
    return p >= 0 && static_cast<std::size_t>(p) + 1 < text.size() && text[static_cast<std::size_t>(p)] == '\r' &&
           text[static_cast<std::size_t>(p) + 1] == '\n';
}

// Byte `p` is either half of a line break.
inline bool inLineBreak(std::string_view text, Offset p) { return lineBreakAt(text, p) || lineBreakAt(text, p - 1); }

// Byte `p` (inside the text) is a blank.
inline bool isBlankAt(std::string_view text, Offset p) {
    return !isWordByte(static_cast<unsigned char>(text[static_cast<std::size_t>(p)])) && !inLineBreak(text, p);
}

// One character on from `p`, or back from it: a line break is one step.
// From between the CR and the LF of a pair a step ends on that pair's edge.
Offset nextCharacter(std::string_view text, Offset p);
Offset previousCharacter(std::string_view text, Offset p);

// Word steps, as Ctrl+Right and Ctrl+Left take them. On: past the rest of
// the word and the blanks after it; a line break is a stop of its own (the
// step from a line's end goes past the break and the blanks after it).
// Back: to the start of the word before `p`, over the blanks between; from
// a line's start, to the end of the line before; after blanks that follow a
// line break, to the start of those blanks.
Offset nextWordStop(std::string_view text, Offset p);
Offset previousWordStop(std::string_view text, Offset p);

// The word holding byte `p` (double-click); an empty range at `p` when that
// byte belongs to no word.
TextRange wordAround(std::string_view text, Offset p);

// The word item holding byte `p`, as screen readers read words: a word with
// the blanks after it; blanks at a line's start, and each line break, are
// items of their own. Byte `p` must lie inside the text, not between the CR
// and the LF of a pair.
TextRange wordItemAt(std::string_view text, Offset p);

// The sentence holding byte `p` (inside the text). Linear in the sentence's length.
TextRange sentenceAt(std::string_view text, Offset p);

// Where a piece of about `size` bytes that starts at `from` ends, for a view
// that takes a long text a piece at a time: after the last line break in the
// piece's second half, else after `size` bytes but never between the CR and
// the LF of a line break; at most the text's end. A piece is never empty
// while text is left.
Offset pieceEnd(std::string_view text, Offset from, Offset size);

// Where the first step of handing over the bytes [from, to) ends when no step
// may hold more than `run` bytes of one line (a view that lays out a long
// line in a time that grows faster than its length takes it in such steps):
// `to`, or `run` bytes into the first line part in the range that is longer
// than that, never between the CR and the LF of a line break.
Offset lineRunEnd(std::string_view text, Offset from, Offset to, Offset run);

}  // namespace core
