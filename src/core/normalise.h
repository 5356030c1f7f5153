// Line-break normalisation of a chapter's bytes as loaded.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace core {

// The part of `raw` that the view shows: everything before the first zero byte.
std::string_view cutAtZero(std::string_view raw);

// Length of `raw` after normalisation, without building it.
std::size_t normalisedLength(std::string_view raw);

// Every CR LF pair, lone CR and lone LF becomes one CR LF (so LF CR becomes two
// line breaks). Appends to `out`.
void normaliseLineBreaks(std::string_view raw, std::string& out);

// The same, inside `text` itself: the result replaces it. `length` is
// normalisedLength(text), which the caller has already worked out. The text
// grows into the string's spare capacity when that is enough, so that a large
// text never needs a second copy of itself; otherwise the string is enlarged
// as usual.
void normaliseLineBreaksInPlace(std::string& text, std::size_t length);

inline void normaliseLineBreaksInPlace(std::string& text) { normaliseLineBreaksInPlace(text, normalisedLength(text)); }

inline std::string normaliseLineBreaks(std::string_view raw) {
    std::string out;
    out.reserve(normalisedLength(raw));
    normaliseLineBreaks(raw, out);
    return out;
}

}  // namespace core
