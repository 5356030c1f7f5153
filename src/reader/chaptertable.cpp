/*
 * Scans the static table for an exact label, returning a pointer into it.
 */
#include "chaptertable.h"

namespace reader {

const ChapterEntry* findChapter(std::string_view entry) {
    for (const ChapterEntry& e : ChapterTable)
        if (e.entry == entry) return &e;
    return nullptr;
}

}  // namespace reader
