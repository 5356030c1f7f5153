// What the find dialog keeps between its openings, the same on both
// front-ends: the term and the place. Like the component it stands for, the
// dialog keeps the last position set and, when it closes, the place where it
// then stood; a new position is applied only when it differs from the one
// kept. Its term is what the field shows while it is open, else the term it
// last had.
#pragma once

#include <string>
#include <string_view>

#include "windowdescription.h"

namespace behaviour {

class FindDialogMemory {
public:
    // The dialog's term: `field` while it is open, else the term kept.
    std::u16string findText(bool open, std::u16string_view field) const {
        return open ? std::u16string(field) : text_;
    }
    // The term kept for the next opening, at most kFindTextMax characters.
    // An open dialog's field keeps what it shows until Find Next.
    const std::u16string& keptText() const { return text_; }
    void keepText(std::u16string_view text) { text_ = text.substr(0, kFindTextMax); }

    // A position set for the dialog's top left corner, in screen
    // coordinates. True when it is news (an open dialog then moves there):
    // the first position, or one other than the position kept.
    bool setPosition(int x, int y) {
        if (hasPosition_ && x == x_ && y == y_) return false;
        closedAt(x, y);
        return true;
    }
    // The dialog has closed with its top left corner at x, y.
    void closedAt(int x, int y) {
        x_ = x;
        y_ = y;
        hasPosition_ = true;
    }
    // Until a position is set or taken, the dialog opens where the system
    // puts it.
    bool hasPosition() const { return hasPosition_; }
    int x() const { return x_; }
    int y() const { return y_; }

private:
    std::u16string text_;
    int x_ = 0, y_ = 0;
    bool hasPosition_ = false;
};

}  // namespace behaviour
