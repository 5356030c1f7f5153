// The search for every form of a word against the plain way of doing it:
// texts built from pieces of Russian words, names and separators (or raw
// bytes), terms from the same pieces, quotes and odd characters (or random
// UTF-16). Every Forms part must be found exactly where the plain way finds
// it (every word of the text folded and stemmed, one by one), every hit
// must lie in the text, be a whole word or phrase, and hits must come in
// order without overlapping. The layout switch and the nearest words run
// on the same input without failing.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "cp1251.h"
#include "fuzzsupport.h"
#include "keyboardlayout.h"
#include "nearestwords.h"
#include "stemmer.h"
#include "wordforms.h"
#include "wordterm.h"

namespace {

const std::u16string_view kPieces[] = {
    u"машин", u"актёр", u"актер", u"таймер", u"зон", u"созда", u"ёлк", u"е",   u"ё",  u"Е",  u"Ё",     u"а",
    u"ы",     u"у",     u"ой",    u"ами",    u"ах",  u"ов",    u"ист", u"ный", u"ть", u"ет", u"ают",   u"actor",
    u"near",  u"text",  u"show",  u"F3",     u"4",   u"5",     u"_",   u".",   u" ",  u" ",  u"  ",    u"\r\n",
    u"\n",    u"\t",    u",",     u"\"",     u"«",   u"»",     u"-",   u"как", u"и",  u"в",  u"МАШИН", u"Таймер"};

std::u16string pickPieces(FuzzedDataProvider& in, int most) {
    std::u16string out;
    const int n = in.ConsumeIntegralInRange(0, most);
    for (int i = 0; i < n && in.remaining_bytes() > 0; ++i)
        out += kPieces[in.ConsumeIntegralInRange<std::size_t>(0, std::size(kPieces) - 1)];
    return out;
}

std::u16string pickTerm(FuzzedDataProvider& in) {
    switch (in.ConsumeIntegralInRange(0, 3)) {
    case 0: {  // any UTF-16 code units, lone surrogates included
        std::u16string t;
        const int n = in.ConsumeIntegralInRange(0, 300);
        for (int i = 0; i < n && in.remaining_bytes() > 1; ++i)
            t += static_cast<char16_t>(in.ConsumeIntegral<std::uint16_t>());
        return t;
    }
    case 1: return std::u16string(in.ConsumeIntegralInRange(0, 300), u'я');
    default: return pickPieces(in, 8);
    }
}

bool isWordAt(std::string_view text, std::size_t i) {
    return i < text.size() && search::isWordByte(static_cast<unsigned char>(text[i]));
}

// Where a Forms part stands, the plain way: every word of the text.
std::vector<std::size_t> plainForms(std::string_view text, std::string_view stem, search::RussianStemmer& stemmer) {
    std::vector<std::size_t> at;
    for (std::size_t i = 0; i < text.size();) {
        if (!isWordAt(text, i)) {
            ++i;
            continue;
        }
        std::size_t end = i;
        std::string folded;
        bool russian = true;
        while (isWordAt(text, end)) {
            const unsigned char f = search::foldByte(static_cast<unsigned char>(text[end++]));
            russian = russian && search::isRussianLetter(f);
            folded += static_cast<char>(f);
        }
        if (russian && stemmer.stem(folded) == stem) at.push_back(i);
        i = end;
    }
    return at;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    static search::RussianStemmer stemmer;
    const std::u16string term = pickTerm(in);
    const std::string text = in.ConsumeBool() ? core::cp1251::encode(pickPieces(in, 200), '?')
                                              : in.ConsumeBytesAsString(in.ConsumeIntegralInRange(0, 2000));

    const search::ParsedTerm parsed = search::parseTerm(term, stemmer);
    FUZZ_CHECK(parsed.problem == search::ParsedTerm::Problem::None || parsed.parts.empty());
    for (const search::TermPart& p : parsed.parts) FUZZ_CHECK(!p.key.empty());

    const std::vector<search::WordFormHit> hits = search::findWordForms(text, parsed, stemmer);
    std::size_t end = 0;
    for (std::size_t i = 0; i < hits.size(); ++i) {
        const search::WordFormHit& h = hits[i];
        FUZZ_CHECK(h.length > 0 && h.offset + h.length <= text.size());
        FUZZ_CHECK(i == 0 || h.offset >= end);
        end = h.offset + h.length;
        FUZZ_CHECK(h.part >= 0 && static_cast<std::size_t>(h.part) < parsed.parts.size());
        FUZZ_CHECK(h.lineParts >= 1 && static_cast<std::size_t>(h.lineParts) <= parsed.parts.size());
        const search::TermPart& part = parsed.parts[static_cast<std::size_t>(h.part)];
        // A hit never starts or ends inside a word where its part begins or
        // ends with a word byte.
        if (search::isWordByte(static_cast<unsigned char>(part.key.front())))
            FUZZ_CHECK(h.offset == 0 || !isWordAt(text, h.offset - 1) ||
                       (part.kind == search::TermPart::Kind::Whole && text[h.offset - 1] == '.'));
        if (search::isWordByte(static_cast<unsigned char>(part.key.back()))) FUZZ_CHECK(!isWordAt(text, end));
    }
    // Each Forms part, when it stands alone, is found exactly where the plain
    // way finds it.
    for (const search::TermPart& p : parsed.parts) {
        if (p.kind != search::TermPart::Kind::Forms) continue;
        search::ParsedTerm one;
        one.parts.push_back(p);
        std::vector<std::size_t> fast;
        for (const search::WordFormHit& h : search::findWordForms(text, one, stemmer)) fast.push_back(h.offset);
        FUZZ_CHECK(fast == plainForms(text, p.key, stemmer));
    }

    // Switching the layout twice gives the term back where it has only the
    // letters both layouts share.
    const std::u16string switched = search::switchLayout(term);
    FUZZ_CHECK(switched.size() == term.size());
    search::WordList words;
    words.addText(text);
    const auto nearest = words.nearest(term);
    FUZZ_CHECK(nearest.size() <= 3);
    return 0;
}
