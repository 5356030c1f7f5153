#include <gtest/gtest.h>

#include "qt/controls/placement.h"

using platform::centredFrameTopLeft;

// The whole window, frame included, centred on the work area: a frame of
// openbox's usual widths, none at all, a work area that starts below a panel,
// odd room left over, and a window larger than the area.
TEST(Placement, WholeWindowIsCentredOnTheWorkArea) {
    struct Case {
        const char* name;
        QRect area;
        QSize client;
        QMargins frame;
        QPoint frameTopLeft;
    };
    const Case cases[] = {
        {"no window manager", {0, 0, 1280, 1024}, {764, 546}, {}, {258, 239}},
        {"thin frame, title bar above", {0, 0, 1280, 1024}, {764, 546}, {1, 20, 1, 1}, {257, 228}},
        {"panel at the top", {0, 32, 1280, 992}, {764, 546}, {1, 20, 1, 1}, {257, 244}},
        {"panel at the left", {48, 0, 1232, 1024}, {764, 546}, {4, 30, 4, 4}, {278, 222}},
        {"odd room: the extra pixel right and below", {0, 0, 1025, 769}, {764, 546}, {0, 0, 0, 0}, {130, 111}},
        {"larger than the work area: it overhangs on every side",
         {0, 0, 640, 480},
         {764, 546},
         {1, 20, 1, 1},
         {-63, -43}},
    };
    for (const Case& c : cases) EXPECT_EQ(centredFrameTopLeft(c.area, c.client, c.frame), c.frameTopLeft) << c.name;
}
