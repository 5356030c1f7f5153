// The fast search against the plain one (reference.h) on many random
// Windows-1251 texts and terms. The alphabets are mostly tiny, and terms are
// often cut from the text with letters switched to their other case, so that
// matches, near misses and overlaps are common.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "cp1251.h"
#include "reference.h"
#include "searchstep.h"
#include "substring.h"
#include "textmodel.h"

namespace {

// Letters with two cases (Latin, Cyrillic, Ё, І next to Latin I, Ђ), line
// breaks, a space and 0x98 (the byte without a character of its own).
constexpr unsigned char kPool[] = {'a', 'A', 'b', 'B', 'I', 'i', 0xC0, 0xE0, 0xA8, 0xB8, 0xB2, 0xB3,
                                   0x80, 0x90, 0xDF, 0xFF, '\r', '\n', ' ', 0x98};

class RandomText {
public:
    explicit RandomText(std::uint32_t seed) : rng_(seed) {
        const auto& lower = core::cp1251::lowerTable();
        for (int b = 0; b < 256; ++b) {
            otherCase_[b] = static_cast<unsigned char>(b);
            for (int x = 0; x < 256; ++x)
                if (x != b && lower[x] == lower[b]) otherCase_[b] = static_cast<unsigned char>(x);
        }
    }

    int number(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    bool chance(int percent) { return number(0, 99) < percent; }

    // A few symbols of the pool, or now and then every byte.
    std::vector<unsigned char> alphabet() {
        std::vector<unsigned char> a;
        if (chance(10)) {
            for (int b = 0; b < 256; ++b) a.push_back(static_cast<unsigned char>(b));
            return a;
        }
        const int size = number(1, 4);
        for (int i = 0; i < size; ++i) a.push_back(kPool[number(0, std::size(kPool) - 1)]);
        return a;
    }

    std::string text(const std::vector<unsigned char>& alphabet, int length) {
        std::string s;
        for (int i = 0; i < length; ++i) {
            if (chance(5) && i + 1 < length) {
                s += "\r\n";
                ++i;
            } else {
                s += static_cast<char>(alphabet[number(0, static_cast<int>(alphabet.size()) - 1)]);
            }
        }
        return s;
    }

    // Half the time a piece of `text` with some letters in the other case.
    std::string term(const std::string& text, const std::vector<unsigned char>& alphabet, int maxLength) {
        std::string t;
        if (!text.empty() && chance(50)) {
            const int from = number(0, static_cast<int>(text.size()) - 1);
            const int length = number(1, std::min<int>(maxLength, static_cast<int>(text.size()) - from));
            t = text.substr(from, length);
        } else {
            t = this->text(alphabet, number(0, maxLength));
        }
        for (char& c : t)
            if (chance(30)) c = static_cast<char>(otherCase_[static_cast<unsigned char>(c)]);
        return t;
    }

private:
    std::mt19937 rng_;
    std::array<unsigned char, 256> otherCase_{};
};

TEST(SearchRandom, StepsMatchThePlainSearch) {
    RandomText r(20240611);
    for (int n = 0; n < 20000; ++n) {
        const auto alphabet = r.alphabet();
        const std::string text = r.text(alphabet, r.chance(80) ? r.number(0, 40) : r.number(0, 400));
        std::optional<std::string> term = r.term(text, alphabet, 6);
        if (r.chance(2)) term.reset();  // a term with a character the code page lacks
        const bool matchCase = r.chance(50);
        const core::Offset anchor = r.number(0, static_cast<int>(text.size()));
        const core::Offset caret = r.number(0, static_cast<int>(text.size()));
        const std::int32_t start = r.chance(3) ? -r.number(1, 3) : r.number(0, static_cast<int>(text.size()) + 2);

        core::TextModel fast, plain;
        fast.setText(text);
        plain.setText(text);
        fast.setSelection(anchor, caret);
        plain.setSelection(anchor, caret);
        std::int32_t fastPos = start, plainPos = start;
        for (int press = 0; press < 3; ++press) {
            const bool found = search::searchStep(fast, fastPos, term, matchCase);
            const bool expected = search::reference::searchStep(plain, plainPos, term, matchCase);
            ASSERT_EQ(found, expected) << "case " << n << " press " << press;
            ASSERT_EQ(fast.anchor(), plain.anchor()) << "case " << n << " press " << press;
            ASSERT_EQ(fast.caret(), plain.caret()) << "case " << n << " press " << press;
            ASSERT_EQ(fastPos, plainPos) << "case " << n << " press " << press;
        }
    }
}

// Longer haystacks in buffers of exactly their size (a read past the end
// shows under AddressSanitizer), terms up to 40 bytes, planted anywhere,
// especially at the very end; both the vector and the portable scan.
TEST(SearchRandom, SubstringSearchMatchesThePlainSearch) {
    RandomText r(77001);
    for (int n = 0; n < 20000; ++n) {
        const auto alphabet = r.alphabet();
        std::string text = r.text(alphabet, r.number(0, 300));
        const std::string term = r.term(text, alphabet, r.chance(50) ? 4 : 40);
        if (r.chance(30) && term.size() <= text.size()) {
            const int at = r.chance(50) ? static_cast<int>(text.size() - term.size())
                                        : r.number(0, static_cast<int>(text.size() - term.size()));
            text.replace(at, term.size(), term);
        }
        const bool matchCase = r.chance(50);
        auto buffer = std::make_unique<char[]>(text.size());
        std::copy(text.begin(), text.end(), buffer.get());
        const std::string_view haystack(buffer.get(), text.size());

        const std::int32_t p = search::reference::findInTail(text, 0, term, matchCase);
        const std::size_t expected = p == 0 ? std::string_view::npos : static_cast<std::size_t>(p - 1);
        ASSERT_EQ(search::findBytes(haystack, term, matchCase), expected) << "case " << n;
        ASSERT_EQ(search::detail::findBytesScalar(haystack, term, matchCase), expected) << "case " << n;
    }
}

}  // namespace
