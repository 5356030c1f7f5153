// A chapter's sections: its headings, as the chapters write them, and going
// from one to the next.
//
// A heading is a line with something besides blanks on it, directly followed
// by a line of three or more "=" or three or more "-" and nothing else (the
// underline); the chapter's title is its first. A line of dashes with no
// such line above it, and an underline itself, is no heading.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "layout.h"
#include "textview.h"
#include "vocabulary.h"

namespace behaviour {

// The most headings the sections menu lists; past them it says so.
inline constexpr std::size_t kSectionsMax = 1000;

// The menu's greyed items (vocabulary.h): kNoSections when the chapter has
// no heading, kSectionsCapped last when it has more than kSectionsMax.

struct Heading {
    core::Offset offset = 0;  // its first character (after the line's indentation)
    core::Offset length = 0;  // up to the end of its line, trailing blanks left out
};

struct Headings {
    std::vector<Heading> list;  // in order, at most the limit asked for
    bool capped = false;        // more headings follow the last one listed
};

// The headings of `text` (the view's text: Windows-1251, lines ending in
// CR LF; a lone LF ends a line too), in one pass, linear in the text. At most
// `max` are listed.
Headings findHeadings(std::string_view text, std::size_t max = kSectionsMax);

// A heading's words as the menu shows them.
std::u16string headingCaption(std::string_view text, const Heading& heading);

// The headings of what the view shows, found on first use for a text and
// kept until the view shows another. Going to a heading puts the caret on
// its first character with an empty selection and its line at the top of
// the view (as far as the text allows), and gives the focus to the text.
class Sections {
public:
    explicit Sections(core::TextView& memo) : memo_(memo) {}

    // Every heading of the text shown as `shown` (ChapterTable index): found
    // now unless found already for that chapter's current text.
    const std::vector<Heading>& of(int shown);
    // What the sections menu lists: the first kSectionsMax of them, `capped`
    // when more follow.
    Headings menu(int shown);
    // The view now shows another text: what was found is dropped.
    void forget() { known_.reset(); }

    // The heading after / before the caret's offset (Alt+Down / Alt+Up),
    // among all of them, also past the menu's last; nothing at either end.
    std::optional<Heading> next(int shown);
    std::optional<Heading> previous(int shown);
    // Puts the view at `heading` as above; `SearchPos` follows the caret,
    // as after any caret movement.
    void goTo(const Heading& heading);

private:
    struct Known {
        int shown;
        const char* data;  // the text found in, as the view held it
        std::size_t size;
        std::vector<Heading> headings;
    };
    core::TextView& memo_;
    std::optional<Known> known_;
};

}  // namespace behaviour
