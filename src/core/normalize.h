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

inline std::string normaliseLineBreaks(std::string_view raw) {
    std::string out;
    out.reserve(normalisedLength(raw));
    normaliseLineBreaks(raw, out);
    return out;
}

}  // namespace core
