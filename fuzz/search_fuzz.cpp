// The search step against the plain way of doing it (tests/search/reference.h):
// random texts, start positions (negative, inside, past the end), terms
// (taken from the text with their letter case changed, or random, or a
// character the code page lacks) and both case modes. The vectorised
// substring search is checked against its portable scan on the way.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "cp1251.h"
#include "fuzzsupport.h"
#include "reference.h"
#include "searchstep.h"
#include "substring.h"
#include "textmodel.h"

namespace {

std::int32_t pickSearchPos(FuzzedDataProvider& in, std::size_t textSize) {
    const auto size = static_cast<std::int32_t>(textSize);
    switch (in.ConsumeIntegralInRange(0, 4)) {
    case 0: return in.ConsumeIntegralInRange<std::int32_t>(0, size + 2);
    case 1: return in.ConsumeIntegralInRange<std::int32_t>(-3, 0);
    case 2: return std::numeric_limits<std::int32_t>::min();
    case 3: return std::numeric_limits<std::int32_t>::max();
    default: return in.ConsumeIntegral<std::int32_t>();
    }
}

// A term: a piece of the text with some letters' case swapped, random bytes,
// or nothing (a character the code page lacks).
std::optional<std::string> pickTerm(FuzzedDataProvider& in, const std::string& text) {
    switch (in.ConsumeIntegralInRange(0, 3)) {
    case 0:
    case 1: {
        const std::size_t from = in.ConsumeIntegralInRange<std::size_t>(0, text.size());
        std::string term = text.substr(from, in.ConsumeIntegralInRange<std::size_t>(0, 40));
        for (char& c : term) {
            if (!in.ConsumeBool()) continue;
            const auto lower = core::cp1251::toLower(static_cast<unsigned char>(c));
            // Swap to any other byte of the same lower-case class, when there is one.
            for (int b = 0; b < 256; ++b)
                if (b != static_cast<unsigned char>(c) && core::cp1251::toLower(static_cast<unsigned char>(b)) == lower) {
                    c = static_cast<char>(b);
                    break;
                }
        }
        return term;
    }
    case 2: return fuzz::pickText(in, in.ConsumeIntegralInRange<std::size_t>(0, 8));
    default: return std::nullopt;
    }
}

// Position by position, through the code page's lower-casing when asked.
std::size_t plainFind(std::string_view hay, std::string_view needle, bool matchCase) {
    if (needle.empty() || needle.size() > hay.size()) return std::string_view::npos;
    auto same = [matchCase](unsigned char a, unsigned char b) {
        return matchCase ? a == b : core::cp1251::toLower(a) == core::cp1251::toLower(b);
    };
    for (std::size_t i = 0; i + needle.size() <= hay.size(); ++i) {
        std::size_t k = 0;
        while (k < needle.size() && same(static_cast<unsigned char>(hay[i + k]), static_cast<unsigned char>(needle[k])))
            ++k;
        if (k == needle.size()) return i;
    }
    return std::string_view::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    const bool matchCase = in.ConsumeBool();
    const int steps = in.ConsumeIntegralInRange(1, 4);
    std::int32_t searchPos = 0;
    std::int32_t plainPos = 0;
    const std::string text = fuzz::pickText(in, in.ConsumeIntegralInRange<std::size_t>(0, 4096));
    searchPos = plainPos = pickSearchPos(in, text.size());
    const std::optional<std::string> term = pickTerm(in, text);

    if (term) {
        const std::size_t at = search::findBytes(text, *term, matchCase);
        FUZZ_CHECK(at == search::detail::findBytesScalar(text, *term, matchCase));
        FUZZ_CHECK(at == plainFind(text, *term, matchCase));
        FUZZ_CHECK(search::findInTail(text, searchPos, *term, matchCase) ==
                   search::reference::findInTail(text, searchPos, *term, matchCase));
        // The dialog's UTF-16 form of the term encodes back to the same bytes.
        FUZZ_CHECK(search::encodeTerm(core::cp1251::decode(*term)) == term);
    }

    // Consecutive Find Next presses on two views that start alike.
    core::TextModel view, plain;
    view.setText(text);
    plain.setText(text);
    const auto anchor = in.ConsumeIntegral<core::Offset>(), caret = in.ConsumeIntegral<core::Offset>();
    view.setSelection(anchor, caret);
    plain.setSelection(anchor, caret);
    for (int step = 0; step < steps; ++step) {
        const bool found = search::searchStep(view, searchPos, term, matchCase);
        FUZZ_CHECK(found == search::reference::searchStep(plain, plainPos, term, matchCase));
        FUZZ_CHECK(searchPos == plainPos);
        FUZZ_CHECK(view.anchor() == plain.anchor() && view.caret() == plain.caret());
        FUZZ_CHECK(view.caret() >= 0 && view.caret() <= view.length());
        if (found) FUZZ_CHECK(view.selectedText().size() == term->size());
    }
    return 0;
}
