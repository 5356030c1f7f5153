#include "keyboardlayout.h"

#include <algorithm>

namespace search {

namespace {

// The same keys, in key order, in the two layouts; capitals are the
// shifted keys.
constexpr std::u16string_view kLatin = u"qwertyuiop[]asdfghjkl;'zxcvbnm,.`QWERTYUIOP{}ASDFGHJKL:ZXCVBNM<>~";
constexpr std::u16string_view kCyrillic = u"йцукенгшщзхъфывапролджэячсмитьбюёЙЦУКЕНГШЩЗХЪФЫВАПРОЛДЖЯЧСМИТЬБЮЁ";
static_assert(kLatin.size() == kCyrillic.size());

bool isCyrillic(char16_t c) { return c >= 0x0400 && c <= 0x04FF; }

}  // namespace

std::u16string switchLayout(std::u16string_view term) {
    const bool fromCyrillic = std::any_of(term.begin(), term.end(), isCyrillic);
    const std::u16string_view from = fromCyrillic ? kCyrillic : kLatin;
    const std::u16string_view to = fromCyrillic ? kLatin : kCyrillic;
    std::u16string out(term);
    for (char16_t& c : out) {
        const std::size_t at = from.find(c);
        if (at != std::u16string_view::npos) c = to[at];
    }
    return out;
}

}  // namespace search
