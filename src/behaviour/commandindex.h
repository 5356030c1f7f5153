// The index of the script commands: every command the chapters use, with the
// chapters that use it and the places where they do.
//
// A command is a name of the script language as the chapters write it: two
// parts of Latin letters, digits and underscores joined by one dot
// (`actor.near`, `text.show`), each part beginning with a letter or an
// underscore, or one of the language's keywords (kScriptKeywords), in the
// letter case the chapters write code in. Not commands: numbers (`1204.5`),
// variables and labels (`$hero.x`, `:WAIT`), a name with two dots or more,
// a part ending in an underscore (`player.get_...`, a family of names) and a
// script's file name (`first.vxs`).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "searchall.h"
#include "vocabulary.h"
#include "stopflag.h"

namespace behaviour {

// The language's keywords the chapters introduce, in one place.
inline constexpr std::array<std::string_view, 19> kScriptKeywords{
    "and", "break",  "do",     "else", "end",  "gosub",  "if",    "index", "jump",  "not",
    "or",  "repeat", "return", "set",  "then", "thread", "times", "wait",  "while",
};
// The endings of the file names the chapters mention, which look like commands.
inline constexpr std::array<std::string_view, 4> kFileEndings{"vxs", "vxb", "log", "txt"};

// The most places listed for one command; the rest are still counted.
inline constexpr std::size_t kCommandPlacesMax = 1000;

struct CommandEntry {
    std::string name;                  // "actor.near", "wait"
    int chapters = 0;                  // chapters using it
    std::uint64_t occurrences = 0;     // in all chapters, listed or not
    std::vector<SearchAllRow> places;  // in the order of the pages, at most kCommandPlacesMax
    // The place that explains it: its first occurrence in the chapter that
    // mentions it most often (ties: the earlier chapter in the order of the pages).
    SearchAllRow explaining;
};

struct CommandIndex {
    std::vector<CommandEntry> commands;  // each once, in alphabetical order
    std::vector<int> unread;             // ChapterTable indices of the chapters not read, in order
};

// Calls `found(name, offset)` for every command in `text` (the view's
// text), left to right.
void forEachCommand(std::string_view text, const std::function<void(std::string_view name, std::size_t offset)>& found);

// Adds the commands of one chapter's `text` (ChapterTable index `entry`) to
// what `CommandIndexBuilder` holds; chapters come in the order of the pages.
class CommandIndexBuilder {
public:
    CommandIndexBuilder();
    ~CommandIndexBuilder();
    CommandIndexBuilder(const CommandIndexBuilder&) = delete;
    CommandIndexBuilder& operator=(const CommandIndexBuilder&) = delete;

    void addChapter(std::string_view text, int entry);
    void addUnread(int entry);
    // The index, sorted; the builder is empty afterwards.
    CommandIndex finish();

private:
    struct State;
    std::unique_ptr<State> state_;
};

// The index over the chapters in Data/, each read as its entry shows it
// (reader::readChapterAsShown), indexed and dropped before the next. Stops early, with
// what it has, once `stop` is requested.
CommandIndex buildCommandIndex(std::size_t capacity, core::StopToken stop = {});

// The commands whose name holds `typed` anywhere, letter case ignored, as
// indices into `index.commands`; all of them for an empty `typed`.
std::vector<std::size_t> filterCommands(const CommandIndex& index, std::u16string_view typed);

// A command's row in the list: "actor.near (5)", its number of chapters.
std::u16string commandRow(const CommandEntry& command);
// The status line: "Команд: 312" and ". Не прочитаны: Зоны." when chapters
// could not be read.
std::u16string commandIndexStatus(const CommandIndex& index);
// (While the index is made, the status line says kCommandIndexBuilding, vocabulary.h.)

// What the chapter files are now (each one's time of change and size, or
// nothing for a file that cannot be found): an index built from other
// stamps is out of date.
struct ChapterStamp {
    bool found = false;
    std::int64_t changed = 0;  // in the file system's own ticks
    std::uintmax_t size = 0;
    bool operator==(const ChapterStamp&) const = default;
};
std::vector<ChapterStamp> stampChapters();

// Builds the index on a thread of its own and hands it to the window's
// thread through `post`. Used only from the window's thread; a build
// started anew, or the runner destroyed, reports nothing of the one before.
class CommandIndexRunner {
public:
    explicit CommandIndexRunner(PostToWindowThread post);
    ~CommandIndexRunner();
    CommandIndexRunner(const CommandIndexRunner&) = delete;
    CommandIndexRunner& operator=(const CommandIndexRunner&) = delete;

    void start(std::size_t capacity, std::function<void(CommandIndex index)> done);
    bool running() const;

private:
    struct Shared;
    PostToWindowThread post_;
    std::shared_ptr<Shared> shared_;
    core::StopSource stop_;  // asks the running build to stop
    std::thread thread_;
};

}  // namespace behaviour
