/*
 * Turns a typed search term into the keys that are compared with a text's bytes. parseTerm cuts
 * the term at its quotes, handing the stretches outside them to addWords and the insides to
 * addPhrase; both fold their piece through foldTerm and store it through addPart. Only when the
 * whole term has been read can it decide whether common words stay and which problem to report.
 * The byte tables and the common word list are built on first use and then shared unchanged.
 */
#include "wordterm.h"

#include <algorithm>
#include <array>

#include "cp1251.h"
#include "stemmer.h"

namespace search {

namespace {

constexpr unsigned char kYo = 0xB8, kCapitalYo = 0xA8, kSmallIe = 0xE5;

struct ByteTables {
    std::array<unsigned char, 256> fold{};
    std::array<bool, 256> word{};
};

ByteTables buildTables() {
    ByteTables t;
    const auto& lower = core::cp1251::lowerTable();
    for (int b = 0; b < 256; ++b) {
        const auto byte = static_cast<unsigned char>(b);
        // ё sits outside the а-я run that starts at 0xE0, so lower-casing alone would leave it
        // failing isRussianLetter.
        t.fold[b] = (byte == kYo || byte == kCapitalYo) ? kSmallIe : lower[b];
        const char16_t c = core::cp1251::toUnicode(byte);
        // The range covers the whole Cyrillic block, so letters such as і are word bytes too. They
        // fold below 0xE0, so addWord makes a word holding one a Whole part and never stems it.
        t.word[b] = (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_' ||
                    (c >= 0x0400 && c <= 0x04FF);
    }
    return t;
}

const ByteTables& tables() {
    static const ByteTables t = buildTables();
    return t;
}

bool isSpace16(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == 0xA0 || c == 0x3000; }

// A character of a word in the term: what the code page counts as a word
// byte, and every character it lacks but Unicode calls neither white space
// nor common punctuation (such a word is then found nowhere).
bool isTermWordChar(char16_t c) {
    const int b = core::cp1251::fromUnicode(c);
    if (b >= 0) return isWordByte(static_cast<unsigned char>(b));
    if (isSpace16(c)) return false;
    if (c >= 0x2000 && c <= 0x206F) return false;  // general punctuation: dashes, quotes, ellipsis
    // Halves of a surrogate pair pass here as well, so a character beyond the 16-bit range makes
    // its word unencodable instead of splitting it.
    return c >= 0x80;
}

bool isQuote(char16_t c) {
    return c == u'"' || c == u'\u00AB' || c == u'\u00BB' || c == u'\u201C' || c == u'\u201D' || c == u'\u201E';
}

// Folds the UTF-16 text to Windows-1251; characters it lacks go to `missing`.
bool foldTerm(std::u16string_view text, std::string& out, std::u16string& missing) {
    bool ok = true;
    for (const char16_t c : text) {
        const int b = core::cp1251::fromUnicode(c);
        if (b < 0) {
            ok = false;
            if (missing.find(c) == std::u16string::npos) missing += c;
            // Goes on after a missing character so that `missing` gets them all. `out` then has
            // gaps, and callers must drop it when the result is false.
            continue;
        }
        out += static_cast<char>(foldByte(static_cast<unsigned char>(b)));
    }
    return ok;
}

const std::vector<std::string>& commonWords() {
    static const std::vector<std::string> words = [] {
        // Prepositions, conjunctions, particles and pronouns that stand in
        // nearly every sentence of the manual.
        const std::u16string_view list[] = {
            u"а",   u"без", u"бы",  u"в",     u"во",  u"вот",  u"все", u"всё", u"вы",  u"да",  u"для", u"до",
            u"его", u"её",  u"ее",  u"если",  u"же",  u"за",   u"и",   u"из",  u"или", u"их",  u"к",   u"как",
            u"ко",  u"ли",  u"мы",  u"на",    u"над", u"не",   u"нет", u"но",  u"о",   u"об",  u"он",  u"она",
            u"они", u"оно", u"от",  u"по",    u"под", u"при",  u"с",   u"со",  u"так", u"там", u"то",  u"тот",
            u"у",   u"уже", u"что", u"чтобы", u"это", u"этот", u"эта", u"эти", u"я"};
        std::vector<std::string> out;
        for (const std::u16string_view w : list) {
            std::string folded;
            std::u16string missing;
            foldTerm(w, folded, missing);
            out.push_back(std::move(folded));
        }
        // Sorted for the binary search in isCommonWord. Folding makes pairs such as все and всё
        // equal, hence the removal of duplicates.
        std::sort(out.begin(), out.end());
        out.erase(std::unique(out.begin(), out.end()), out.end());
        return out;
    }();
    return words;
}

}  // namespace

unsigned char foldByte(unsigned char b) { return tables().fold[b]; }
bool isWordByte(unsigned char b) { return tables().word[b]; }

bool isCommonWord(std::string_view folded) {
    const auto& words = commonWords();
    return std::binary_search(words.begin(), words.end(), folded);
}

namespace {

// Two forms of one word that share a stem become a single part, which keeps the spelling of the
// first.
void addPart(ParsedTerm& term, TermPart part) {
    for (const TermPart& p : term.parts)
        if (p.kind == part.kind && p.key == part.key) return;
    term.parts.push_back(std::move(part));
}

// One word of the term outside quotes.
void addWord(ParsedTerm& term, std::u16string_view word, RussianStemmer& stemmer, bool& anyEncodable) {
    TermPart part;
    part.as = std::u16string(word);
    if (!foldTerm(word, part.key, term.unencodable)) return;
    anyEncodable = true;
    // A dot, digit, '_' or Latin letter is below 0xE0, so one of them is enough to make the word
    // Whole.
    const bool russian = std::all_of(part.key.begin(), part.key.end(),
                                     [](char c) { return isRussianLetter(static_cast<unsigned char>(c)); });
    if (russian) {
        // Must come before the key is replaced by its stem: the list holds whole words.
        part.common = isCommonWord(part.key);
        std::string stem = stemmer.stem(part.key);
        // A word the stemmer reduces to nothing is looked for whole.
        if (stem.empty()) {
            part.kind = TermPart::Kind::Whole;
        } else {
            part.kind = TermPart::Kind::Forms;
            part.key = std::move(stem);
        }
    } else {
        part.kind = TermPart::Kind::Whole;
    }
    addPart(term, std::move(part));
}

// A phrase: folded, each run of white space one space, trimmed.
void addPhrase(ParsedTerm& term, std::u16string_view phrase, bool& anyEncodable) {
    std::u16string squeezed;
    for (const char16_t c : phrase) {
        if (isSpace16(c)) {
            // The test for empty drops leading blanks, and the test of the last character joins
            // runs: "  a \t b " becomes "a b " before the final trim.
            if (!squeezed.empty() && squeezed.back() != u' ') squeezed += u' ';
        } else {
            squeezed += c;
        }
    }
    while (!squeezed.empty() && squeezed.back() == u' ') squeezed.pop_back();
    if (squeezed.empty()) return;
    TermPart part;
    part.kind = TermPart::Kind::Phrase;
    part.as = squeezed;
    // One character the code page lacks drops the whole phrase, but is still recorded in
    // `unencodable`.
    if (!foldTerm(squeezed, part.key, term.unencodable)) return;
    anyEncodable = true;
    addPart(term, std::move(part));
}

// The words outside quotes.
void addWords(ParsedTerm& term, std::u16string_view text, RussianStemmer& stemmer, bool& anyEncodable) {
    std::size_t i = 0;
    while (i < text.size()) {
        if (!isTermWordChar(text[i])) {
            ++i;
            continue;
        }
        std::size_t end = i + 1;
        for (;;) {
            while (end < text.size() && isTermWordChar(text[end])) ++end;
            // A dot between two word characters joins them: `actor.near`.
            if (end + 1 < text.size() && text[end] == u'.' && isTermWordChar(text[end + 1])) {
                // Steps over the dot and the word character after it. A final or doubled dot, as
                // in `a..b`, ends the word instead.
                end += 2;
                continue;
            }
            break;
        }
        addWord(term, text.substr(i, end - i), stemmer, anyEncodable);
        i = end;
    }
}

}  // namespace

ParsedTerm parseTerm(std::u16string_view text, RussianStemmer& stemmer) {
    ParsedTerm term;
    // Also true for an empty term.
    if (std::all_of(text.begin(), text.end(), isSpace16)) {
        term.problem = ParsedTerm::Problem::Empty;
        return term;
    }
    bool anyEncodable = false;
    if (std::none_of(text.begin(), text.end(), [](char16_t c) { return isQuote(c) || isTermWordChar(c); })) {
        // Punctuation alone ("->", "=="): found as written.
        addPhrase(term, text, anyEncodable);
        // The text is not blank here, so no part means that folding failed.
        if (term.parts.empty()) term.problem = ParsedTerm::Problem::Unencodable;
        return term;
    }
    // Quotes pair up left to right; an unclosed one quotes the rest.
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t open = std::find_if(text.begin() + i, text.end(), isQuote) - text.begin();
        addWords(term, text.substr(i, open - i), stemmer, anyEncodable);
        if (open >= text.size()) break;
        const std::size_t close = std::find_if(text.begin() + open + 1, text.end(), isQuote) - text.begin();
        // Any quote character closes any other. In `run "a b" now`, open is 4 and close 8, so the
        // phrase is the 3 characters from 5, and reading goes on at 9.
        addPhrase(term, text.substr(open + 1, std::min(close, text.size()) - open - 1), anyEncodable);
        i = close >= text.size() ? text.size() : close + 1;
    }
    // Phrases are never common, so a quoted "в" is enough to drop unquoted common words. Words
    // already left out as unencodable don't count: if only common words remain beside them, those
    // are kept.
    const bool onlyCommon =
        std::all_of(term.parts.begin(), term.parts.end(), [](const TermPart& p) { return p.common; });
    if (!onlyCommon) std::erase_if(term.parts, [](const TermPart& p) { return p.common; });
    if (term.parts.empty() && !anyEncodable && !term.unencodable.empty())
        term.problem = ParsedTerm::Problem::Unencodable;
    // Reached by terms such as a bare pair of quotes, which are not blank yet yield no part and no
    // missing character.
    if (term.parts.empty() && term.problem == ParsedTerm::Problem::None) term.problem = ParsedTerm::Problem::Empty;
    return term;
}

}  // namespace search
