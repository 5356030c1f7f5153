// Back and forward, as in a help viewer: the places the reader has left, in
// the order left, while the program runs (nothing is stored).
//
// A place is what the view showed: the chapter (or the about page), its
// selection and its first visible character. The window records the place it
// leaves whenever the view is about to show another chapter or the about
// page, and whenever a jump moves the view within the chapter; going back
// shows the place again and keeps the place it left for going forward.
#pragma once

#include <cstddef>
#include <deque>

#include "layout.h"
#include "textview.h"

namespace behaviour {

// What a place shows besides a chapter (a ChapterTable index).
inline constexpr int kAboutPlace = -1;  // the about page
inline constexpr int kNoPlace = -2;     // nothing yet: the empty view at start

// The most places kept for going back; the oldest goes first.
inline constexpr std::size_t kHistoryMax = 100;

struct Place {
    int shown = kNoPlace;  // ChapterTable index, kAboutPlace or kNoPlace
    core::Offset selStart = 0;
    core::Offset selLength = 0;
    core::Offset firstVisible = 0;

    bool operator==(const Place&) const = default;
};

// How the window shows a place's text again. Implemented by the window's
// behaviour; the history only decides when.
class PlaceShower {
public:
    virtual ~PlaceShower() = default;
    // Reads the chapter at ChapterTable index `entry` as its entry does and
    // shows the page that holds it. False, after the error box, when its
    // file failed: the view and the pages are then as they were.
    virtual bool showChapter(int entry) = 0;
    // Writes the about page again, as its entry's timer tick does.
    virtual void showAboutPage() = 0;
};

class History {
public:
    explicit History(core::TextView& memo) : memo_(memo) {}

    // The place the view shows now.
    Place here() const;
    // What the view shows (ChapterTable index, kAboutPlace or kNoPlace).
    int shown() const { return shown_; }

    // The view now shows `shown`, having left `left`: `left` is kept for
    // going back, unless the view shows the very text it showed (a click on
    // the entry of the chapter shown), nothing was shown before, or the view
    // got there by going back or forward. A new place drops the places ahead.
    void moved(const Place& left, int shown);
    // A jump within the chapter shown moved the view away from `left`: kept
    // for going back as moved() keeps it.
    void jumped(const Place& left);

    bool canGoBack() const { return !back_.empty(); }
    bool canGoForward() const { return !forward_.empty(); }
    // Alt+Left / Alt+Right: shows the place left last (next) through
    // `shower`, then restores its selection and first visible character
    // (the about page from its start), gives the focus to the text and sets
    // `SearchPos` to the selection's start, as a click there would. With
    // nowhere to go, or when the chapter's file now fails, nothing changes
    // (the shower has shown its error box).
    void goBack(PlaceShower& shower);
    void goForward(PlaceShower& shower);

    // The places kept, oldest first (for tests and the menus' greying).
    const std::deque<Place>& backPlaces() const { return back_; }
    const std::deque<Place>& forwardPlaces() const { return forward_; }

private:
    void keep(const Place& left);
    void travel(std::deque<Place>& from, std::deque<Place>& to, PlaceShower& shower);

    core::TextView& memo_;
    std::deque<Place> back_;     // the last one is the place gone back to next
    std::deque<Place> forward_;  // the last one is the place gone forward to next
    int shown_ = kNoPlace;
    bool travelling_ = false;  // going back or forward: the moves it makes keep nothing
};

}  // namespace behaviour
