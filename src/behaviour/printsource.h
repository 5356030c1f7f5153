// What is printed of what the view shows: its text, or its selection, and
// the caption that heads every page.
#pragma once

#include <string>

#include "textview.h"

namespace behaviour::print {

// The view shows the chapter of ChapterTable entry `entry` (-1: none), or
// the about page. Its pages are headed by the entry's caption (the about
// entry's on the about page; nothing with no entry).
std::u16string printHeader(bool aboutPage, int entry);

// The text printed (Windows-1251, line breaks CR LF): with `selectionOnly`
// the selected text, as selected; else the view's text, or on the about
// page its rows as lines. A copy: the view may change while a job prints.
std::string printText(const core::TextView& view, bool aboutPage, bool selectionOnly);

}  // namespace behaviour::print
