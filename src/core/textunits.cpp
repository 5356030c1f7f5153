/*
 * Steps over Windows-1251 text and cuts it into characters, words, sentences and pieces, working
 * on byte offsets. The functions keep no state: each reads the view it is given and returns an
 * offset or a half-open range. What counts as a word byte, a blank or a line break is decided by
 * the small predicates in the header, so the stepping, grouping and cutting code agrees on CR LF
 * pairs.
 */
#include "textunits.h"

#include <algorithm>

namespace core {

namespace {

Offset sizeOf(std::string_view text) { return static_cast<Offset>(text.size()); }

// The cast matters where char is signed: bytes such as 0x85 would otherwise be negative and never
// equal the constants they are compared with.
unsigned char byteAt(std::string_view text, Offset p) {
    return static_cast<unsigned char>(text[static_cast<std::size_t>(p)]);
}

bool wordAt(std::string_view text, Offset p) { return isWordByte(byteAt(text, p)); }

// '.', '!', '?' and '…' (0x85) end a sentence.
bool isSentenceMark(unsigned char c) { return c == '.' || c == '!' || c == '?' || c == 0x85; }

// Quotes and brackets that may close a sentence after its mark: " ' ) ] » ” ’
bool isCloser(unsigned char c) {
    return c == '"' || c == '\'' || c == ')' || c == ']' || c == 0xBB || c == 0x94 || c == 0x92;
}

// Whether a sentence starts at `q`: the text's start, or a word byte after
// blanks and line breaks that follow a sentence mark or hold an empty line.
bool sentenceStartsAt(std::string_view text, Offset q) {
    if (q == 0) return true;
    if (q >= sizeOf(text) || !wordAt(text, q) || wordAt(text, q - 1)) return false;
    Offset p = q;
    int breaks = 0;
    while (p > 0 && !wordAt(text, p - 1)) {
        // Walking back, only the CR of a pair satisfies this, so a pair counts once. In
        // "Hi\r\n\r\nYo" the walk from 'Y' finds two breaks, hence an empty line and a new
        // sentence without any mark.
        if (lineBreakAt(text, p - 1)) ++breaks;
        --p;
    }
    if (p == 0) return false;  // only blanks before it: the first sentence goes on
    if (breaks >= 2) return true;
    while (p > 0 && isCloser(byteAt(text, p - 1))) --p;
    return p > 0 && isSentenceMark(byteAt(text, p - 1));
}

}  // namespace

Offset nextCharacter(std::string_view text, Offset p) {
    const Offset n = sizeOf(text);
    if (p >= n) return n;
    if (p < 0) return 0;
    return lineBreakAt(text, p) ? p + 2 : p + 1;
}

Offset previousCharacter(std::string_view text, Offset p) {
    p = std::min(p, sizeOf(text));
    if (p <= 0) return 0;
    // From 3 in "a\r\n" the pair at 1 is found and the step ends at 1. A negative p - 2 is fine,
    // as lineBreakAt answers false for it.
    return lineBreakAt(text, p - 2) ? p - 2 : p - 1;
}

Offset nextWordStop(std::string_view text, Offset p) {
    const Offset n = sizeOf(text);
    p = std::max<Offset>(p, 0);
    if (p >= n) return n;
    if (inLineBreak(text, p)) {
        p = nextCharacter(text, p);
    } else {
        while (p < n && wordAt(text, p)) ++p;
    }
    while (p < n && isBlankAt(text, p)) ++p;
    return p;
}

Offset previousWordStop(std::string_view text, Offset p) {
    p = std::clamp<Offset>(p, 0, sizeOf(text));
    const Offset from = p;
    while (p > 0 && isBlankAt(text, p - 1)) --p;
    // In "ab\r\n  cd" the step from 6 skips two blanks and stops at 4, the line's first blank;
    // from 4 nothing was skipped, so it crosses the break to 2.
    if (p > 0 && inLineBreak(text, p - 1)) return p == from ? previousCharacter(text, p) : p;
    while (p > 0 && wordAt(text, p - 1)) --p;
    return p;
}

TextRange wordAround(std::string_view text, Offset p) {
    const Offset n = sizeOf(text);
    p = std::clamp<Offset>(p, 0, n);
    if (p == n || !wordAt(text, p)) return {p, p};
    Offset from = p, to = p;
    while (from > 0 && wordAt(text, from - 1)) --from;
    while (to < n && wordAt(text, to)) ++to;
    return {from, to};
}

TextRange wordItemAt(std::string_view text, Offset p) {
    const Offset n = sizeOf(text);
    if (lineBreakAt(text, p)) return {p, p + 2};
    Offset from = p;
    if (isBlankAt(text, p)) {
        while (from > 0 && isBlankAt(text, from - 1)) --from;
        // In "  ab cd" byte 1 gives {0, 2}. Byte 4 follows a word instead, so the code below goes
        // back to that word and gives {2, 5}.
        if (from == 0 || inLineBreak(text, from - 1)) {  // blanks opening a line
            Offset to = p;
            while (to < n && isBlankAt(text, to)) ++to;
            return {from, to};
        }
    }
    while (from > 0 && wordAt(text, from - 1)) --from;  // back to the word's start
    Offset to = from;
    while (to < n && wordAt(text, to)) ++to;
    while (to < n && isBlankAt(text, to)) ++to;
    return {from, to};
}

TextRange sentenceAt(std::string_view text, Offset p) {
    Offset from = p;
    while (!sentenceStartsAt(text, from)) --from;
    Offset to = p + 1;
    while (to < sizeOf(text) && !sentenceStartsAt(text, to)) ++to;
    return {from, to};
}

Offset pieceEnd(std::string_view text, Offset from, Offset size) {
    const Offset length = sizeOf(text);
    from = std::clamp<Offset>(from, 0, length);
    if (size < 1) size = 1;
    // Comparing with what is left, rather than adding first, keeps from + size below the text's
    // length and free of overflow.
    if (size >= length - from) return length;
    const Offset end = from + size;
    const std::size_t half = static_cast<std::size_t>(from + size / 2);
    const std::size_t lf = text.rfind('\n', static_cast<std::size_t>(end) - 1);
    // With from 0 and size 10, an LF at 7 ends the piece at 8, while one at 4 lies before the half
    // and the piece runs to 10.
    if (lf != std::string_view::npos && lf >= half) return static_cast<Offset>(lf) + 1;
    return lineBreakAt(text, end - 1) ? end + 1 : end;
}

Offset lineRunEnd(std::string_view text, Offset from, Offset to, Offset run) {
    to = std::clamp<Offset>(to, 0, sizeOf(text));
    from = std::clamp<Offset>(from, 0, to);
    if (run < 1) run = 1;
    for (Offset p = from; p < to;) {
        const std::size_t lf = text.find('\n', static_cast<std::size_t>(p));
        const Offset lineEnd = lf == std::string_view::npos ? to : std::min<Offset>(to, static_cast<Offset>(lf) + 1);
        if (lineEnd - p > run) {
            const Offset cut = p + run;
            // The line part is longer than run, so cut lies before its end and cut + 1 cannot pass
            // `to`.
            return lineBreakAt(text, cut - 1) ? cut + 1 : cut;
        }
        p = lineEnd;
    }
    return to;
}

}  // namespace core
