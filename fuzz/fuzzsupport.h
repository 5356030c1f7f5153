// What the fuzz targets share: a check that stops the run with a message,
// and builders that turn fuzz input into font metrics and texts shaped like
// the ones the reader meets (CR LF lines, spaces, tabs, Windows-1251
// letters in both cases) or into raw bytes.
#pragma once

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

#include "layout.h"

// Unlike assert(), active in every build: a failed check is a finding.
#define FUZZ_CHECK(condition)                                                                  \
    do {                                                                                       \
        if (!(condition)) {                                                                    \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                                      \
        }                                                                                      \
    } while (0)

namespace fuzz {

constexpr core::Fixed kFixedMax = std::numeric_limits<core::Fixed>::max();

// One advance: zero, the smallest, a few ordinary pixel widths, huge, or any.
inline core::Fixed pickAdvance(FuzzedDataProvider& in) {
    switch (in.ConsumeIntegralInRange(0, 5)) {
    case 0: return 0;
    case 1: return 1;
    case 2: return in.ConsumeIntegralInRange(1, 16) * core::kFixedOne;
    case 3: return kFixedMax;
    case 4: return in.ConsumeIntegralInRange<core::Fixed>(0, 64 * core::kFixedOne);
    default: return in.ConsumeIntegralInRange<core::Fixed>(0, kFixedMax);
    }
}

// Advances never go below zero (no font has such glyphs); widths and tab
// stops take any value, zero and negative ones included.
inline core::Metrics pickMetrics(FuzzedDataProvider& in) {
    core::Metrics m;
    switch (in.ConsumeIntegralInRange(0, 2)) {
    case 0:  // every byte alike, the line-break bytes zero
        m = core::Metrics::uniform(pickAdvance(in), 0);
        break;
    case 1: {  // letters alike, space, tab, CR and LF each their own
        m = core::Metrics::uniform(pickAdvance(in), 0);
        for (unsigned char c : {' ', '\t', '\r', '\n'}) m.advance[c] = pickAdvance(in);
        break;
    }
    default:  // every byte its own
        for (auto& a : m.advance) a = pickAdvance(in);
        break;
    }
    switch (in.ConsumeIntegralInRange(0, 5)) {
    case 0: m.width = 0; break;
    case 1: m.width = 1; break;
    case 2: m.width = in.ConsumeIntegralInRange(1, 1000) * core::kFixedOne; break;
    case 3: m.width = kFixedMax; break;
    case 4: m.width = in.ConsumeIntegralInRange<core::Fixed>(std::numeric_limits<core::Fixed>::min(), 0); break;
    default: m.width = in.ConsumeIntegral<core::Fixed>(); break;
    }
    switch (in.ConsumeIntegralInRange(0, 3)) {
    case 0: m.tabStop = 0; break;
    case 1: m.tabStop = in.ConsumeIntegralInRange(1, 64) * core::kFixedOne; break;
    case 2: m.tabStop = kFixedMax; break;
    default: m.tabStop = in.ConsumeIntegral<core::Fixed>(); break;
    }
    return m;
}

// Text of `size` bytes at most: either raw bytes, or bytes drawn from a
// small alphabet (Latin and Cyrillic letters in both cases, space, tab,
// CR, LF and CR LF) so that words, runs of blanks and line breaks abound.
inline std::string pickText(FuzzedDataProvider& in, std::size_t size) {
    if (in.ConsumeBool()) return in.ConsumeBytesAsString(size);
    static constexpr const char* kPieces[] = {"a", "A", "b", "B", "\xE0", "\xC0", "\xB8", "\xA8", "\xFF", "\xDF",
                                              " ", " ", "  ", "\t", "\r", "\n", "\r\n", "\r\n", "ab", "\xE0\xE1"};
    constexpr std::size_t kCount = sizeof kPieces / sizeof kPieces[0];
    std::string text;
    const std::string raw = in.ConsumeBytesAsString(size);
    for (unsigned char c : raw) text += kPieces[c % kCount];
    return text;
}

}  // namespace fuzz
