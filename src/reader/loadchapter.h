// Showing a chapter: the whole text of a file replaces the text view's text.
// The one rule for reading a chapter as its entry shows it, which the search
// over every chapter reads by too.
#pragma once

#include <cstddef>
#include <string>

#include "fileaccess.h"
#include "textview.h"

namespace reader {

// A chapter's text as the view shows it after a click on its entry.
struct ChapterText {
    // Ok, or why there is no text: OpenFailed / ReadFailed (with `error`,
    // the system's code) or TooLarge (over the capacity, on disk or once
    // its line breaks are CR LF).
    ReadResult::Status status = ReadResult::Status::Ok;
    int error = 0;
    std::string text;        // when Ok
    bool cutAtZero = false;  // a zero byte ended the text before the file's end
};

// Reads the file at `path` (relative to the current directory, letter case
// in names ignored) whole, cuts it at its first zero byte, makes every line
// break CR LF and checks the result against `capacity` bytes. A file larger
// than `capacity` is refused from its size alone, before it is read.
ChapterText readChapterAsShown(const char* path, std::size_t capacity);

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
