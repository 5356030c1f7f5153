#include "wordforms.h"

#include <algorithm>
#include <string>
#include <unordered_map>

#include "stemmer.h"
#include "substring.h"

namespace search {

namespace {

constexpr unsigned char kSmallIe = 0xE5;
// How much text is searched between two looks at the stop request.
constexpr std::size_t kWindow = std::size_t{4} << 20;
// Stems remembered per part, so that a word standing often is stemmed once.
constexpr std::size_t kStemCacheSize = 8192;

bool isWord(std::string_view text, std::size_t i) { return isWordByte(static_cast<unsigned char>(text[i])); }
bool isBreakOrBlank(unsigned char b) { return b == ' ' || b == '\t' || b == '\r' || b == '\n'; }

// The piece of `key` looked for with findBytes: it must not hold е, which
// the text may write as ё, nor (in a phrase) a space, which stands for any
// run of white space. A phrase's piece is its start, so that a hit tells
// where the phrase would begin.
struct Anchor {
    std::string_view bytes;
    std::size_t offset = 0;  // in the key
};

bool breaksAnchor(unsigned char b) { return b == kSmallIe || b == ' '; }

Anchor anchorOf(const TermPart& part) {
    const std::string_view key = part.key;
    if (part.kind == TermPart::Kind::Phrase) {
        std::size_t end = 0;
        while (end < key.size() && !breaksAnchor(static_cast<unsigned char>(key[end]))) ++end;
        return {key.substr(0, end), 0};
    }
    Anchor best;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= key.size(); ++i) {
        if (i < key.size() && !breaksAnchor(static_cast<unsigned char>(key[i]))) continue;
        if (i - start > best.bytes.size()) best = {key.substr(start, i - start), start};
        start = i + 1;
    }
    return best;
}

struct Span {
    std::size_t begin = 0, end = 0;
};

// The word around `pos`; with `dots`, a dot between two word bytes joins
// words into one name.
Span wordAround(std::string_view text, std::size_t pos, bool dots) {
    Span s{pos, pos};
    for (;;) {
        while (s.begin > 0 && isWord(text, s.begin - 1)) --s.begin;
        if (dots && s.begin >= 2 && text[s.begin - 1] == '.' && isWord(text, s.begin - 2) && s.begin < text.size() &&
            isWord(text, s.begin)) {
            --s.begin;
            continue;
        }
        break;
    }
    for (;;) {
        while (s.end < text.size() && isWord(text, s.end)) ++s.end;
        if (dots && s.end + 1 < text.size() && text[s.end] == '.' && isWord(text, s.end + 1) && s.end > 0 &&
            isWord(text, s.end - 1)) {
            ++s.end;
            continue;
        }
        break;
    }
    return s;
}

bool foldedStartsWith(std::string_view text, std::string_view key) {
    if (text.size() < key.size()) return false;
    for (std::size_t i = 0; i < key.size(); ++i)
        if (foldByte(static_cast<unsigned char>(text[i])) != static_cast<unsigned char>(key[i])) return false;
    return true;
}

// Looks for one part; `found` gets each place, in text order.
class PartScan {
public:
    PartScan(std::string_view text, const TermPart& part, RussianStemmer& stemmer)
        : text_(text), part_(part), stemmer_(stemmer), dots_(part.key.find('.') != std::string::npos) {}

    // Where the part stands if it stands at the place the anchor was seen
    // (`hit`, `anchorOffset` bytes into the key); `next` is where to look on
    // from. A word must begin where the key would: the anchor's place tells
    // it, so no word is taken twice.
    bool check(std::size_t hit, std::size_t anchorOffset, Span& place, std::size_t& next) {
        if (part_.kind == TermPart::Kind::Phrase) return checkPhrase(hit, place, next);
        next = hit + 1;
        if (hit < anchorOffset) return false;
        const std::size_t start = hit - anchorOffset;
        const Span word = wordAround(text_, start, dots_);
        if (word.begin != start || word.end <= hit) return false;
        next = word.end;
        place = word;
        const std::string_view shown = text_.substr(word.begin, word.end - word.begin);
        if (part_.kind == TermPart::Kind::Whole)
            return shown.size() == part_.key.size() && foldedStartsWith(shown, part_.key);
        return isForm(shown);
    }

private:
    bool isForm(std::string_view word) {
        // A stem is the start of its word, so a word that does not start
        // with the key is not stemmed at all.
        if (!foldedStartsWith(word, part_.key)) return false;
        folded_.clear();
        for (const char c : word) {
            const unsigned char f = foldByte(static_cast<unsigned char>(c));
            if (!isRussianLetter(f)) return false;
            folded_ += static_cast<char>(f);
        }
        if (const auto known = cache_.find(folded_); known != cache_.end()) return known->second;
        const bool same = stemmer_.stem(folded_) == part_.key;
        if (cache_.size() >= kStemCacheSize) cache_.clear();
        cache_.emplace(folded_, same);
        return same;
    }

    bool checkPhrase(std::size_t start, Span& place, std::size_t& next) {
        next = start + 1;
        const std::string_view key = part_.key;
        if (isWordByte(static_cast<unsigned char>(key.front())) && start > 0 && isWord(text_, start - 1)) return false;
        std::size_t j = start;
        for (const char k : key) {
            if (k == ' ') {
                if (j >= text_.size() || !isBreakOrBlank(static_cast<unsigned char>(text_[j]))) return false;
                while (j < text_.size() && isBreakOrBlank(static_cast<unsigned char>(text_[j]))) ++j;
                continue;
            }
            if (j >= text_.size() || foldByte(static_cast<unsigned char>(text_[j])) != static_cast<unsigned char>(k))
                return false;
            ++j;
        }
        if (isWordByte(static_cast<unsigned char>(key.back())) && j < text_.size() && isWord(text_, j)) return false;
        place = {start, j};
        next = j;
        return true;
    }

    std::string_view text_;
    const TermPart& part_;
    RussianStemmer& stemmer_;
    bool dots_;
    std::string folded_;
    std::unordered_map<std::string, bool> cache_;
};

using Sink = std::function<void(const WordFormHit&)>;

void scanPart(std::string_view text, const TermPart& part, int index, RussianStemmer& stemmer, const Sink& sink,
              const core::StopToken& stop) {
    if (part.key.empty()) return;
    PartScan scan(text, part, stemmer);
    const Anchor anchor = anchorOf(part);
    Span place;
    std::size_t next = 0;
    const auto take = [&](std::size_t hit) {
        if (scan.check(hit, anchor.offset, place, next)) sink({place.begin, place.end - place.begin, index, 1});
    };
    if (anchor.bytes.empty()) {
        // A key of е alone: every word start is a candidate.
        std::size_t checked = 0;
        for (std::size_t i = 0; i < text.size();) {
            if (++checked % 65536 == 0 && stop.stop_requested()) return;
            if (isWord(text, i) && (i == 0 || !isWord(text, i - 1))) {
                take(i);
                i = std::max(next, i + 1);
            } else {
                ++i;
            }
        }
        return;
    }
    std::size_t pos = 0;
    while (pos + anchor.bytes.size() <= text.size()) {
        if (stop.stop_requested()) return;
        const std::size_t length = std::min(text.size() - pos, kWindow + anchor.bytes.size() - 1);
        const std::size_t at = findBytes(text.substr(pos, length), anchor.bytes, false);
        if (at == std::string_view::npos) {
            if (pos + length >= text.size()) return;
            pos += kWindow;
            continue;
        }
        const std::size_t hit = pos + at;
        take(hit);
        pos = std::max(next, hit + 1);
    }
}

}  // namespace

std::uint64_t forEachWordForm(std::string_view text, const ParsedTerm& term, RussianStemmer& stemmer,
                              const std::function<void(const WordFormHit&)>& found, core::StopToken stop) {
    std::uint64_t count = 0;
    if (term.parts.size() == 1) {
        // One part: every place stands alone on its line as far as the
        // term goes, and places of one part never overlap.
        scanPart(
            text, term.parts[0], 0, stemmer, [&](const WordFormHit& h) { ++count, found(h); }, stop);
        return count;
    }
    std::vector<WordFormHit> hits;
    for (std::size_t i = 0; i < term.parts.size(); ++i)
        scanPart(
            text, term.parts[i], static_cast<int>(i), stemmer, [&](const WordFormHit& h) { hits.push_back(h); }, stop);
    std::sort(hits.begin(), hits.end(), [](const WordFormHit& a, const WordFormHit& b) {
        return a.offset != b.offset ? a.offset < b.offset : a.length > b.length;
    });
    std::size_t kept = 0, end = 0;
    for (const WordFormHit& h : hits) {
        if (kept != 0 && h.offset < end) continue;
        end = h.offset + h.length;
        hits[kept++] = h;
    }
    hits.resize(kept);
    // How many parts stand on each hit's line.
    std::vector<std::size_t> seenOnLine(term.parts.size(), SIZE_MAX);
    std::size_t first = 0;
    while (first < hits.size()) {
        std::size_t lineEnd = text.find('\n', hits[first].offset);
        if (lineEnd == std::string_view::npos) lineEnd = text.size();
        std::size_t last = first;
        int parts = 0;
        while (last < hits.size() && hits[last].offset < lineEnd) {
            const auto p = static_cast<std::size_t>(hits[last].part);
            if (seenOnLine[p] != first) {
                seenOnLine[p] = first;
                ++parts;
            }
            ++last;
        }
        for (std::size_t i = first; i < last; ++i) {
            hits[i].lineParts = parts;
            found(hits[i]);
        }
        first = last;
    }
    return hits.size();
}

std::vector<WordFormHit> findWordForms(std::string_view text, const ParsedTerm& term, RussianStemmer& stemmer,
                                       core::StopToken stop) {
    std::vector<WordFormHit> hits;
    forEachWordForm(
        text, term, stemmer, [&](const WordFormHit& h) { hits.push_back(h); }, stop);
    return hits;
}

}  // namespace search
