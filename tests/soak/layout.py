"""The reader's main window as the soak aims at it: the fixed places of its
controls, in client coordinates."""

# The window's fixed layout, in client coordinates.
PANEL = (8, 8)
PANEL_EDGE = 2
ARROW_PREV = (8, 8, 17, 17)
ARROW_NEXT = (25, 8, 16, 17)
SEARCH = (144, 8, 33, 17)
MEMO = (200, 8, 553, 529)
SCROLLBAR_WIDTH = 17
UPDOWN_MAX = 100


def inside(point, r):
    return r[0] <= point[0] < r[0] + r[2] and r[1] <= point[1] < r[1] + r[3]
