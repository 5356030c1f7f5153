/*
 * Runs one search step: the encoded term is looked for in the tail from the current offset, and
 * the result goes to the view's selection and the caller's offset. Positions are 1-based so that 0
 * can mean a miss. Sums are made in 64 bits and clamped back.
 */
#include "searchstep.h"

#include <algorithm>
#include <limits>

#include "cp1251.h"
#include "substring.h"

namespace search {
namespace {

constexpr std::int64_t kInt32Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t kInt32Min = std::numeric_limits<std::int32_t>::min();

std::int32_t toOffset(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp(value, kInt32Min, kInt32Max));
}

}  // namespace

std::optional<std::string> encodeTerm(std::u16string_view term) {
    return core::cp1251::encode(term);
}

std::int32_t findInTail(std::string_view text, std::int32_t searchPos, std::string_view term, bool matchCase) {
    const std::size_t start = static_cast<std::size_t>(std::max<std::int32_t>(searchPos, 0));
    if (term.empty() || start >= text.size()) return 0;
    const std::size_t at = findBytes(text.substr(start), term, matchCase);
    if (at == std::string_view::npos || at >= static_cast<std::size_t>(kInt32Max)) return 0;
    return static_cast<std::int32_t>(at + 1);
}

bool searchStep(core::TextView& view, std::int32_t& searchPos, const std::optional<std::string>& term,
                bool matchCase) {
    const std::int32_t from = std::max<std::int32_t>(searchPos, 0);
    const std::int32_t p = term ? findInTail(view.wholeText(), from, *term, matchCase) : 0;
    // From 10 with p = 5 the start is 14; a miss from 10 gives 9.
    view.setSelStart(toOffset(std::int64_t{from} + p - 1));
    // A miss leaves searchPos alone, so the next press searches the same tail.
    if (p == 0) return false;
    // Found: the occurrence lies inside the text, so its length fits an offset.
    view.setSelLength(static_cast<core::Offset>(term->size()));
    // Start 14 and length 3 give 18, so byte 17 is passed over.
    searchPos = toOffset(std::int64_t{view.selStart()} + view.selLength() + 1);
    return true;
}

bool searchStep(core::TextView& view, std::int32_t& searchPos, std::u16string_view term, bool matchCase) {
    return searchStep(view, searchPos, encodeTerm(term), matchCase);
}

}  // namespace search
