#include "printsource.h"

#include "chaptertable.h"
#include "printpages.h"
#include "windowdescription.h"

namespace behaviour::print {

Printout printout(const core::TextView& view, bool aboutPage, int entry, bool selectionOnly) {
    Printout p;
    if (aboutPage) {
        p.header = headerText(control("Label42").caption);
    } else if (entry >= 0 && entry < static_cast<int>(reader::ChapterTable.size())) {
        p.header = headerText(reader::ChapterTable[static_cast<std::size_t>(entry)].caption);
    }
    if (selectionOnly) {
        p.text = selectionToPrint(view.wholeText(), view.selStart(), view.selLength());
    } else if (aboutPage) {
        p.text = aboutPrintText();
    } else {
        p.text = std::string(view.wholeText());
    }
    return p;
}

}  // namespace behaviour::print
