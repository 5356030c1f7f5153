// What is printed of what the view shows: its text, or its selection, and
// the caption that heads every page.
#pragma once

#include <string>

#include "textview.h"

namespace behaviour::print {

struct Printout {
    std::string text;  // Windows-1251, line breaks CR LF
    std::u16string header;
};

// The view shows the chapter of ChapterTable entry `entry` (-1: none), or
// the about page, whose rows print as lines under the about entry's
// caption. With `selectionOnly` only the selected text prints, as selected.
Printout printout(const core::TextView& view, bool aboutPage, int entry, bool selectionOnly);

}  // namespace behaviour::print
