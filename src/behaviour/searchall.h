// The search over every chapter: one term, every place where it stands in the
// 25 chapters, in the order of the pages. Toolkit-free; both front-ends show
// its rows and status texts.
//
// Matching follows the find dialog's search step: Windows-1251 bytes, the
// code page's letter-case folding unless case is to match, an empty term (or
// one with a character the code page lacks) found nowhere, and positions in
// the text as the view would show it (every line break CR LF, the text ending
// at a zero byte). Occurrences do not overlap and are taken left to right.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "stopflag.h"

namespace behaviour {

// The most rows a search lists; occurrences past them are still counted.
inline constexpr std::size_t kSearchAllMaxRows = 1000;
// Characters of context shown on either side of an occurrence in its row.
inline constexpr std::size_t kSearchAllContext = 30;
// How long a search runs before the status line shows its progress.
inline constexpr std::chrono::milliseconds kSearchAllProgressDelay{300};

// One listed occurrence.
struct SearchAllRow {
    int entry = -1;            // index of the chapter in ChapterTable
    std::int64_t offset = 0;   // byte offset of the occurrence in the chapter's text as the view shows it
    std::int64_t length = 0;   // its length in bytes (the term's)
    std::u16string text;       // "Циклы: …повторять проверку снова…"
    std::size_t markStart = 0;   // the occurrence's place in `text`, in UTF-16 code units
    std::size_t markLength = 0;
    std::u16string found;  // searching every form of a word: the occurrence as it stands (that form)
};

// A word of the manual near the term's, offered when a search for every
// form of a word finds nothing.
struct SearchAllNearWord {
    std::u16string word;  // «таймер»
    std::u16string term;  // the term to search when it is chosen: the term with its word replaced
};

struct SearchAllResult {
    std::vector<SearchAllRow> rows;  // at most kSearchAllMaxRows, in the order found
    std::uint64_t matches = 0;       // every occurrence, listed or not
    int chapters = 0;                // chapters holding at least one occurrence
    std::vector<int> unread;         // ChapterTable indices of the chapters that could not be read, in order
    // The folder Data is missing: where it was looked for (no chapter was read).
    std::u16string missingFolder;
    // Searching every form of a word:
    enum class Term { Searched, Empty, Unencodable } term = Term::Searched;  // not searched: why
    std::u16string unencodable;  // the term's characters the code page lacks
    std::u16string otherLayout;  // the term found nothing: these are the results for it in the other keyboard layout
    std::vector<SearchAllNearWord> nearWords;  // nothing found in either layout: up to three near words
};

struct SearchAllQuery {
    std::u16string term;
    bool matchCase = false;  // ignored with wordForms
    // The largest text the view takes: a chapter larger than this, as the
    // view would hold it, counts as not read (its entry would fail too).
    std::size_t capacity = SIZE_MAX;
    // Every form of the term's words, ё as е, letter case ignored (see
    // searchallforms.h); otherwise the find dialog's matching.
    bool wordForms = false;
};

// ---- the parts, each usable on its own ----

// Every non-overlapping occurrence of `term` (Windows-1251) in `text`, left
// to right: calls `found(offset)` for each, byte offsets into `text`, and
// returns how many there were. Stops early, returning the count so far, once
// `stop` is requested (checked every few megabytes and every few thousand
// occurrences). An empty term is found nowhere.
std::uint64_t forEachOccurrence(std::string_view text, std::string_view term, bool matchCase,
                                const std::function<void(std::size_t offset)>& found, core::StopToken stop = {});

// The row of the occurrence of `length` bytes at `offset` in `text`, in the
// chapter at ChapterTable index `entry`: its caption without the leading
// space, ": ", and the text around the occurrence on its line (up to
// kSearchAllContext characters either side, "…" where cut short, without
// the line's indentation and trailing blanks), tabs, line breaks and other
// control characters shown as spaces (CR LF as one); around the occurrence
// a run of white space shows as one space.
SearchAllRow makeRow(std::string_view text, std::size_t offset, std::size_t length, int entry);

// The status line after a search: "Найдено 3 совпадения в 2 главах",
// "Не найдено ни в одной главе", with "; показаны первые 1000" when rows were
// left out and ". Не прочитаны: Зоны, Гаражи." when chapters could not be read.
std::u16string searchAllStatus(const SearchAllResult& result);
// The status line while chapter `number` of `total` (1-based) is searched:
// "Глава 7 из 25…".
std::u16string searchAllProgress(int number, int total);
// `n` in digits, groups of three set apart by spaces from five digits on
// ("1000", "12 345", "1 234 567").
std::u16string groupDigits(std::uint64_t n);
// The Russian form of a noun after the number `n`: `one` for 1, 21, 31...
// (not 11), `few` for 2-4, 22-24... (not 12-14), `many` otherwise.
std::u16string_view pluralRu(std::uint64_t n, std::u16string_view one, std::u16string_view few,
                             std::u16string_view many);

// The whole search, on the calling thread: the chapters in the order of the
// pages, each read, searched and dropped before the next (never two chapters
// in memory). `progress(number)` is called before chapter `number` (1-based)
// is read. Stops early, with what it has, once `stop` is requested.
SearchAllResult searchAllChapters(const SearchAllQuery& query, core::StopToken stop = {},
                                  const std::function<void(int number)>& progress = {});

// The folder Data as the chapters' paths name it (letter case ignored),
// made absolute, when it is missing; nothing when it is there.
std::optional<std::u16string> missingDataFolder();

// ---- running it off the window's thread ----

// Hands a function to the window's thread, to be run there later (through
// the toolkit's event queue). Called from the search's own thread.
using PostToWindowThread = std::function<void(std::function<void()>)>;

// A whole search, as searchAllChapters runs it.
using SearchAllFunction = std::function<SearchAllResult(const SearchAllQuery& query, core::StopToken stop,
                                                        const std::function<void(int number)>& progress)>;

// Runs one search at a time on a thread of its own and reports back on the
// window's thread, through `post`. Used only from the window's thread.
class SearchAllRunner {
public:
    struct Handlers {
        // Chapter `number` of `total` is being searched; called once the
        // search has run kSearchAllProgressDelay, then whenever it moves on
        // to the next chapter (also while one large chapter is read).
        std::function<void(int number, int total)> progress;
        // The search has ended (not called for a cancelled one).
        std::function<void(SearchAllResult result)> done;
    };

    explicit SearchAllRunner(PostToWindowThread post);
    // Cancels a running search and waits for its thread, which stops once
    // the chapter it reads is in memory, or within a few megabytes of
    // searching.
    ~SearchAllRunner();
    SearchAllRunner(const SearchAllRunner&) = delete;  // posted reports refer to this runner's state
    SearchAllRunner& operator=(const SearchAllRunner&) = delete;

    // Cancels a running search, then starts this one. No report of the
    // cancelled one arrives afterwards, even one already posted. `search`
    // runs it (searchAllChapters unless given).
    void start(SearchAllQuery query, Handlers handlers, SearchAllFunction search = {});
    // Cancels a running search; nothing of it is reported. Returns at once:
    // the search's thread ends on its own, and the next search starts
    // reading only after it has.
    void cancel();
    // Whether a search has started and neither ended nor been cancelled.
    bool running() const;

private:
    struct Shared;
    struct Progress;
    PostToWindowThread post_;
    std::shared_ptr<Shared> shared_;
    core::StopSource stop_;               // asks the running search to stop
    std::thread thread_;                  // the search
    std::shared_ptr<Progress> progress_;  // where it stands; also ends the ticker
    std::thread ticker_;                  // reports its progress once it takes long
};

}  // namespace behaviour
