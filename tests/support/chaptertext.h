// Text as the tests write it and as the view holds it: Windows-1251 bytes
// with CR LF line breaks, and a chapter file the way the view shows it.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "cp1251.h"
#include "normalise.h"

namespace testsupport {

// Unicode text to Windows-1251 bytes; every character a test writes has one.
inline std::string cp(std::u16string_view text) { return core::cp1251::encode(text).value(); }

// The same, with each "\n" made the view's CR LF line break.
inline std::string viewBytes(std::u16string_view text) {
    std::u16string crlf;
    crlf.reserve(text.size());
    for (const char16_t c : text) {
        if (c == u'\n') crlf += u'\r';
        crlf += c;
    }
    return cp(crlf);
}

// The bytes lower-cased as the search folds them (the code page's table).
inline std::string folded(std::string_view bytes) {
    std::string out(bytes);
    for (char& c : out) c = static_cast<char>(core::cp1251::toLower(static_cast<unsigned char>(c)));
    return out;
}

// A chapter file as the view shows it: the bytes up to the first zero byte,
// every line break (CR LF, CR or LF) made CR LF.
inline std::string chapterAsShown(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return core::normaliseLineBreaks(core::cutAtZero(bytes.str()));
}

}  // namespace testsupport
