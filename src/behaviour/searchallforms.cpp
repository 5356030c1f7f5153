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
#include "loadchapter.h"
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
// first, then in page order. Places come in page order, so a place that
// would only tie with the last row kept is never among the best; only
// places that are get a row made.
class BestRows {
public:
    void add(std::string_view text, const search::WordFormHit& h, int entry) {
        if (best_.size() >= kSearchAllMaxRows && h.lineParts <= best_.back().lineParts) return;
        const auto at = std::upper_bound(best_.begin(), best_.end(), h.lineParts,
                                         [](int parts, const Ranked& r) { return parts > r.lineParts; });
        Ranked r{h.lineParts, makeRow(text, h.offset, h.length, entry)};
        r.row.found = core::cp1251::decode(text.substr(h.offset, h.length));
        best_.insert(at, std::move(r));
        if (best_.size() > kSearchAllMaxRows) best_.pop_back();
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

// How much of each chapter goes into the manual's word list: the shipped
// chapters whole, a huge one only in part, so that the list is made in
// milliseconds whatever the chapters hold.
constexpr std::size_t kWordListBytesPerChapter = std::size_t{1} << 20;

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

std::filesystem::path dataFolder() {
    std::error_code error;
    std::filesystem::path data = std::filesystem::absolute(reader::resolvePathCase("Data"), error);
    return error ? std::filesystem::path() : data;
}

std::shared_ptr<const search::WordList> cachedWords(const std::filesystem::path& data) {
    WordListCache& cache = wordListCache();
    std::lock_guard lock(cache.mutex);
    return cache.folder == data ? cache.words : nullptr;
}

void keepWords(const std::filesystem::path& data, std::shared_ptr<const search::WordList> words) {
    WordListCache& cache = wordListCache();
    std::lock_guard lock(cache.mutex);
    cache.folder = data;
    cache.words = std::move(words);
}

// One reading of the term, filled chapter by chapter.
struct Reading {
    explicit Reading(const search::ParsedTerm* t) : term(t) {}
    const search::ParsedTerm* term;
    SearchAllResult result;
    BestRows best;

    void search(std::string_view text, int entry, search::RussianStemmer& stemmer, const core::StopToken& stop) {
        const std::uint64_t found = search::forEachWordForm(
            text, *term, stemmer, [&](const search::WordFormHit& h) { best.add(text, h, entry); }, stop);
        if (found == 0) return;
        result.matches += found;
        ++result.chapters;
    }
};

// The first word of the term (not a phrase): the one near words replace.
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

SearchAllResult searchAllWordForms(const SearchAllQuery& query, core::StopToken stop,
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

    // One pass over the chapters, each read once: the term as typed; while
    // it has found nothing, the same keys in the other layout; while
    // neither has, the words for the near ones (when not made before).
    const std::u16string otherText = search::switchLayout(query.term);
    std::optional<search::ParsedTerm> otherTerm;
    if (otherText != query.term) {
        otherTerm = search::parseTerm(otherText, stemmer);
        if (otherTerm->problem != search::ParsedTerm::Problem::None) otherTerm.reset();
    }
    Reading typed(&term), other(otherTerm ? &*otherTerm : nullptr);
    const std::filesystem::path data = dataFolder();
    std::shared_ptr<const search::WordList> known = cachedWords(data);
    std::shared_ptr<search::WordList> making = known ? nullptr : std::make_shared<search::WordList>();
    std::vector<int> unread;
    const int total = static_cast<int>(reader::ChapterTable.size());
    for (int entry = 0; entry < total; ++entry) {
        if (stop.stop_requested()) break;
        if (progress) progress(entry + 1);
        const reader::ChapterText chapter =
            reader::readChapterAsShown(reader::ChapterTable[static_cast<std::size_t>(entry)].file, query.capacity);
        if (chapter.status != reader::ReadResult::Status::Ok) {
            unread.push_back(entry);
            continue;
        }
        const std::string_view text = chapter.text;
        typed.search(text, entry, stemmer, stop);
        if (typed.result.matches != 0) continue;
        if (other.term) other.search(text, entry, stemmer, stop);
        if (making && other.result.matches == 0) making->addText(text.substr(0, kWordListBytesPerChapter));
    }
    const bool complete = !stop.stop_requested();

    if (typed.result.matches != 0 || !complete) {
        result = std::move(typed.result);
        result.rows = typed.best.take();
    } else if (other.result.matches != 0) {
        result = std::move(other.result);
        result.rows = other.best.take();
        result.otherLayout = otherText;
    } else {
        // Nothing in either layout: the manual's words nearest to the term's.
        if (making) {
            known = making;
            keepWords(data, std::move(making));
        }
        if (const auto word = wordToCorrect(term))
            for (const std::u16string& near : known->nearest(word->as))
                result.nearWords.push_back({near, replaced(query.term, word->as, near)});
    }
    result.unread = std::move(unread);
    result.unencodable = term.unencodable;
    return result;
}

SearchAllResult searchAllFor(const SearchAllQuery& query, core::StopToken stop,
                             const std::function<void(int number)>& progress) {
    return query.wordForms ? searchAllWordForms(query, stop, progress) : searchAllChapters(query, stop, progress);
}

}  // namespace behaviour
