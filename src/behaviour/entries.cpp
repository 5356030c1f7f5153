/*
 * Finds an entry's table index by comparing names, so a copy matches too.
 */
#include "entries.h"

namespace behaviour {

int entryIndex(const reader::ChapterEntry& entry) {
    for (std::size_t i = 0; i < reader::ChapterTable.size(); ++i)
        if (reader::ChapterTable[i].entry == entry.entry) return static_cast<int>(i);
    return -1;
}

}  // namespace behaviour
