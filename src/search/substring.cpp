#include "substring.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#include "cp1251.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace search {
namespace {

constexpr std::size_t npos = std::string_view::npos;

// The letter-case classes of the code page: the bytes sharing one lower-case
// form. In Windows-1251 a class holds one byte (no letter, or a letter
// without a capital) or two (a capital and its small letter), so a byte has
// at most one other case variant.
struct CaseVariants {
    const unsigned char* fold;           // core::cp1251::lowerTable()
    std::array<unsigned char, 256> other;  // the other member of the class, or the byte itself
    std::array<bool, 256> wide;            // the class has more than two members
};

CaseVariants buildCaseVariants() {
    CaseVariants v{};
    v.fold = core::cp1251::lowerTable().data();
    for (int b = 0; b < 256; ++b) {
        int members = 0;
        v.other[b] = static_cast<unsigned char>(b);
        for (int x = 0; x < 256; ++x) {
            if (v.fold[x] != v.fold[b]) continue;
            ++members;
            if (x != b) v.other[b] = static_cast<unsigned char>(x);
        }
        v.wide[b] = members > 2;
    }
    return v;
}

const CaseVariants& caseVariants() {
    static const CaseVariants v = buildCaseVariants();
    return v;
}

// The bytes of the needle between its first and last, which the filters
// leave unchecked, compared at candidate `h`.
bool middleMatches(const unsigned char* h, const unsigned char* n, std::size_t m) {
    return m <= 2 || std::memcmp(h + 1, n + 1, m - 2) == 0;
}

bool middleMatchesFolded(const unsigned char* h, const unsigned char* n, std::size_t m, const unsigned char* fold) {
    for (std::size_t k = 1; k + 1 < m; ++k)
        if (fold[h[k]] != fold[n[k]]) return false;
    return true;
}

// Scans candidate starts [from, count) one by one; 1 <= m, count = n - m + 1.
std::size_t scanScalar(const unsigned char* h, std::size_t from, std::size_t count, const unsigned char* n,
                       std::size_t m, bool matchCase) {
    const std::size_t last = m - 1;
    if (matchCase) {
        const unsigned char* p = h + from;
        const unsigned char* const end = h + count;
        while (p < end) {
            p = static_cast<const unsigned char*>(std::memchr(p, n[0], static_cast<std::size_t>(end - p)));
            if (p == nullptr) return npos;
            if (p[last] == n[last] && middleMatches(p, n, m)) return static_cast<std::size_t>(p - h);
            ++p;
        }
        return npos;
    }
    const unsigned char* fold = caseVariants().fold;
    const unsigned char first = fold[n[0]], lastByte = fold[n[last]];
    for (std::size_t i = from; i < count; ++i) {
        if (fold[h[i]] == first && fold[h[i + last]] == lastByte && middleMatchesFolded(h + i, n, m, fold))
            return i;
    }
    return npos;
}

#ifdef __SSE2__
// Bytes of `block` equal to `a` or `b` (the two case variants of one byte;
// equal when the byte has none or case is matched).
template <bool Fold>
inline __m128i equalsEither(__m128i block, __m128i a, __m128i b) {
    const __m128i eq = _mm_cmpeq_epi8(block, a);
    if constexpr (Fold) return _mm_or_si128(eq, _mm_cmpeq_epi8(block, b));
    return eq;
}

// Bit i set: candidate start i of the 16 at `p` has the needle's first and
// last bytes in place.
template <bool Fold>
inline unsigned candidates16(const unsigned char* p, std::size_t last, __m128i f0, __m128i f1, __m128i l0,
                             __m128i l1) {
    const __m128i head = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i tail = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + last));
    const __m128i both = _mm_and_si128(equalsEither<Fold>(head, f0, f1), equalsEither<Fold>(tail, l0, l1));
    return static_cast<unsigned>(_mm_movemask_epi8(both));
}

// 1 <= m <= size, count = size - m + 1 candidate starts. Every load stays
// inside the haystack: a block at i reads up to i + last + 15 < size while
// i + 16 <= count.
template <bool Fold>
std::size_t scanSse2(const unsigned char* h, std::size_t count, const unsigned char* n, std::size_t m) {
    const CaseVariants& cv = caseVariants();
    const std::size_t last = m - 1;
    const auto splat = [](unsigned char b) { return _mm_set1_epi8(static_cast<char>(b)); };
    const __m128i f0 = splat(n[0]), f1 = splat(Fold ? cv.other[n[0]] : n[0]);
    const __m128i l0 = splat(n[last]), l1 = splat(Fold ? cv.other[n[last]] : n[last]);

    const auto confirm = [&](std::size_t i) {
        return Fold ? middleMatchesFolded(h + i, n, m, cv.fold) : middleMatches(h + i, n, m);
    };

    std::size_t i = 0;
    // Two blocks a turn: one branch per 32 candidate starts.
    for (; i + 32 <= count; i += 32) {
        std::uint32_t mask = candidates16<Fold>(h + i, last, f0, f1, l0, l1) |
                             (candidates16<Fold>(h + i + 16, last, f0, f1, l0, l1) << 16);
        while (mask != 0) {
            const std::size_t at = i + static_cast<std::size_t>(std::countr_zero(mask));
            if (confirm(at)) return at;
            mask &= mask - 1;
        }
    }
    for (; i + 16 <= count; i += 16) {
        unsigned mask = candidates16<Fold>(h + i, last, f0, f1, l0, l1);
        while (mask != 0) {
            const std::size_t at = i + static_cast<std::size_t>(std::countr_zero(mask));
            if (confirm(at)) return at;
            mask &= mask - 1;
        }
    }
    return scanScalar(h, i, count, n, m, !Fold);
}
#endif

}  // namespace

namespace detail {

std::size_t findBytesScalar(std::string_view haystack, std::string_view needle, bool matchCase) {
    if (needle.empty() || needle.size() > haystack.size()) return npos;
    const auto* h = reinterpret_cast<const unsigned char*>(haystack.data());
    const auto* n = reinterpret_cast<const unsigned char*>(needle.data());
    return scanScalar(h, 0, haystack.size() - needle.size() + 1, n, needle.size(), matchCase);
}

}  // namespace detail

std::size_t findBytes(std::string_view haystack, std::string_view needle, bool matchCase) {
#ifdef __SSE2__
    if (needle.empty() || needle.size() > haystack.size()) return npos;
    const auto* h = reinterpret_cast<const unsigned char*>(haystack.data());
    const auto* n = reinterpret_cast<const unsigned char*>(needle.data());
    const std::size_t m = needle.size();
    const std::size_t count = haystack.size() - m + 1;
    if (matchCase) return scanSse2<false>(h, count, n, m);
    const CaseVariants& cv = caseVariants();
    if (!cv.wide[n[0]] && !cv.wide[n[m - 1]]) return scanSse2<true>(h, count, n, m);
#endif
    return detail::findBytesScalar(haystack, needle, matchCase);
}

}  // namespace search
