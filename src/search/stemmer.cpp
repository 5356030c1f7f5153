/*
 * Wraps the Snowball stemmer for Windows-1251 words: stem widens the word to UTF-8, passes it
 * through stemUtf8 and narrows the result back. Both methods work in the one Snowball handle, and
 * stem also in utf8_, so calls on one object must not overlap.
 */
#include "stemmer.h"

#include <libstemmer.h>

#include <new>

namespace search {

struct RussianStemmer::Handle {
    sb_stemmer* stemmer = nullptr;
    ~Handle() { sb_stemmer_delete(stemmer); }
};

RussianStemmer::RussianStemmer() : handle_(std::make_unique<Handle>()) {
    handle_->stemmer = sb_stemmer_new("russian", "UTF_8");
    // The handle_ member is already built here, so the throw still destroys it.
    if (handle_->stemmer == nullptr) throw std::bad_alloc();
}

// Defined here, where Handle is complete, as unique_ptr needs to delete it.
RussianStemmer::~RussianStemmer() = default;

std::string RussianStemmer::stemUtf8(std::string_view word) {
    // Snowball takes the length as an int, so a longer word is refused before the cast.
    if (word.empty() || word.size() > 0x7FFFFFFF) return {};
    const sb_symbol* out = sb_stemmer_stem(handle_->stemmer, reinterpret_cast<const sb_symbol*>(word.data()),
                                           static_cast<int>(word.size()));
    if (out == nullptr) return {};
    // The result lies in the stemmer's own buffer, which the next call reuses, hence the copy.
    return std::string(reinterpret_cast<const char*>(out),
                       static_cast<std::size_t>(sb_stemmer_length(handle_->stemmer)));
}

namespace {
constexpr unsigned char kYo = 0xB8;  // ё
constexpr unsigned char kSmallA = 0xE0;
}  // namespace

std::string RussianStemmer::stem(std::string_view word) {
    // Windows-1251 а-я are U+0430-U+044F in order, ё is U+0451: two bytes
    // each in UTF-8, 0xD0 0xB0-0xBF for а-п, 0xD1 0x80-0x8F for р-я.
    utf8_.clear();
    for (const char ch : word) {
        const auto b = static_cast<unsigned char>(ch);
        if (b == kYo) {
            utf8_ += "\xD1\x91";
        } else if (b >= kSmallA) {
            const unsigned cp = 0x430u + (b - kSmallA);
            utf8_ += static_cast<char>(0xC0 | (cp >> 6));
            utf8_ += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            utf8_ += static_cast<char>(b);  // not expected; passed on as it is
        }
    }
    const std::string stemmed = stemUtf8(utf8_);
    std::string out;
    out.reserve(stemmed.size() / 2);
    for (std::size_t i = 0; i < stemmed.size(); ++i) {
        const auto lead = static_cast<unsigned char>(stemmed[i]);
        if ((lead == 0xD0 || lead == 0xD1) && i + 1 < stemmed.size()) {
            // Takes the second byte too, so the loop moves on by a whole letter: 0xD1 0x80 gives
            // 0x440, which becomes 0xF0.
            const unsigned cp = ((lead & 0x1Fu) << 6) | (static_cast<unsigned char>(stemmed[++i]) & 0x3Fu);
            if (cp == 0x451)
                out += static_cast<char>(kYo);
            else if (cp >= 0x430 && cp <= 0x44F)
                out += static_cast<char>(kSmallA + (cp - 0x430));
        } else if (lead < 0x80) {
            out += static_cast<char>(lead);
        }
    }
    return out;
}

}  // namespace search
