#include "searchallplace.h"

#include <algorithm>

namespace behaviour {

bool overlaps(const ScreenRect& a, const ScreenRect& b) {
    return a.x < b.right() && b.x < a.right() && a.y < b.bottom() && b.y < a.bottom();
}

namespace {

// Moves `r` along one axis back inside [low, high) where it fits.
int clampInto(int start, int length, int low, int high) {
    if (length >= high - low) return low;
    return std::clamp(start, low, high - length);
}

}  // namespace

ScreenRect placeSearchWindow(const ScreenRect& owner, const ScreenRect& window, const ScreenRect& screen) {
    const int w = window.width, h = window.height;
    const int topY = clampInto(owner.y, h, screen.y, screen.bottom());
    const int leftX = clampInto(owner.x, w, screen.x, screen.right());
    if (h <= screen.height) {
        if (screen.right() - owner.right() >= w) return {owner.right(), topY, w, h};
        if (owner.x - screen.x >= w) return {owner.x - w, topY, w, h};
    }
    if (w <= screen.width) {
        if (screen.bottom() - owner.bottom() >= h) return {leftX, owner.bottom(), w, h};
        if (owner.y - screen.y >= h) return {leftX, owner.y - h, w, h};
    }
    // No room: at the bottom of the screen, at the owner's right edge, over
    // the lower part of its view, so that a found place scrolled to the
    // view's upper third stays clear of it.
    if (w <= screen.width && h <= screen.height)
        return {clampInto(owner.right() - w, w, screen.x, screen.right()), screen.bottom() - h, w, h};
    return window;
}

int topRowForOccurrence(int row, int visibleRows, int rowCount) {
    if (visibleRows <= 0 || rowCount <= visibleRows) return 0;
    row = std::clamp(row, 0, rowCount - 1);
    const int top = row - visibleRows / 3;
    return std::clamp(top, 0, rowCount - visibleRows);
}

}  // namespace behaviour
