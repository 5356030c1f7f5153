// Windows-1251: the single-byte code page of every chapter file and of the
// program's own Russian texts.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace core::cp1251 {

// Byte -> Unicode code point, as the Windows code page maps it. All 256 bytes
// are mapped; 0x98 has no character of its own and maps to the C1 control
// U+0098, so that every byte round-trips.
char16_t toUnicode(unsigned char byte);

// Unicode code point -> byte, or -1 when the code page has no such character.
int fromUnicode(char32_t codePoint);

// Encodes UTF-16 text. Returns nothing when any character has no
// Windows-1251 form (no best-fit substitution: '?' would match a real '?').
std::optional<std::string> encode(std::u16string_view text);
// The same where every character is known to come from the code page (text
// read back from a control that was given it); any other becomes `substitute`.
std::string encode(std::u16string_view text, char substitute);

// Decodes bytes to UTF-16, one code unit per byte.
std::u16string decode(std::string_view bytes);

// Decodes bytes as text leaves the view (the clipboard): each CR LF pair
// becomes one line feed, every other byte decodes as decode() does. One pass,
// however long the text and however many its line breaks.
std::u16string decodeLines(std::string_view bytes);

// The code page's lower-casing: Latin and Cyrillic capitals (Ё, Ђ, Ѓ, Ў, Ґ...
// included) become their small letters, every other byte is unchanged.
// Built from the code page's own mapping and Unicode's simple lower case.
const std::array<unsigned char, 256>& lowerTable();

inline unsigned char toLower(unsigned char byte) { return lowerTable()[byte]; }

}  // namespace core::cp1251
