/*
 * Finds a chapter's underlined headings and moves the view between them. One scan over the text
 * collects the headings, and Sections keeps the result for the text the view holds. The menu list
 * and both jumps read that kept list, so none of them scans again while the text stays the same. A
 * jump moves the caret, and the next jump starts from there.
 */
#include "sections.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "cp1251.h"
#include "searchpos.h"

namespace behaviour {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// One line of the text, without its line break.
struct Line {
    std::size_t start = 0, end = 0;
};

// The line starting at `start`; `next` is where the following one starts
// (text.size() + 1 past the last).
Line lineAt(std::string_view text, std::size_t start, std::size_t& next) {
    const void* lf = std::memchr(text.data() + start, '\n', text.size() - start);
    std::size_t end = lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - text.data()) : text.size();
    // Taken before the CR is dropped, so the LF is always stepped over. For "ab\r\n" the line is 0
    // to 2 and `next` is 4, which still yields one empty last line.
    next = end + 1;
    if (end > start && text[end - 1] == '\r') --end;
    return Line{start, end};
}

bool isUnderline(std::string_view text, const Line& line) {
    const std::size_t length = line.end - line.start;
    if (length < 3) return false;
    const char mark = text[line.start];
    if (mark != '=' && mark != '-') return false;
    for (std::size_t i = line.start + 1; i < line.end; ++i)
        if (text[i] != mark) return false;
    return true;
}

}  // namespace

Headings findHeadings(std::string_view text, std::size_t max) {
    Headings found;
    std::size_t next = 0;
    Line above = lineAt(text, 0, next);
    bool aboveUnderlines = false;  // the line above is the underline of the heading before it
    while (next <= text.size()) {
        const Line line = lineAt(text, next, next);
        // After "Title" and "=====", a following "-----" must not turn the "=====" into a heading.
        if (!aboveUnderlines && isUnderline(text, line)) {
            std::size_t first = above.start, last = above.end;
            while (first < last && isBlank(text[first])) ++first;
            while (last > first && isBlank(text[last - 1])) --last;
            if (first < last) {
                // Tested only once a further heading is found, so exactly `max` headings leave
                // `capped` false.
                if (found.list.size() == max) {
                    found.capped = true;
                    break;
                }
                found.list.push_back(
                    Heading{static_cast<core::Offset>(first), static_cast<core::Offset>(last - first)});
                aboveUnderlines = true;
                above = line;
                continue;
            }
        }
        aboveUnderlines = false;
        above = line;
    }
    return found;
}

std::u16string headingCaption(std::string_view text, const Heading& heading) {
    const auto start = static_cast<std::size_t>(std::max<core::Offset>(0, heading.offset));
    // substr throws when the start lies past the end; a length running past the end it cuts by
    // itself.
    if (start >= text.size()) return {};
    const std::string_view words = text.substr(start, static_cast<std::size_t>(heading.length));
    std::u16string caption;
    caption.reserve(words.size());
    for (const char c : words) {
        const auto b = static_cast<unsigned char>(c);
        caption += b < 0x20 ? u' ' : core::cp1251::toUnicode(b);
    }
    return caption;
}

const std::vector<Heading>& Sections::of(int shown) {
    const std::string_view text = memo_.wholeText();
    // Address and length stand in for comparing the contents. A new text of equal length in the
    // same buffer would pass for the old one, so forget() must be called when the text changes.
    // The returned reference lasts until the list is replaced or dropped.
    if (!known_ || known_->shown != shown || known_->data != text.data() || known_->size != text.size())
        known_ = Known{shown, text.data(), text.size(), findHeadings(text, SIZE_MAX).list};
    return known_->headings;
}

Headings Sections::menu(int shown) {
    const std::vector<Heading>& all = of(shown);
    Headings listed;
    listed.capped = all.size() > kSectionsMax;
    listed.list.assign(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(std::min(all.size(), kSectionsMax)));
    return listed;
}

std::optional<Heading> Sections::next(int shown) {
    const std::vector<Heading>& list = of(shown);
    const core::Offset caret = memo_.selStart();
    // Strictly after the caret: with headings at 0, 50 and 90 and the caret at 50, this gives 90
    // and previous() gives 0. From 60, previous() gives 50. Both searches rely on the list being
    // in offset order.
    const auto it = std::upper_bound(list.begin(), list.end(), caret,
                                     [](core::Offset at, const Heading& h) { return at < h.offset; });
    if (it == list.end()) return std::nullopt;
    return *it;
}

std::optional<Heading> Sections::previous(int shown) {
    const std::vector<Heading>& list = of(shown);
    const core::Offset caret = memo_.selStart();
    const auto it = std::lower_bound(list.begin(), list.end(), caret,
                                     [](const Heading& h, core::Offset at) { return h.offset < at; });
    if (it == list.begin()) return std::nullopt;
    return *std::prev(it);
}

void Sections::goTo(const Heading& heading) {
    memo_.setSelStart(heading.offset);
    memo_.setFirstVisible(heading.offset);
    memo_.focus();
    // Read back from the view, so the search position matches where the caret really went.
    SearchPos = memo_.selStart();
}

}  // namespace behaviour
