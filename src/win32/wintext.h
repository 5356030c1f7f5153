// The program's UTF-16 (char16_t) and the Windows API's (wchar_t) are the same
// code units under two types; these only change the type. Every conversion
// of text is in the core (cp1251.h, utf8.h).
#pragma once

#include <string>
#include <string_view>

#include "core/utf8.h"

namespace win {

inline std::wstring wide(std::u16string_view text) { return std::wstring(text.begin(), text.end()); }
// The program's own texts (UTF-8) for the Windows API.
inline std::wstring wide(std::string_view utf8) { return wide(core::utf8::toUtf16(utf8)); }
inline std::u16string u16(std::wstring_view text) { return std::u16string(text.begin(), text.end()); }

}  // namespace win
