// The Snowball Russian stemmer (Snowball 2.2's Russian algorithm): a word's
// stem, the part every grammatical form of the word shares ("машина",
// "машины", "машиной" -> "машин").
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace search {

class RussianStemmer {
public:
    // Made when a search first needs it; one per thread (Snowball's stemmer
    // keeps its work area in itself).
    RussianStemmer();
    ~RussianStemmer();
    RussianStemmer(const RussianStemmer&) = delete;
    RussianStemmer& operator=(const RussianStemmer&) = delete;

    // The stem of one word in UTF-8, exactly as Snowball gives it (ё is
    // read as е, capitals are left alone: Snowball expects small letters).
    // Empty for an empty word or when the stemmer fails (out of memory).
    std::string stemUtf8(std::string_view word);

    // The stem of one word of small Windows-1251 letters (а-я, ё), in the
    // same code page. Every byte of a stem comes from the word, so it always
    // has a Windows-1251 form.
    std::string stem(std::string_view word);

private:
    struct Handle;
    std::unique_ptr<Handle> handle_;
    std::string utf8_;  // reused between words
};

}  // namespace search
