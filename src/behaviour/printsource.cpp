/*
 * Chooses a print job's heading and its bytes in two independent calls, so both need the same
 * aboutPage value.
 */
#include "printsource.h"

#include "chaptertable.h"
#include "printpages.h"
#include "windowdescription.h"

namespace behaviour::print {

std::u16string printHeader(bool aboutPage, int entry) {
    if (aboutPage) return headerText(control("Label42").caption);
    // Without the lower bound, -1 would become a huge index in the cast.
    if (entry >= 0 && entry < static_cast<int>(reader::ChapterTable.size()))
        return headerText(reader::ChapterTable[static_cast<std::size_t>(entry)].caption);
    return {};
}

std::string printText(const core::TextView& view, bool aboutPage, bool selectionOnly) {
    // Tested before aboutPage, so a selection there prints alone.
    if (selectionOnly) return selectionToPrint(view.wholeText(), view.selStart(), view.selLength());
    if (aboutPage) return aboutPrintText();
    return std::string(view.wholeText());
}

}  // namespace behaviour::print
