#include "history.h"

#include "searchpos.h"

namespace behaviour {

Place History::here() const { return Place{shown_, memo_.selStart(), memo_.selLength(), memo_.firstVisible()}; }

void History::keep(const Place& left) {
    forward_.clear();
    // Two jumps from one place keep it once.
    if (!back_.empty() && back_.back() == left) return;
    back_.push_back(left);
    if (back_.size() > kHistoryMax) back_.pop_front();
}

void History::moved(const Place& left, int shown) {
    const bool sameText = left.shown == shown;
    if (!travelling_ && !sameText && left.shown != kNoPlace) keep(left);
    shown_ = shown;
}

void History::jumped(const Place& left) {
    if (!travelling_ && left.shown != kNoPlace) keep(left);
}

void History::travel(std::deque<Place>& from, std::deque<Place>& to, PlaceShower& shower) {
    if (from.empty()) return;
    const Place target = from.back();
    const Place left = here();
    travelling_ = true;
    bool shownAgain = true;
    try {
        if (target.shown == kAboutPlace)
            shower.showAboutPage();
        else
            shownAgain = shower.showChapter(target.shown);
    } catch (...) {
        travelling_ = false;
        throw;
    }
    travelling_ = false;
    if (!shownAgain) return;  // the error box has told why; nothing moved
    from.pop_back();
    to.push_back(left);
    if (&to == &back_ && back_.size() > kHistoryMax) back_.pop_front();
    shown_ = target.shown;

    // The chapter may have changed meanwhile: the view clamps what no longer fits.
    memo_.setSelStart(target.selStart);
    memo_.setSelLength(target.selLength);
    // The about page is written anew, for the view's own size: it shows from its start.
    memo_.setFirstVisible(target.shown == kAboutPlace ? 0 : target.firstVisible);
    memo_.focus();
    SearchPos = memo_.selStart();
}

void History::goBack(PlaceShower& shower) { travel(back_, forward_, shower); }

void History::goForward(PlaceShower& shower) { travel(forward_, back_, shower); }

}  // namespace behaviour
