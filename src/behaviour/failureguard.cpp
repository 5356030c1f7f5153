/*
 * Turns a failure's UTF-8 message into UTF-16 text for the error box, decoding first and then
 * deciding on the full stop.
 */
#include "failureguard.h"

#include <cstdint>

namespace behaviour {

std::u16string fromUtf8(std::string_view s) {
    std::u16string out;
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        const auto b = static_cast<unsigned char>(s[i]);
        int extra = b < 0x80 ? 0 : (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : (b & 0xF8) == 0xF0 ? 3 : -1;
        std::uint32_t cp = extra == 0 ? b : extra == 1 ? (b & 0x1Fu) : extra == 2 ? (b & 0x0Fu) : (b & 0x07u);
        bool ok = extra >= 0 && i + static_cast<std::size_t>(extra) < s.size();
        for (int k = 1; ok && k <= extra; ++k) {
            const auto c = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
            ok = (c & 0xC0) == 0x80;
            cp = (cp << 6) | (c & 0x3Fu);
        }
        // The least code point for each length, which rejects overlong forms: C0 80 decodes to 0,
        // below 0x80.
        static constexpr std::uint32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
        ok = ok && cp >= kLeast[extra < 0 ? 0 : extra] && cp <= 0x10FFFF && (cp < 0xD800 || cp > 0xDFFF);
        if (!ok) {
            out += u'\uFFFD';
            // Skips one byte only, so a valid character right after a broken lead byte is still
            // decoded.
            ++i;
            continue;
        }
        // Needs a surrogate pair: U+1F600 leaves 0xF600, giving D83D and DE00.
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (cp >> 10));
            out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

std::u16string errorBoxText(std::string_view message) {
    std::u16string text = fromUtf8(message);
    // Compares code units: "e" and "?" gain a full stop, "!" and "." do not.
    if (!text.empty() && text.back() > u'.') text += u'.';
    return text;
}

}  // namespace behaviour
