// Showing a chapter: the whole text of a file replaces the text view's text.
#pragma once

#include "textview.h"

namespace reader {

// Reads the file at `path` (relative to the current directory, letter case
// in names ignored), makes every line break CR LF, cuts the text at a zero
// byte and sets it as the view's text with the caret at the top. A text equal
// to the one shown leaves the view untouched (caret, selection, scroll).
// Raises core::Failure, leaving the view as it was, with
//   Cannot open file "<full path>". <system error text>
// when the file cannot be opened or read, and
//   Text exceeds memo capacity
// when the text is larger than the view holds.
void LoadChapter(core::TextView& view, const char* path);

}  // namespace reader
