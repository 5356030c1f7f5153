// UTF-8 <-> UTF-16: the program's own texts, paths and failure messages are
// UTF-8; the toolkits and the Windows API speak UTF-16. With cp1251.h this is
// every conversion of text the program makes.
#pragma once

#include <string>
#include <string_view>

namespace core::utf8 {

// UTF-8 -> UTF-16. A byte that does not begin a well-formed sequence
// (overlong, a surrogate, past U+10FFFF, cut short) becomes U+FFFD, so that a
// text with a stray byte still reaches the reader.
std::u16string toUtf16(std::string_view utf8);

// UTF-16 -> UTF-8. A surrogate half without its partner becomes U+FFFD.
std::string fromUtf16(std::u16string_view utf16);

}  // namespace core::utf8
