// The plain way to do a search step, to check the fast one against: copy the
// tail, lower-case the copy and the term, std::string::find.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "cp1251.h"
#include "textmodel.h"

namespace search::reference {

// The result counts from 1 within the tail, so 0 can mean not found: "abab" from 3 leaves the tail
// "b", and the term "b" gives 1. A start at or past the end leaves an empty tail.
inline std::int32_t findInTail(std::string_view text, std::int32_t searchPos, std::string_view term, bool matchCase) {
    const std::size_t start = static_cast<std::size_t>(std::max<std::int32_t>(searchPos, 0));
    std::string tail = start < text.size() ? std::string(text.substr(start)) : std::string();
    std::string t(term);
    if (!matchCase) {
        for (std::string* s : {&tail, &t})
            for (char& c : *s) c = static_cast<char>(core::cp1251::toLower(static_cast<unsigned char>(c)));
    }
    if (t.empty()) return 0;
    const std::size_t at = tail.find(t);
    return at == std::string::npos ? 0 : static_cast<std::int32_t>(at + 1);
}

inline bool searchStep(core::TextModel& view, std::int32_t& searchPos, const std::optional<std::string>& term,
                       bool matchCase) {
    const std::int32_t p = term ? findInTail(view.text(), searchPos, *term, matchCase) : 0;
    // Runs on a miss too, as p is then 0: from 4 the caret goes to 3.
    view.setSelStart(std::max<std::int32_t>(searchPos, 0) + p - 1);
    if (p > 0) {
        view.setSelLength(static_cast<core::Offset>(term->size()));
        // One past the end of the match, so a match at 0..2 sets 3 and the byte at 2 is skipped.
        searchPos = view.selStart() + view.selLength() + 1;
    }
    return p > 0;
}

}  // namespace search::reference
