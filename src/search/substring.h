// Fast substring search over Windows-1251 bytes, with or without the code
// page's letter-case folding. Never copies or folds the text it searches.
#pragma once

#include <cstddef>
#include <string_view>

namespace search {

// Index of the first occurrence of `needle` in `haystack`, or npos. An empty
// needle is never found. Without `matchCase` a byte matches every byte with
// the same core::cp1251::toLower form.
//
// Candidates are filtered 16 bytes at a time on the needle's first and last
// bytes (both case variants of each when folding) and then confirmed byte by
// byte; builds without SSE2 use the portable scan below.
std::size_t findBytes(std::string_view haystack, std::string_view needle, bool matchCase);

namespace detail {
// The portable scan; exposed so that it is checked on every machine.
std::size_t findBytesScalar(std::string_view haystack, std::string_view needle, bool matchCase);
}  // namespace detail

}  // namespace search
