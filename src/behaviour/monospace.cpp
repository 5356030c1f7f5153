/*
 * Picks the monospace font by offering a system's families, best first, to the caller's test and
 * returning the first one it accepts.
 */
#include "monospace.h"

#include <array>

namespace behaviour {

namespace {
constexpr std::array<std::u16string_view, 1> kLinux = {u"Liberation Mono"};
constexpr std::array<std::u16string_view, 3> kWindows = {u"Consolas", u"Courier New", u"Liberation Mono"};
}  // namespace

// The span views a static array, so it stays valid after the call.
std::span<const std::u16string_view> monospaceFamilies(FontSystem system) {
    if (system == FontSystem::Windows) return kWindows;
    return kLinux;
}

std::u16string_view monospaceFamily(FontSystem system, const std::function<bool(std::u16string_view)>& installed) {
    for (std::u16string_view family : monospaceFamilies(system))
        if (installed(family)) return family;
    return {};
}

}  // namespace behaviour
