// Where the search window and the found place go, so that the occurrence
// gone to is in plain sight: the window beside the reader's window where
// the screen has room, else below it, and the occurrence in the upper third
// of the view, clear of the window if it must still cover the view.
#pragma once

namespace behaviour {

struct ScreenRect {
    int x = 0, y = 0, width = 0, height = 0;
    int right() const { return x + width; }
    int bottom() const { return y + height; }
    bool operator==(const ScreenRect&) const = default;
};

// The search window's place (`window` is its current place and size): to
// the right of `owner` (the reader's window, frame included) where `screen`
// (the work area) has room, else to its left, else below it, else above
// it; at the owner's top (or left) edge, moved back onto the screen. With
// no room anywhere: at the bottom of the screen by the owner's right edge,
// over the lower part of its view (a found place goes to the view's upper
// third, clear of it); larger than the screen, it stays where it is.
ScreenRect placeSearchWindow(const ScreenRect& owner, const ScreenRect& window, const ScreenRect& screen);

// Whether two rectangles share any pixel.
bool overlaps(const ScreenRect& a, const ScreenRect& b);

// The view's first row that puts display row `row` in the upper third of
// `visibleRows` rows (never on the last one when the view shows more than
// one), as far as `rowCount` rows allow: 0 at the top; never more than
// rowCount - visibleRows unless the text is shorter than the view.
int topRowForOccurrence(int row, int visibleRows, int rowCount);

}  // namespace behaviour
