// Tying the chapter entries of ChapterTable to a front-end's handlers.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "chaptertable.h"

namespace behaviour {

// The entry named `name` ("Label15"), looked up while compiling: a name the
// table lacks does not compile.
consteval const reader::ChapterEntry& chapterEntry(std::string_view name) {
    for (const reader::ChapterEntry& e : reader::ChapterTable)
        if (e.entry == name) return e;
    throw std::logic_error("no such chapter entry");
}

// The place of `entry` in ChapterTable, which is also the reading order of
// the pages (page 1 top to bottom, then page 2); -1 for no entry of the table.
int entryIndex(const reader::ChapterEntry& entry);

template <class Handler>
struct EntryHandler {
    std::string_view entry;  // "Label15"
    Handler handler;
};

// The handlers in ChapterTable's order, one for each entry. Throws
// std::logic_error naming the entry when an entry of the table has no
// handler or two, or a handler names no entry: the window refuses to start
// with an entry that would silently do nothing.
template <class Handler>
std::array<Handler, reader::ChapterTable.size()> bindEntries(std::span<const EntryHandler<Handler>> handlers) {
    std::array<Handler, reader::ChapterTable.size()> bound{};
    std::array<bool, reader::ChapterTable.size()> seen{};
    for (const EntryHandler<Handler>& h : handlers) {
        std::size_t i = 0;
        while (i < reader::ChapterTable.size() && reader::ChapterTable[i].entry != h.entry) ++i;
        if (i == reader::ChapterTable.size())
            throw std::logic_error("a handler for \"" + std::string(h.entry) + "\", which is no chapter entry");
        if (seen[i]) throw std::logic_error("two handlers for the chapter entry \"" + std::string(h.entry) + "\"");
        seen[i] = true;
        bound[i] = h.handler;
    }
    for (std::size_t i = 0; i < seen.size(); ++i)
        if (!seen[i])
            throw std::logic_error("no handler for the chapter entry \"" + std::string(reader::ChapterTable[i].entry) + "\"");
    return bound;
}

template <class Handler, std::size_t N>
std::array<Handler, reader::ChapterTable.size()> bindEntries(const EntryHandler<Handler> (&handlers)[N]) {
    return bindEntries(std::span<const EntryHandler<Handler>>(handlers));
}

}  // namespace behaviour
