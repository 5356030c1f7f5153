// The search window's place beside the reader's window and the found row's
// place in the view.
#include <gtest/gtest.h>

#include "searchallplace.h"

using behaviour::ScreenRect;

namespace {

TEST(SearchAllPlace, BesideTheOwnerWhereTheScreenHasRoom) {
    const ScreenRect screen{0, 0, 1920, 1040};
    const ScreenRect window{500, 300, 560, 420};
    const struct {
        const char* name;
        ScreenRect owner, screen, want;
        bool clearOfOwner;
    } cases[] = {
        {"room on the right", {100, 100, 780, 560}, screen, {880, 100, 560, 420}, true},
        {"only on the left", {1200, 100, 700, 560}, screen, {640, 100, 560, 420}, true},
        {"owner low: moved up onto the screen", {100, 800, 780, 560}, screen, {880, 620, 560, 420}, true},
        {"no room beside: below", {0, 0, 1500, 500}, {0, 0, 1600, 1000}, {0, 500, 560, 420}, true},
        {"nor below: above", {0, 500, 1500, 480}, {0, 0, 1600, 1000}, {0, 80, 560, 420}, true},
        {"a work area not at 0", {-1800, 50, 780, 560}, {-1920, 0, 1920, 1040}, {-1020, 50, 560, 420}, true},
        // No room: over the owner's lower part, at the screen's bottom.
        {"no room anywhere", {100, 50, 1400, 900}, {0, 0, 1600, 1000}, {940, 580, 560, 420}, false},
        {"larger than the screen: where it is", {400, 200, 400, 300}, {0, 0, 500, 400}, window, false},
    };
    for (const auto& c : cases) {
        const ScreenRect got = behaviour::placeSearchWindow(c.owner, window, c.screen);
        EXPECT_EQ(got, c.want) << c.name;
        EXPECT_EQ(!behaviour::overlaps(got, c.owner), c.clearOfOwner) << c.name;
    }
}

TEST(SearchAllPlace, Overlaps) {
    EXPECT_TRUE(behaviour::overlaps({0, 0, 10, 10}, {9, 9, 5, 5}));
    EXPECT_FALSE(behaviour::overlaps({0, 0, 10, 10}, {10, 0, 5, 5}));  // edges touching
    EXPECT_FALSE(behaviour::overlaps({0, 0, 10, 10}, {0, 10, 5, 5}));
    EXPECT_FALSE(behaviour::overlaps({0, 0, 0, 0}, {0, 0, 5, 5}));
}

TEST(SearchAllPlace, TheFoundRowInTheUpperThird) {
    const struct {
        int row, visible, count, top;
    } cases[] = {
        {100, 30, 1000, 90},                    // a third down
        {5, 30, 1000, 0},                       // near the top: no scrolling above it
        {999, 30, 1000, 970},                   // the last row: as far as the text goes
        {990, 30, 1000, 970}, {10, 30, 20, 0},  // text shorter than the view
        {1, 2, 10, 1},                          // two rows: the found one on the first
        {7, 1, 10, 7},        {-3, 30, 1000, 0}, {5000, 30, 1000, 970}, {3, 0, 10, 0},
    };
    for (const auto& c : cases) {
        const int top = behaviour::topRowForOccurrence(c.row, c.visible, c.count);
        EXPECT_EQ(top, c.top) << c.row << " " << c.visible << " " << c.count;
        // In the upper third and never on the last row, where the text allows.
        if (c.row >= 0 && c.row < c.count && c.visible > 1 && c.row - c.visible / 3 >= 0 &&
            c.row - c.visible / 3 <= c.count - c.visible) {
            EXPECT_LE(c.row - top, c.visible / 3);
            EXPECT_LT(c.row - top, c.visible - 1);
        }
    }
}

}  // namespace
