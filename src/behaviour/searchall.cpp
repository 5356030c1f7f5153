#include "searchall.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <system_error>

#include "chaptertable.h"
#include "cp1251.h"
#include "failureguard.h"
#include "loadchapter.h"
#include "searchstep.h"
#include "substring.h"
#include "utf8.h"

namespace behaviour {

std::optional<std::u16string> missingDataFolder() {
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path folder = reader::resolvePathCase("Data");
    if (fs::is_directory(folder, error)) return std::nullopt;
    fs::path shown = fs::absolute(folder, error);
    if (error) shown = folder;
#ifdef _WIN32
    return shown.make_preferred().u16string();  // UTF-16 already
#else
    return core::utf8::toUtf16(shown.string());
#endif
}

// ---- matching ----

namespace {
// How much text is searched between two looks at the stop request.
constexpr std::size_t kStopCheckBytes = std::size_t{4} << 20;
constexpr std::uint64_t kStopCheckMatches = 4096;
}  // namespace

std::uint64_t forEachOccurrence(std::string_view text, std::string_view term, bool matchCase,
                                const std::function<void(std::size_t offset)>& found, core::StopToken stop) {
    if (term.empty() || term.size() > text.size()) return 0;
    std::uint64_t count = 0;
    std::size_t pos = 0;
    const std::size_t lastStart = text.size() - term.size();
    while (pos <= lastStart) {
        if (stop.stop_requested()) break;
        // A window of kStopCheckBytes possible starts, with the tail that an
        // occurrence starting in it needs.
        const std::size_t starts = std::min(kStopCheckBytes, lastStart - pos + 1);
        const std::string_view window = text.substr(pos, starts + term.size() - 1);
        std::size_t at = 0;
        std::size_t next = pos + starts;  // where the next window begins when none is found
        while (at <= window.size() - term.size()) {
            const std::size_t hit = search::findBytes(window.substr(at), term, matchCase);
            if (hit == std::string_view::npos) break;
            const std::size_t offset = pos + at + hit;
            if (found) found(offset);
            ++count;
            at += hit + term.size();
            // Occurrences do not overlap: the next one starts after this one,
            // which may reach into the following window.
            next = std::max(next, offset + term.size());
            if (count % kStopCheckMatches == 0 && stop.stop_requested()) return count;
            if (at + term.size() > window.size()) break;
        }
        pos = next;
    }
    return count;
}

// ---- rows ----

namespace {

constexpr char16_t kEllipsis = u'\u2026';

// Bytes of the view's text as a row shows them: one line, so CR LF is one
// space, and every other control character a space too. Around the
// occurrence (`squeeze`), a run of white space is one space: indented code
// reads as it is spoken.
void appendShown(std::u16string& out, std::string_view bytes, bool squeeze) {
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        char16_t c = core::cp1251::toUnicode(b);
        if (b == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
            c = u' ';
            ++i;
        } else if (b < 0x20 || b == 0x7F) {
            c = u' ';
        }
        if (squeeze && c == u' ' && !out.empty() && out.back() == u' ') continue;
        out += c;
    }
}

bool isBlank(unsigned char b) { return b == ' ' || b == '\t'; }

std::u16string captionOf(int entry) {
    std::string_view caption = reader::ChapterTable[static_cast<std::size_t>(entry)].caption;
    while (!caption.empty() && caption.front() == ' ') caption.remove_prefix(1);
    return core::utf8::toUtf16(caption);
}

}  // namespace

SearchAllRow makeRow(std::string_view text, std::size_t offset, std::size_t length, int entry) {
    offset = std::min(offset, text.size());
    length = std::min(length, text.size() - offset);
    const std::size_t end = offset + length;
    // The occurrence's line: from after the line break before it to the
    // line break after it (a term may itself hold line breaks).
    const std::size_t lineStart = offset == 0 ? 0 : (text.rfind('\n', offset - 1) + 1);  // npos + 1 == 0
    std::size_t lineEnd = text.find('\r', end);
    if (lineEnd == std::string_view::npos) lineEnd = text.size();
    std::size_t left = offset - std::min(offset - lineStart, kSearchAllContext);
    std::size_t right = end + std::min(lineEnd - end, kSearchAllContext);
    const bool cutLeft = left > lineStart, cutRight = right < lineEnd;
    // The line's indentation and trailing blanks are left out.
    if (!cutLeft) while (left < offset && isBlank(static_cast<unsigned char>(text[left]))) ++left;
    if (!cutRight) while (right > end && isBlank(static_cast<unsigned char>(text[right - 1]))) --right;

    SearchAllRow row;
    row.entry = entry;
    row.offset = static_cast<std::int64_t>(offset);
    row.length = static_cast<std::int64_t>(length);
    row.text = captionOf(entry);
    row.text += u": ";
    if (cutLeft) row.text += kEllipsis;
    appendShown(row.text, text.substr(left, offset - left), true);
    row.markStart = row.text.size();
    std::u16string mark;
    appendShown(mark, text.substr(offset, length), false);
    row.text += mark;
    row.markLength = mark.size();
    // After the occurrence, white space is squeezed on its own: a blank
    // ending the occurrence is not merged into one after it.
    std::u16string after;
    appendShown(after, text.substr(end, right - end), true);
    row.text += after;
    if (cutRight) row.text += kEllipsis;
    return row;
}

// ---- texts ----

std::u16string_view pluralRu(std::uint64_t n, std::u16string_view one, std::u16string_view few,
                             std::u16string_view many) {
    const std::uint64_t lastTwo = n % 100;
    const std::uint64_t last = n % 10;
    if (lastTwo >= 11 && lastTwo <= 14) return many;
    if (last == 1) return one;
    if (last >= 2 && last <= 4) return few;
    return many;
}

std::u16string groupDigits(std::uint64_t n) {
    std::u16string digits;
    do {
        digits.insert(digits.begin(), static_cast<char16_t>(u'0' + n % 10));
        n /= 10;
    } while (n != 0);
    if (digits.size() < 5) return digits;
    std::u16string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i != 0 && (digits.size() - i) % 3 == 0) out += u' ';
        out += digits[i];
    }
    return out;
}

std::u16string searchAllStatus(const SearchAllResult& result) {
    // Said once, instead of every chapter's name as not read.
    if (!result.missingFolder.empty()) return u"Папка Data не найдена: " + result.missingFolder;
    switch (result.term) {
    case SearchAllResult::Term::Empty: return u"Введите слово для поиска";
    case SearchAllResult::Term::Unencodable:
        return u"В тексте глав не бывает символов «" + result.unencodable + u"»: искать нечего";
    case SearchAllResult::Term::Searched: break;
    }
    std::u16string status;
    if (!result.otherLayout.empty()) status = u"Показаны результаты для «" + result.otherLayout + u"». ";
    if (result.matches == 0 && !result.nearWords.empty()) {
        status = u"Не найдено ни в одной главе. Может быть, ";
        for (std::size_t i = 0; i < result.nearWords.size(); ++i) {
            if (i != 0) status += i + 1 == result.nearWords.size() ? u" или " : u", ";
            status += u"«" + result.nearWords[i].word + u"»";
        }
        status += u'?';
    } else if (result.matches == 0) {
        status = u"Не найдено ни в одной главе";
    } else {
        const auto chapters = static_cast<std::uint64_t>(result.chapters);
        status += u"Найдено ";
        status += groupDigits(result.matches);
        status += u' ';
        status += pluralRu(result.matches, u"совпадение", u"совпадения", u"совпадений");
        status += u" в ";
        status += groupDigits(chapters);
        status += u' ';
        // After "в" the noun takes the prepositional case: "в 1 главе", "в 21 главе", "в 3 главах".
        status += pluralRu(chapters, u"главе", u"главах", u"главах");
        if (result.matches > result.rows.size()) {
            status += u"; показаны первые ";
            status += groupDigits(result.rows.size());
        }
    }
    if (!result.unread.empty()) {
        status += u". Не прочитаны: ";
        for (std::size_t i = 0; i < result.unread.size(); ++i) {
            if (i != 0) status += u", ";
            status += captionOf(result.unread[i]);
        }
        status += u'.';
    }
    return status;
}

std::u16string searchAllProgress(int number, int total) {
    std::u16string text = u"Глава ";
    text += groupDigits(static_cast<std::uint64_t>(number));
    text += u" из ";
    text += groupDigits(static_cast<std::uint64_t>(total));
    text += kEllipsis;
    return text;
}

// ---- the whole search ----

SearchAllResult searchAllChapters(const SearchAllQuery& query, core::StopToken stop,
                                  const std::function<void(int number)>& progress) {
    SearchAllResult result;
    const std::optional<std::string> term = search::encodeTerm(query.term);
    // A term found nowhere reads no chapter: nothing could be listed, and
    // nothing would be said of the chapters either.
    if (!term || term->empty()) {
        result.term = term ? SearchAllResult::Term::Empty : SearchAllResult::Term::Unencodable;
        for (const char16_t c : query.term)
            if (core::cp1251::fromUnicode(c) < 0 && result.unencodable.find(c) == std::u16string::npos)
                result.unencodable += c;
        return result;
    }
    if (const auto missing = missingDataFolder()) {
        result.missingFolder = *missing;
        return result;
    }
    const int total = static_cast<int>(reader::ChapterTable.size());
    for (int entry = 0; entry < total; ++entry) {
        if (stop.stop_requested()) break;
        if (progress) progress(entry + 1);
        // Read as a click on its entry shows it; one the entry refuses is
        // not searched either.
        const reader::ChapterText chapter =
            reader::readChapterAsShown(reader::ChapterTable[static_cast<std::size_t>(entry)].file, query.capacity);
        if (chapter.status != reader::ReadResult::Status::Ok) {
            result.unread.push_back(entry);
            continue;
        }
        const std::string* text = &chapter.text;
        const std::uint64_t found = forEachOccurrence(
            *text, *term, query.matchCase,
            [&](std::size_t offset) {
                if (result.rows.size() < kSearchAllMaxRows) result.rows.push_back(makeRow(*text, offset, term->size(), entry));
            },
            stop);
        if (found != 0) {
            result.matches += found;
            ++result.chapters;
        }
    }
    return result;
}

// ---- the runner ----

namespace {
constexpr int kChapterCount = static_cast<int>(reader::ChapterTable.size());
}  // namespace

// What the search's thread and the reports it posts share with the runner.
// Reports are checked on the window's thread against the generation of the
// search that is current there: a report of a search since cancelled or
// replaced, or of a runner since destroyed, is dropped.
struct SearchAllRunner::Shared {
    std::uint64_t generation = 0;  // touched on the window's thread only
    bool running = false;          // likewise
    bool alive = true;             // likewise: false once the runner is gone
};

// Where one search stands, for the thread that reports its progress.
struct SearchAllRunner::Progress {
    std::atomic<int> number{0};  // the chapter being searched, from 1; 0 before the first
    std::mutex mutex;
    std::condition_variable changed;
    bool finished = false;  // under `mutex`: the search has ended
    bool stopped = false;   // under `mutex`: the ticker is to end at once
};

SearchAllRunner::SearchAllRunner(PostToWindowThread post)
    : post_(std::move(post)), shared_(std::make_shared<Shared>()) {}

SearchAllRunner::~SearchAllRunner() {
    shared_->alive = false;
    cancel();
    if (thread_.joinable()) thread_.join();
}

void SearchAllRunner::cancel() {
    ++shared_->generation;
    shared_->running = false;
    if (ticker_.joinable()) {  // it only waits: it ends at once
        {
            std::lock_guard lock(progress_->mutex);
            progress_->stopped = true;
        }
        progress_->changed.notify_all();
        ticker_.join();
    }
    // The search stops at its next look at the request, which may come only
    // after the chapter being read is in memory: the window's thread does
    // not wait for that. The next search waits for it instead, on its own
    // thread, and so does the destructor.
    stop_.request_stop();
}

bool SearchAllRunner::running() const { return shared_->running; }

void SearchAllRunner::start(SearchAllQuery query, Handlers handlers, SearchAllFunction search) {
    cancel();
    if (!search) search = searchAllChapters;
    const std::uint64_t generation = shared_->generation;
    shared_->running = true;
    stop_ = core::StopSource();
    // The handlers live with the reports, on the window's thread; the
    // threads only move them into posted functions.
    auto shared = shared_;
    auto reports = std::make_shared<Handlers>(std::move(handlers));
    progress_ = std::make_shared<Progress>();
    auto progress = progress_;
    const PostToWindowThread post = post_;
    const auto current = [shared, generation] {
        return shared->alive && shared->generation == generation && shared->running;
    };

    thread_ = std::thread([previous = std::move(thread_), query = std::move(query), search = std::move(search),
                           stop = stop_.get_token(), shared, reports, progress, post, current]() mutable {
        // One search reads at a time, so never two chapters are in memory:
        // a cancelled one still finishing its chapter is waited for here.
        if (previous.joinable()) previous.join();
        SearchAllResult result =
            search(query, stop, [&](int number) { progress->number.store(number, std::memory_order_relaxed); });
        {
            std::lock_guard lock(progress->mutex);
            progress->finished = true;
        }
        progress->changed.notify_all();
        if (stop.stop_requested()) return;
        post([current, shared, reports, result = std::move(result)]() mutable {
            if (!current()) return;
            shared->running = false;
            if (reports->done) reports->done(std::move(result));
        });
    });

    // The progress, once the search has taken kSearchAllProgressDelay: the
    // chapter it is at, each time that changes. It never reports after the
    // result has arrived: `current` then fails.
    if (reports->progress) {
        ticker_ = std::thread([reports, progress, post, current] {
            std::unique_lock lock(progress->mutex);
            const auto over = [&] { return progress->finished || progress->stopped; };
            if (progress->changed.wait_for(lock, kSearchAllProgressDelay, over)) return;
            int shown = 0;
            while (!over()) {
                const int number = progress->number.load(std::memory_order_relaxed);
                if (number != shown) {
                    shown = number;
                    post([current, reports, number] {
                        if (current()) reports->progress(number, kChapterCount);
                    });
                }
                progress->changed.wait_for(lock, std::chrono::milliseconds(50), over);
            }
        });
    }
}

}  // namespace behaviour
