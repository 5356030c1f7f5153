// Find Next: one search step over the text view's text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "textview.h"

namespace search {

// The term typed into the Find dialog, as Windows-1251 bytes; nothing when it
// holds a character the code page lacks (such a term is never found; no '?'
// stands in for the character).
std::optional<std::string> encodeTerm(std::u16string_view term);

// 1-based position of the first occurrence of `term` in the tail of `text`
// that starts at byte `searchPos`, or 0 when there is none. The tail is empty
// when searchPos >= text.size(); a negative searchPos counts as 0. An empty
// term is never found. Without `matchCase`, tail and term compare through the
// Windows-1251 lower-casing. `text` must be shorter than INT32_MAX bytes (the
// text view's capacity guarantees it).
std::int32_t findInTail(std::string_view text, std::int32_t searchPos, std::string_view term, bool matchCase);

// One Find Next press on `view`, starting at `searchPos`:
//   p = findInTail(view.wholeText(), searchPos, term, matchCase) (0 without a term);
//   the selection start becomes searchPos + p - 1 with an empty selection
//   (not found: one before searchPos; -1 only drops the selection, the caret
//   stays; past the end the caret goes to the end);
//   when found, the occurrence is selected and searchPos moves one past its
//   end.
// Returns whether the term was found; asking the not-found question is the
// caller's business.
bool searchStep(core::TextView& view, std::int32_t& searchPos, const std::optional<std::string>& term,
                bool matchCase);

// The same with the dialog's UTF-16 term.
bool searchStep(core::TextView& view, std::int32_t& searchPos, std::u16string_view term, bool matchCase);

}  // namespace search
