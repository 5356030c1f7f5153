// A term as the search for every form of a word reads it: its words, each
// to be found in any of its grammatical forms, the names and Latin or digit
// words to be found whole, and the "quoted" phrases to be found as written.
//
// All of it compares text through one folding of Windows-1251 bytes: letter
// case ignored and ё read as е.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace search {

class RussianStemmer;

// ---- the bytes of the text ----

// Windows-1251 lower-casing, and ё (either case) as е.
unsigned char foldByte(unsigned char b);
// Whether the byte belongs to a word: a Latin letter, a digit, '_', or a
// Cyrillic letter of the code page.
bool isWordByte(unsigned char b);
// Whether a folded byte is a small Russian letter, а-я (ё folds to е).
inline bool isRussianLetter(unsigned char folded) { return folded >= 0xE0; }

// ---- the term ----

struct TermPart {
    enum class Kind {
        Forms,   // a Russian word: every word whose stem is `key`
        Whole,   // a word of Latin letters or digits, or a name with dots (`actor.near`): `key` as a whole word
        Phrase,  // a "quoted" phrase: `key` with each space standing for a run of white space
    };
    Kind kind = Kind::Forms;
    std::string key;      // folded Windows-1251 bytes
    std::u16string as;    // the part as the term wrote it, without quotes
    bool common = false;  // a short common word (как, что, в...), counted only when the term has nothing else
};

struct ParsedTerm {
    enum class Problem {
        None,
        Empty,        // nothing but white space
        Unencodable,  // every word holds a character the chapters' code page lacks
    };
    Problem problem = Problem::None;
    std::vector<TermPart> parts;  // distinct parts, in the term's order
    std::u16string unencodable;   // the characters the code page lacks, each once, in order
};

// Reads a term. Words are runs of letters, digits and '_', with dots inside
// (`text.show`, `4.5`); every other character separates them. A part holding
// a character that Windows-1251 lacks is found nowhere and left out. A term
// of punctuation alone ("->") is one phrase, found as written. When a term
// has words other than the common ones, its common words are left out.
ParsedTerm parseTerm(std::u16string_view term, RussianStemmer& stemmer);

// Whether the folded word is one of the short common words.
bool isCommonWord(std::string_view folded);

}  // namespace search
