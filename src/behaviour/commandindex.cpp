/*
 * Scans chapter text for script commands and gathers, per command, its counts, its places and the
 * place that explains it. A build reads the chapters in table order, feeds them to the builder one
 * at a time, and has the result sorted when it finishes. The runner does this on a worker thread
 * and posts the finished index back, with a generation number deciding whether the result is still
 * wanted. The rest serves the list: filtering by typed text, row and status texts, and file stamps
 * that tell whether an index is out of date.
 */
#include "commandindex.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <unordered_map>

#include "chaptertable.h"
#include "fileaccess.h"
#include "loadchapter.h"
#include "utf8.h"

namespace behaviour {

// ---- what a command is ----

namespace {

constexpr bool isLetter(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The characters of a name, by byte: looked up, not compared, as the index
// walks every byte of every chapter.
constexpr std::array<bool, 256> kNameChars = [] {
    std::array<bool, 256> table{};
    // Bytes from 0x80 up stay false, so a Cyrillic letter ends a name just as a space does.
    for (int c = 0; c < 256; ++c)
        table[static_cast<std::size_t>(c)] =
            isLetter(static_cast<unsigned char>(c)) || (c >= '0' && c <= '9') || c == '_';
    return table;
}();
bool isNameChar(unsigned char c) { return kNameChars[c]; }
// `part` must not be empty, as front() is read unchecked; the scanner passes parts of at least one
// name character.
bool startsName(std::string_view part) {
    return isLetter(static_cast<unsigned char>(part.front())) || part.front() == '_';
}

bool isKeyword(std::string_view word) {
    return std::find(kScriptKeywords.begin(), kScriptKeywords.end(), word) != kScriptKeywords.end();
}

// Judges a two-part name: "1204.5" fails on its first digit, "player.get_" on the closing
// underscore, "first.vxs" on its ending.
bool isCommandName(std::string_view first, std::string_view second) {
    if (!startsName(first) || !startsName(second)) return false;
    if (first.back() == '_' || second.back() == '_') return false;
    return std::find(kFileEndings.begin(), kFileEndings.end(), second) == kFileEndings.end();
}

}  // namespace

void forEachCommand(std::string_view text,
                    const std::function<void(std::string_view name, std::size_t offset)>& found) {
    const std::size_t n = text.size();
    const auto at = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    std::size_t i = 0;
    while (i < n) {
        while (i < n && !isNameChar(at(i))) ++i;
        if (i == n) break;
        // A run of names joined by single dots, taken whole.
        const std::size_t start = i;
        std::size_t firstEnd = i;
        while (firstEnd < n && isNameChar(at(firstEnd))) ++firstEnd;
        std::size_t end = firstEnd;
        int parts = 1;
        // A dot joins only when a name character follows, so "wait." at the end of a sentence is
        // still the one-part name "wait". Testing end + 1 first keeps the look-ahead inside the
        // text.
        while (end + 1 < n && text[end] == '.' && isNameChar(at(end + 1))) {
            ++end;
            while (end < n && isNameChar(at(end))) ++end;
            ++parts;
        }
        // Moved on before the checks below, so that skipping a run still advances. A run such as
        // "a.b.c" is passed over whole, and its tail "b.c" is not taken for a command.
        i = end;
        // A variable, a label, or the end of a longer dotted run.
        if (start > 0 &&
            (text[start - 1] == '$' || text[start - 1] == '%' || text[start - 1] == ':' || text[start - 1] == '.'))
            continue;
        const std::string_view name = text.substr(start, end - start);
        if (parts == 1) {
            if (isKeyword(name)) found(name, start);
        } else if (parts == 2) {
            const std::string_view first = text.substr(start, firstEnd - start);
            const std::string_view second = text.substr(firstEnd + 1, end - firstEnd - 1);
            if (isCommandName(first, second)) found(name, start);
        }
    }
}

// ---- building ----

namespace {

// With the transparent equal_to<>, this lets the map be searched by string_view, without building
// a std::string for every occurrence in the text.
struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

}  // namespace

// `ids` gives a name's position in `commands`. Positions stay valid while the vector grows, where
// pointers or references would not.
struct CommandIndexBuilder::State {
    struct Building {
        CommandEntry entry;
        // -1 equals no table index, so a new command counts as not yet seen in the first chapter
        // that uses it.
        int chapter = -1;             // the chapter being indexed when last found
        std::uint64_t inChapter = 0;  // occurrences in it
        std::size_t firstInChapter = 0;
        std::uint64_t most = 0;  // occurrences in the chapter that has most so far
    };
    std::unordered_map<std::string, std::size_t, NameHash, std::equal_to<>> ids;
    std::vector<Building> commands;
    std::vector<int> unread;
};

CommandIndexBuilder::CommandIndexBuilder() : state_(std::make_unique<State>()) {}
CommandIndexBuilder::~CommandIndexBuilder() = default;

// A chapter's text comes whole, in a single call: the per-chapter counts are settled at the end of
// the call, and a second call with the same `entry` right after would not count as a new chapter.
void CommandIndexBuilder::addChapter(std::string_view text, int entry) {
    State& s = *state_;
    std::vector<std::size_t> touched;
    forEachCommand(text, [&](std::string_view name, std::size_t offset) {
        auto it = s.ids.find(name);
        if (it == s.ids.end()) {
            it = s.ids.emplace(std::string(name), s.commands.size()).first;
            s.commands.emplace_back().entry.name = std::string(name);
        }
        // Taken after the insertion above, which may reallocate the vector.
        State::Building& b = s.commands[it->second];
        if (b.chapter != entry) {
            b.chapter = entry;
            b.inChapter = 0;
            b.firstInChapter = offset;
            // Reached once per command and chapter, so the loop below visits just the commands
            // this text uses, without repeats.
            touched.push_back(it->second);
        }
        ++b.inChapter;
        ++b.entry.occurrences;
        if (b.entry.places.size() < kCommandPlacesMax)
            b.entry.places.push_back(makeRow(text, offset, name.size(), entry));
    });
    // The explaining place waits until the text is fully counted. With 2, 5 and 5 uses in chapters
    // 0, 1 and 2, `most` goes 2, then 5, and the tie leaves the place in chapter 1.
    for (const std::size_t id : touched) {
        State::Building& b = s.commands[id];
        ++b.entry.chapters;
        // Strictly more: on a tie the earlier chapter keeps it.
        if (b.inChapter > b.most) {
            b.most = b.inChapter;
            b.entry.explaining = makeRow(text, b.firstInChapter, b.entry.name.size(), entry);
        }
    }
}

void CommandIndexBuilder::addUnread(int entry) { state_->unread.push_back(entry); }

namespace {

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Letter case is ignored first; names equal but for case then fall back to byte order, so
// "Actor.near" comes before "actor.near" and the order does not depend on how std::sort treats
// equals.
bool alphabetically(const CommandEntry& a, const CommandEntry& b) {
    const bool before = std::lexicographical_compare(a.name.begin(), a.name.end(), b.name.begin(), b.name.end(),
                                                     [](char x, char y) { return lower(x) < lower(y); });
    const bool after = std::lexicographical_compare(b.name.begin(), b.name.end(), a.name.begin(), a.name.end(),
                                                    [](char x, char y) { return lower(x) < lower(y); });
    return before || (!after && a.name < b.name);
}

}  // namespace

CommandIndex CommandIndexBuilder::finish() {
    CommandIndex index;
    index.commands.reserve(state_->commands.size());
    for (State::Building& b : state_->commands) index.commands.push_back(std::move(b.entry));
    std::sort(index.commands.begin(), index.commands.end(), alphabetically);
    index.unread = std::move(state_->unread);
    // The entries have been moved from, so a fresh state replaces them and the builder can be used
    // again.
    state_ = std::make_unique<State>();
    return index;
}

CommandIndex buildCommandIndex(std::size_t capacity, core::StopToken stop) {
    CommandIndexBuilder builder;
    const int total = static_cast<int>(reader::ChapterTable.size());
    // The stop is looked at between chapters: one already being read is still finished and
    // indexed. After a stop the result is partial, and the caller has to check the token itself.
    for (int entry = 0; entry < total && !stop.stop_requested(); ++entry) {
        const reader::ChapterText chapter =
            reader::readChapterAsShown(reader::ChapterTable[static_cast<std::size_t>(entry)].file, capacity);
        if (chapter.status == reader::ReadResult::Status::Ok)
            builder.addChapter(chapter.text, entry);
        else
            builder.addUnread(entry);
    }
    return builder.finish();
}

// ---- the list ----

std::vector<std::size_t> filterCommands(const CommandIndex& index, std::u16string_view typed) {
    std::string wanted;
    for (const char16_t c : typed) {
        // A character no name holds matches nothing.
        if (c >= 0x80 || (!isNameChar(static_cast<unsigned char>(c)) && c != u'.')) return {};
        wanted += lower(static_cast<char>(c));
    }
    std::vector<std::size_t> shown;
    std::string name;
    for (std::size_t i = 0; i < index.commands.size(); ++i) {
        name = index.commands[i].name;
        std::transform(name.begin(), name.end(), name.begin(), lower);
        // An empty `wanted` is found at position 0 of any name, which lists everything. Indices
        // are added in rising order, so the list stays alphabetical.
        if (name.find(wanted) != std::string::npos) shown.push_back(i);
    }
    return shown;
}

std::u16string commandRow(const CommandEntry& command) {
    // Widening char by char is enough, as names hold ASCII only.
    std::u16string row(command.name.begin(), command.name.end());
    row += u" (";
    row += groupDigits(static_cast<std::uint64_t>(command.chapters));
    row += u')';
    return row;
}

std::u16string commandIndexStatus(const CommandIndex& index) {
    std::u16string status = u"Команд: ";
    status += groupDigits(index.commands.size());
    if (!index.unread.empty()) {
        status += u". Не прочитаны: ";
        for (std::size_t i = 0; i < index.unread.size(); ++i) {
            if (i != 0) status += u", ";
            std::string_view caption = reader::ChapterTable[static_cast<std::size_t>(index.unread[i])].caption;
            while (!caption.empty() && caption.front() == ' ') caption.remove_prefix(1);
            status += core::utf8::toUtf16(caption);
        }
        status += u'.';
    }
    return status;
}

// ---- out of date ----

std::vector<ChapterStamp> stampChapters() {
    std::vector<ChapterStamp> stamps;
    stamps.reserve(reader::ChapterTable.size());
    for (const reader::ChapterEntry& e : reader::ChapterTable) {
        ChapterStamp stamp;
        // The error_code overloads report a missing file without throwing. Unless both the time
        // and the size are read, the stamp stays at its defaults, yet it is still added, keeping
        // stamps aligned with the table for comparison.
        std::error_code error;
        const std::filesystem::path path(reader::resolvePathCase(e.file));
        const auto changed = std::filesystem::last_write_time(path, error);
        if (!error) {
            const std::uintmax_t size = std::filesystem::file_size(path, error);
            if (!error) {
                stamp.found = true;
                stamp.changed = static_cast<std::int64_t>(changed.time_since_epoch().count());
                stamp.size = size;
            }
        }
        stamps.push_back(stamp);
    }
    return stamps;
}

// ---- the runner ----

struct CommandIndexRunner::Shared {
    std::uint64_t generation = 0;  // all three on the window's thread only
    bool running = false;
    bool alive = true;
};

CommandIndexRunner::CommandIndexRunner(PostToWindowThread post)
    : post_(std::move(post)), shared_(std::make_shared<Shared>()) {}

// Clearing `alive` silences a result already posted but not yet run. The join can wait for the
// chapter in hand, and it is required: destroying a joinable std::thread ends the program.
CommandIndexRunner::~CommandIndexRunner() {
    shared_->alive = false;
    stop_.request_stop();
    if (thread_.joinable()) thread_.join();
}

bool CommandIndexRunner::running() const { return shared_->running; }

void CommandIndexRunner::start(std::size_t capacity, std::function<void(CommandIndex index)> done) {
    const std::uint64_t generation = ++shared_->generation;
    shared_->running = true;
    stop_.request_stop();
    // The old source stays stopped for the build that holds its token; the new build needs one not
    // yet requested.
    stop_ = core::StopSource();
    auto shared = shared_;
    auto report = std::make_shared<std::function<void(CommandIndex)>>(std::move(done));
    // The old thread is moved into the new one, which joins it, so the window does not wait and
    // `thread_` is empty when assigned to. The closure holds `shared` rather than `this`, so a
    // posted result can outlive the runner.
    thread_ = std::thread([previous = std::move(thread_), capacity, stop = stop_.get_token(), shared, report,
                           post = post_, generation]() mutable {
        // One chapter in memory at a time: a build being replaced finishes first.
        if (previous.joinable()) previous.join();
        CommandIndex index = buildCommandIndex(capacity, stop);
        // Keeps a partial index from being posted. A stop coming after this check is caught by the
        // generation test: if build 1 has posted and start() runs again, 1 differs from 2 and
        // `running` stays true for build 2.
        if (stop.stop_requested()) return;
        post([shared, report, generation, index = std::move(index)]() mutable {
            if (!shared->alive || shared->generation != generation) return;
            // Cleared before the report, so that the callback sees no build running and may start
            // another.
            shared->running = false;
            if (*report) (*report)(std::move(index));
        });
    });
}

}  // namespace behaviour
