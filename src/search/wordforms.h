// The places where a term's parts stand in a text: every form of its words,
// its names whole, its phrases as written (see wordterm.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "wordterm.h"
#include "stopflag.h"

namespace search {

struct WordFormHit {
    std::size_t offset = 0;  // byte offset in the text
    std::size_t length = 0;  // the whole word (or phrase) as it stands there
    int part = 0;            // index into ParsedTerm::parts
    int lineParts = 0;       // how many of the term's parts stand on the line where it starts
};

// Every place in `text` (Windows-1251, lines ending CR LF or LF) where one of
// the term's parts stands, in text order, no two overlapping (of two that
// start together the longer is kept). A Forms part stands where a word's
// stem is its key; a Whole part where a word (for a name with dots, the
// word with its dots) folds to its key; a Phrase where the text folds to it,
// with any run of blanks and line breaks for each of its spaces, not inside
// a word at either end.
//
// The text is never folded or stemmed as a whole: the longest piece of each
// key without е (which may stand as ё) is looked for with findBytes, and
// only the words it hits are stemmed. Stops early, with what it has, once
// `stop` is requested.
std::vector<WordFormHit> findWordForms(std::string_view text, const ParsedTerm& term, RussianStemmer& stemmer,
                                       core::StopToken stop = {});

// The same, each place handed to `found` in text order as it is found;
// returns how many there were. A term of one part keeps none of them: a
// text holding it a million times costs no memory for it.
std::uint64_t forEachWordForm(std::string_view text, const ParsedTerm& term, RussianStemmer& stemmer,
                              const std::function<void(const WordFormHit&)>& found, core::StopToken stop = {});

}  // namespace search
