#include "commandindexwindow.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "searchpos.h"

namespace behaviour {

CommandIndexing::CommandIndexing(Form& form, core::TextView& memo, FindDialog& findDialog, CommandIndexView& window,
                                 PostToWindowThread post)
    : form_(form), memo_(memo), findDialog_(findDialog), window_(window), runner_(std::move(post)) {}

void CommandIndexing::open() {
    std::vector<ChapterStamp> stamps = stampChapters();
    // Made already, or being made from these very files.
    if (madeFrom_ && *madeFrom_ == stamps) {
        window_.show();
        return;
    }
    madeFrom_ = std::move(stamps);
    window_.setStatus(kCommandIndexBuilding);
    // A window not yet open comes up once its lists are filled (a few
    // milliseconds over the shipped chapters), so that a screen reader hears
    // the window and its field, not a list filling under them; one already
    // open shows the index being made again.
    const bool showWhenMade = !window_.isOpen() || showPending_;
    showPending_ = showWhenMade;
    runner_.start(memo_.capacity(), [this](CommandIndex index) {
        index_ = std::move(index);
        window_.setStatus(commandIndexStatus(index_));
        list();
        if (showPending_) {
            showPending_ = false;
            window_.show();
        }
    });
    if (!showWhenMade) window_.show();
}

void CommandIndexing::typedChanged() {
    if (!runner_.running()) list();
}

void CommandIndexing::list() {
    listed_ = filterCommands(index_, window_.typed());
    std::vector<std::u16string> rows;
    rows.reserve(listed_.size());
    for (const std::size_t i : listed_) rows.push_back(commandRow(index_.commands[i]));
    chosen_ = listed_.empty() ? -1 : 0;
    window_.setCommands(rows, chosen_);
    window_.setPlaces(chosen_ < 0 ? std::vector<SearchAllRow>{} : index_.commands[listed_[0]].places);
}

void CommandIndexing::commandChosen(int row) {
    if (row < 0 || static_cast<std::size_t>(row) >= listed_.size() || row == chosen_) return;
    chosen_ = row;
    window_.setPlaces(index_.commands[listed_[static_cast<std::size_t>(row)]].places);
}

void CommandIndexing::enterOnCommand(int row) {
    if (row < 0 || static_cast<std::size_t>(row) >= listed_.size()) return;
    commandChosen(row);
    const CommandEntry& command = index_.commands[listed_[static_cast<std::size_t>(row)]];
    goTo(command, command.explaining);
}

void CommandIndexing::enterOnPlace(int row) {
    if (chosen_ < 0) return;
    const CommandEntry& command = index_.commands[listed_[static_cast<std::size_t>(chosen_)]];
    if (row < 0 || static_cast<std::size_t>(row) >= command.places.size()) return;
    goTo(command, command.places[static_cast<std::size_t>(row)]);
}

void CommandIndexing::goTo(const CommandEntry& command, const SearchAllRow& place) {
    const Place left = form_.history().here();
    if (!form_.openEntry(place.entry)) return;  // the error box has told why
    // A move to another chapter is kept by the chapter's opening itself.
    if (left.shown == place.entry) form_.history().jumped(left);

    const std::u16string term(command.name.begin(), command.name.end());
    findDialog_.takeSearch(term, true);

    // The chapter may have changed since the index was made: the occurrence
    // is selected only where it still stands.
    const std::string_view text = memo_.wholeText();
    const auto offset = static_cast<std::size_t>(place.offset);
    if (offset <= text.size() && text.substr(offset, command.name.size()) == command.name) {
        memo_.setSelStart(static_cast<core::Offset>(offset));
        memo_.setSelLength(static_cast<core::Offset>(command.name.size()));
        const std::int64_t next = std::int64_t{memo_.selStart()} + memo_.selLength() + 1;
        SearchPos = static_cast<std::int32_t>(std::min<std::int64_t>(next, std::numeric_limits<std::int32_t>::max()));
    }
    memo_.focus();
}

}  // namespace behaviour
