// The font of the monospace choice ("Моноширинный шрифт", Ctrl+M): chapters
// shown in a fixed-pitch font with Cyrillic letters, so that the tables and
// the aligned comments of the code examples keep their columns. The font has
// the text size's pixel height; whether it is shown at all (not on the about
// page) is the text size's rule (textsize.h).
#pragma once

#include <functional>
#include <span>
#include <string_view>

namespace behaviour {

enum class FontSystem { Linux, Windows };

// The families to look for, best first. Linux: Liberation Mono (Debian's
// fonts-liberation, a dependency of the program). Windows: Consolas (Vista
// on), else Courier New (every version); Liberation Mono last, which is what
// Wine finds on a Linux machine that has no Windows fonts.
std::span<const std::u16string_view> monospaceFamilies(FontSystem system);

// The first family of `system`'s list that `installed` says is there; an
// empty view when none is, and the toolkit's own fixed-pitch font is taken.
std::u16string_view monospaceFamily(FontSystem system, const std::function<bool(std::u16string_view)>& installed);

}  // namespace behaviour
