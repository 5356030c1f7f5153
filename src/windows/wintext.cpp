/*
 * Converts strings between UTF-16 and either UTF-8, through the Windows API, or CP1251, one unit
 * at a time through the core's table functions.
 */
#include "wintext.h"

#include <windows.h>

#include "cp1251.h"

namespace win {

std::wstring widen(std::string_view utf8) {
    // The API treats a length of 0 as an error, so empty text returns early. Otherwise the first
    // call only measures and the second fills.
    if (utf8.empty()) return {};
    const int size = static_cast<int>(utf8.size());
    const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
    std::wstring out(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, out.data(), length);
    return out;
}

std::string narrow(std::wstring_view text) {
    if (text.empty()) return {};
    const int size = static_cast<int>(text.size());
    const int length = WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), size, out.data(), length, nullptr, nullptr);
    return out;
}

std::wstring fromCp1251(std::string_view bytes) {
    std::wstring out(bytes.size(), L'\0');
    // The cast keeps bytes from 0x80 up from becoming negative.
    for (std::size_t i = 0; i < bytes.size(); ++i)
        out[i] = static_cast<wchar_t>(core::cp1251::toUnicode(static_cast<unsigned char>(bytes[i])));
    return out;
}

std::string toCp1251(std::wstring_view text) {
    std::string out(text.size(), '\0');
    for (std::size_t i = 0; i < text.size(); ++i) {
        const int byte = core::cp1251::fromUnicode(static_cast<char32_t>(text[i]));
        // A character with no CP1251 byte becomes "?", so the length never changes.
        out[i] = static_cast<char>(byte < 0 ? '?' : byte);
    }
    return out;
}

}  // namespace win
