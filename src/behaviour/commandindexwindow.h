// The window "Указатель команд": what its handlers and the main window's key
// for it decide, with no toolkit. Each front-end implements
// CommandIndexView over its own controls and wires their events to
// CommandIndexing.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "commandindex.h"
#include "form.h"
#include "frontend.h"
#include "history.h"
#include "textview.h"

namespace behaviour {

// The index window's controls as the behaviour sees them: a modeless window
// owned by the main window, holding the field "&Команда:", the list of the
// commands, the list of the chosen command's places and a status line.
// Hiding it keeps what its controls hold.
class CommandIndexView {
public:
    virtual ~CommandIndexView() = default;
    // Shows the window, or brings it forward when it is open, with the focus
    // in the field.
    virtual void show() = 0;
    virtual bool isOpen() const = 0;
    // What the field holds.
    virtual std::u16string typed() const = 0;
    // Replaces the list of commands (no row is current afterwards) and makes
    // row `current` current (-1: none).
    virtual void setCommands(const std::vector<std::u16string>& rows, int current) = 0;
    // Replaces the list of places; no row is current afterwards.
    virtual void setPlaces(const std::vector<SearchAllRow>& rows) = 0;
    virtual void setStatus(std::u16string_view status) = 0;
};

class CommandIndexing {
public:
    // `form` opens a place's chapter as its entry does and keeps the place
    // left; the other parts are the main window's controls.
    CommandIndexing(Form& form, core::TextView& memo, FindDialog& findDialog, CommandIndexView& window,
                    PostToWindowThread post);
    CommandIndexing(const CommandIndexing&) = delete;
    CommandIndexing& operator=(const CommandIndexing&) = delete;

    // Ctrl+I in the main window: shows the window (or brings it forward).
    // The index is made the first time, and again whenever a chapter file
    // has changed since it was made, off the window's thread; the status line
    // says so meanwhile.
    void open();
    // The field changed: the list shows the commands holding what it holds,
    // the first of them current, and its places.
    void typedChanged();
    // Row `row` of the list of commands became current: its places are listed.
    void commandChosen(int row);
    // Enter (or a double-click) on row `row` of the commands: goes to the
    // place that explains the command. On row `row` of the places: goes to
    // that place. Going to a place opens its chapter as its entry does
    // (error box included) and shows the page holding it, selects the
    // occurrence where it still stands (`SearchPos` one past its end, as
    // after a Find Next step), gives the focus to the text and keeps the
    // place left for going back; the find dialog takes the command as its
    // term, letter case matched, so that F3 finds its next occurrence.
    void enterOnCommand(int row);
    void enterOnPlace(int row);

    const CommandIndex& index() const { return index_; }
    // The commands the list shows, as indices into index().commands.
    const std::vector<std::size_t>& listed() const { return listed_; }
    bool building() const { return runner_.running(); }

private:
    void list();
    void goTo(const CommandEntry& command, const SearchAllRow& place);

    Form& form_;
    core::TextView& memo_;
    FindDialog& findDialog_;
    CommandIndexView& window_;
    CommandIndex index_;
    std::optional<std::vector<ChapterStamp>> madeFrom_;  // the files the index was made from; none yet
    bool showPending_ = false;  // the window comes up once the index being made is listed
    std::vector<std::size_t> listed_;
    int chosen_ = -1;            // the current row of the commands; -1: none
    CommandIndexRunner runner_;  // last: cancelled and joined first
};

}  // namespace behaviour
