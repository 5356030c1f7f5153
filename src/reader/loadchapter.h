// Showing a chapter: the whole text of a file replaces the text view's text.
#pragma once

#include "textview.h"

namespace reader {

// Reads the file at `path` (relative to the current directory, letter case
// in names ignored), makes every line break CR LF and sets the text up to a
// zero byte as the view's text with the caret at the top. A whole text equal
// to the one shown leaves the view untouched (caret, selection, scroll); a
// text that holds a zero byte is therefore never the same as the one shown.
// Raises core::Failure, leaving the view as it was, with
//   Cannot open file "<full path>". <system error text>
// when the file cannot be opened or read, and
//   core::kCapacityMessage
// when the text is larger than the view holds.
void LoadChapter(core::TextView& view, const char* path);

}  // namespace reader
