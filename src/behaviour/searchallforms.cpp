#include "searchallforms.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "chaptertable.h"
#include "cp1251.h"
#include "fileaccess.h"
#include "keyboardlayout.h"
#include "nearestwords.h"
#include "stemmer.h"
#include "wordforms.h"
#include "wordterm.h"

namespace behaviour {

namespace {

struct Ranked {
    int lineParts = 0;
    SearchAllRow row;
};

// The rows kept so far: at most kSearchAllMaxRows, the most parts on a line
// first, then in page order.
class BestRows {
public:
    // One chapter's hits (in text order): only its first kSearchAllMaxRows
    // in the rows' order can be among the best, and only those get a row.
    void addChapter(std::string_view text, const std::vector<search::WordFormHit>& hits, int entry) {
        int most = 0;
        for (const auto& h : hits) most = std::max(most, h.lineParts);
        const int floor = best_.size() < kSearchAllMaxRows ? 0 : best_.back().lineParts;
        std::size_t taken = 0;
        for (int parts = most; parts > floor && taken < kSearchAllMaxRows; --parts) {
            for (const auto& h : hits) {
                if (h.lineParts != parts) continue;
                Ranked r{parts, makeRow(text, h.offset, h.length, entry)};
                r.row.found = core::cp1251::decode(text.substr(h.offset, h.length));
                best_.push_back(std::move(r));
                if (++taken == kSearchAllMaxRows) break;
            }
        }
        // Rows kept earlier come earlier in page order: a stable sort keeps
        // them before this chapter's at the same count.
        std::stable_sort(best_.begin(), best_.end(),
                         [](const Ranked& a, const Ranked& b) { return a.lineParts > b.lineParts; });
        if (best_.size() > kSearchAllMaxRows) best_.resize(kSearchAllMaxRows);
    }
    std::vector<SearchAllRow> take() {
        std::vector<SearchAllRow> rows;
        rows.reserve(best_.size());
        for (Ranked& r : best_) rows.push_back(std::move(r.row));
        return rows;
    }

private:
    std::vector<Ranked> best_;
};

// One reading of the term over every chapter.
SearchAllResult searchParsed(const search::ParsedTerm& term, const SearchAllQuery& query,
                             search::RussianStemmer& stemmer, const std::stop_token& stop,
                             const std::function<void(int number)>& progress) {
    SearchAllResult result;
    BestRows best;
    const int total = static_cast<int>(reader::ChapterTable.size());
    for (int entry = 0; entry < total; ++entry) {
        if (stop.stop_requested()) break;
        if (progress) progress(entry + 1);
        const std::optional<std::string> text =
            readChapterText(reader::ChapterTable[static_cast<std::size_t>(entry)].file, query.capacity);
        if (!text) {
            result.unread.push_back(entry);
            continue;
        }
        const std::vector<search::WordFormHit> hits = search::findWordForms(*text, term, stemmer, stop);
        if (hits.empty()) continue;
        result.matches += hits.size();
        ++result.chapters;
        best.addChapter(*text, hits, entry);
    }
    result.rows = best.take();
    return result;
}

// The manual's words, made on first use and kept with the folder they came
// from. Made on the search's thread; one search runs at a time, but the
// list outlives the runner, so it is guarded.
struct WordListCache {
    std::mutex mutex;
    std::filesystem::path folder;  // Data, made absolute
    std::shared_ptr<const search::WordList> words;
};

WordListCache& wordListCache() {
    static WordListCache cache;
    return cache;
}

std::shared_ptr<const search::WordList> manualWords(const SearchAllQuery& query, const std::stop_token& stop) {
    std::error_code error;
    const std::filesystem::path data = std::filesystem::absolute(reader::resolvePathCase("Data"), error);
    if (error) return nullptr;
    WordListCache& cache = wordListCache();
    std::lock_guard lock(cache.mutex);
    if (cache.words && cache.folder == data) return cache.words;
    auto words = std::make_shared<search::WordList>();
    for (const auto& entry : reader::ChapterTable) {
        if (stop.stop_requested()) return nullptr;  // not kept half made
        if (const auto text = readChapterText(entry.file, query.capacity)) words->addText(*text);
    }
    cache.folder = data;
    cache.words = std::move(words);
    return cache.words;
}

// The first word of the term that is not a common one (or the first word).
std::optional<search::TermPart> wordToCorrect(const search::ParsedTerm& term) {
    for (const search::TermPart& p : term.parts)
        if (p.kind != search::TermPart::Kind::Phrase) return p;
    return std::nullopt;
}

std::u16string replaced(std::u16string_view term, std::u16string_view word, std::u16string_view by) {
    std::u16string out(term);
    const std::size_t at = out.find(word);
    if (at != std::u16string::npos) out.replace(at, word.size(), by);
    return out;
}

}  // namespace

SearchAllResult searchAllWordForms(const SearchAllQuery& query, std::stop_token stop,
                                   const std::function<void(int number)>& progress) {
    SearchAllResult result;
    search::RussianStemmer stemmer;  // made for this search, on its thread
    const search::ParsedTerm term = search::parseTerm(query.term, stemmer);
    if (term.problem != search::ParsedTerm::Problem::None) {
        result.term = term.problem == search::ParsedTerm::Problem::Empty ? SearchAllResult::Term::Empty
                                                                         : SearchAllResult::Term::Unencodable;
        result.unencodable = term.unencodable;
        return result;
    }
    if (const auto missing = missingDataFolder()) {
        result.missingFolder = *missing;
        return result;
    }
    result = searchParsed(term, query, stemmer, stop, progress);
    result.unencodable = term.unencodable;
    if (result.matches != 0 || stop.stop_requested()) return result;

    // Nothing: perhaps the keys were typed in the other layout.
    const std::u16string other = search::switchLayout(query.term);
    if (other != query.term) {
        const search::ParsedTerm otherTerm = search::parseTerm(other, stemmer);
        if (otherTerm.problem == search::ParsedTerm::Problem::None) {
            SearchAllResult switched = searchParsed(otherTerm, query, stemmer, stop, progress);
            if (switched.matches != 0 || stop.stop_requested()) {
                switched.otherLayout = other;
                return switched;
            }
        }
    }

    // Nothing in either layout: the manual's words nearest to the term's.
    const auto word = wordToCorrect(term);
    if (!word) return result;
    const auto words = manualWords(query, stop);
    if (!words) return result;
    for (const std::u16string& near : words->nearest(word->as))
        result.nearWords.push_back({near, replaced(query.term, word->as, near)});
    return result;
}

SearchAllResult searchAllFor(const SearchAllQuery& query, std::stop_token stop,
                             const std::function<void(int number)>& progress) {
    return query.wordForms ? searchAllWordForms(query, stop, progress) : searchAllChapters(query, stop, progress);
}

}  // namespace behaviour
