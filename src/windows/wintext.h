// Text conversions at the edge of the Windows API. The program's texts are
// UTF-8 in the source and Windows-1251 in the text view's store; every call
// to Windows takes UTF-16. Windows-1251 maps each byte to one UTF-16 code
// unit, so offsets into the view's text are the same in both forms.
#pragma once

#include <string>
#include <string_view>

namespace win {

// UTF-8 -> UTF-16 (the program's own texts, file paths, failure messages).
std::wstring widen(std::string_view utf8);

// UTF-16 -> UTF-8.
std::string narrow(std::wstring_view text);

// Windows-1251 bytes -> UTF-16, one code unit per byte.
std::wstring fromCp1251(std::string_view bytes);

// UTF-16 -> Windows-1251. Every character of the view came from the code
// page, so nothing is lost; a character the code page lacks becomes '?'.
std::string toCp1251(std::wstring_view text);

}  // namespace win
