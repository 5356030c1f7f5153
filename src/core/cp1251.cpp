/*
 * Converts between single bytes and UTF-16 through one mapping: ranges that run in step are
 * computed, and the block between them comes from a table, searched linearly on the way back. The
 * string functions loop over that mapping and the lower-case table is derived from it, so a change
 * to the mapping reaches all of them. The only state is that lower-case table, built once on first
 * use.
 */
#include "cp1251.h"

namespace core::cp1251 {
namespace {

// 0x80..0xBF; 0xC0..0xFF are U+0410..U+044F in order.
constexpr char16_t kHigh[64] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,  // 88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,  // 98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,  // A0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,  // A8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,  // B0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,  // B8
};

// Unicode simple lower case, restricted to the characters the code page has.
char32_t simpleLower(char32_t u) {
    if (u >= 'A' && u <= 'Z') return u + 0x20;
    if (u >= 0x0410 && u <= 0x042F) return u + 0x20;  // А..Я
    if (u >= 0x0400 && u <= 0x040F) return u + 0x50;  // Ѐ..Џ
    if (u == 0x0490) return 0x0491;                    // Ґ
    return u;
}

std::array<unsigned char, 256> buildLower() {
    std::array<unsigned char, 256> t{};
    for (int b = 0; b < 256; ++b) {
        // Goes by way of Unicode because the byte distance between the cases varies: 0x81 is
        // U+0403, whose small letter U+0453 is byte 0x83, while 0xC0 becomes 0xE0.
        const int lower = fromUnicode(simpleLower(toUnicode(static_cast<unsigned char>(b))));
        t[b] = static_cast<unsigned char>(lower < 0 ? b : lower);
    }
    return t;
}

}  // namespace

char16_t toUnicode(unsigned char byte) {
    if (byte < 0x80) return byte;
    if (byte >= 0xC0) return static_cast<char16_t>(0x0410 + (byte - 0xC0));
    return kHigh[byte - 0x80];
}

int fromUnicode(char32_t u) {
    if (u < 0x80) return static_cast<int>(u);
    if (u >= 0x0410 && u <= 0x044F) return static_cast<int>(0xC0 + (u - 0x0410));
    // Reached only by code points outside both computed ranges; a miss costs 64 comparisons.
    for (int i = 0; i < 64; ++i)
        if (kHigh[i] == u) return 0x80 + i;
    return -1;
}

std::optional<std::string> encode(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char16_t c : text) {
        const int b = fromUnicode(c);  // a surrogate half never maps
        if (b < 0) return std::nullopt;
        out.push_back(static_cast<char>(b));
    }
    return out;
}

std::string encode(std::u16string_view text, char substitute) {
    // Filled beforehand so that input and output indices line up; a surrogate pair gives two
    // substitutes.
    std::string out(text.size(), substitute);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const int b = fromUnicode(text[i]);
        if (b >= 0) out[i] = static_cast<char>(b);
    }
    return out;
}

std::u16string decode(std::string_view bytes) {
    std::u16string out(bytes.size(), u'\0');
    for (std::size_t i = 0; i < bytes.size(); ++i)
        out[i] = toUnicode(static_cast<unsigned char>(bytes[i]));
    return out;
}

std::u16string decodeLines(std::string_view bytes) {
    std::u16string out(bytes.size(), u'\0');
    std::size_t n = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // A CR that is the last byte has no next byte to test, so it decodes as itself.
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
            out[n++] = u'\n';
            ++i;
        } else {
            out[n++] = toUnicode(static_cast<unsigned char>(bytes[i]));
        }
    }
    // The buffer was sized as if there were no pairs: "a\r\nb" fills three of its four units.
    out.resize(n);
    return out;
}

const std::array<unsigned char, 256>& lowerTable() {
    static const std::array<unsigned char, 256> table = buildLower();
    return table;
}

}  // namespace core::cp1251
