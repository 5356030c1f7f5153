// The window description against its values written out in full, what the
// find dialog keeps between openings, and the form's start.
#include <string>
#include <vector>

#include "fakes.h"
#include "findmemory.h"
#include "windowdescription.h"

namespace {

using behaviour::ControlKind;
using behaviour::Cursor;
using behaviour::FontDescription;
using behaviour::SystemColour;
using Charset = FontDescription::Charset;
using Pitch = FontDescription::Pitch;
using fakes::FormTest;

// A change to the window is a change here too: nothing in it moves silently.
TEST(WindowDescription, HoldsTheWindowAsDesigned) {
    // The expected values are literals, not taken from the description's own constants, so a
    // changed constant cannot carry its expectation along with it.
    const behaviour::WindowDescription& w = behaviour::Form1Description;
    EXPECT_EQ(w.name, "Form1");
    EXPECT_EQ(w.caption, "BORQUIMEL ' S  VEXLO  BUILDER  MANUAL  V. 2.0");
    EXPECT_EQ(w.clientWidth, 764);
    EXPECT_EQ(w.clientHeight, 546);
    EXPECT_EQ(w.colour, SystemColour::ScrollBar);
    EXPECT_EQ(w.textColour, SystemColour::WindowText);
    EXPECT_EQ(w.font, (FontDescription{"MS Sans Serif", 11, false, Charset::Default, Pitch::Default}));

    // Fonts shared by several checks below. The header font serves Label20, Label21 and Label45,
    // and the entry font serves Label42 and the check of Label2, so changing one here changes what
    // all of its users expect.
    const FontDescription none{"", 0, false, Charset::Default, Pitch::Default};
    const FontDescription header{"Sylfaen", 19, true, Charset::Cyrillic, Pitch::Variable};
    const FontDescription entry{"Sylfaen", 13, false, Charset::Default, Pitch::Default};
    // The rows fill these fields by position, so a new field must be added at the same place in
    // every row.
    struct Expected {
        const char* name;
        const char* parent;
        ControlKind kind;
        // Left, top, width and height. Memo1 spans 200 to 753 across and 8 to 537 down, inside the
        // client area of 764 by 546. The labels give no size, and ProgramIcon starts outside the
        // form at the left and top.
        behaviour::Rect place;
        const char* caption;
        FontDescription font;
        Cursor cursor;
        // Panel2 is the one row that starts hidden. Only Memo1 and Button2 take the Tab key.
        bool visible, tabStop;
        SystemColour colour;
    };
    // The order is part of the expectation, since rows are matched by index and not by name. Both
    // panels come before the labels that name them as parent.
    const Expected expected[] = {
        {"ProgramIcon", "Form1", ControlKind::Image, {-20, -320, 829, 897}, "", none, Cursor::Default, true, false, SystemColour::InfoBk},
        {"Panel1", "Form1", ControlKind::Panel, {8, 8, 169, 529}, "", {"Arial", 13, false, Charset::Default, Pitch::Default}, Cursor::Default, true, false, SystemColour::InfoBk},
        {"Memo1", "Form1", ControlKind::Memo, {200, 8, 553, 529}, "", none, Cursor::Default, true, true, SystemColour::InfoBk},
        {"Panel2", "Form1", ControlKind::Panel, {232, 8, 169, 529}, "", {"Sylfaen", 13, true, Charset::Default, Pitch::Default}, Cursor::Default, false, false, SystemColour::InfoBk},
        {"UpDown1", "Form1", ControlKind::UpDown, {8, 8, 33, 17}, "", none, Cursor::Hand, true, false, SystemColour::InfoBk},
        {"Button2", "Form1", ControlKind::Button, {144, 8, 33, 17}, "Поиск", {"Arial", 9, false, Charset::Default, Pitch::Default}, Cursor::Hand, true, true, SystemColour::InfoBk},
        {"Timer1", "Form1", ControlKind::Timer, {0, 0, 0, 0}, "", none, Cursor::Default, true, false, SystemColour::InfoBk},
        {"FindDialog1", "Form1", ControlKind::FindDialog, {0, 0, 0, 0}, "", none, Cursor::Default, true, false, SystemColour::InfoBk},
        {"Label20", "Panel1", ControlKind::Label, {40, 0, 0, 0}, "ГЛАВЫ", header, Cursor::Default, true, false, SystemColour::InfoBk},
        {"Label21", "Panel2", ControlKind::Label, {40, 0, 0, 0}, "ГЛАВЫ", header, Cursor::Default, true, false, SystemColour::InfoBk},
        {"Label26", "Panel2", ControlKind::Label, {112, 8, 0, 0}, "(с.2)", {"Sylfaen", 11, false, Charset::Cyrillic, Pitch::Default}, Cursor::Default, true, false, SystemColour::InfoBk},
        {"Label45", "Panel2", ControlKind::Label, {40, 128, 0, 0}, "ДРУГОЕ", header, Cursor::Default, true, false, SystemColour::InfoBk},
        {"Label42", "Panel2", ControlKind::Label, {5, 152, 0, 0}, " О справочнике", entry, Cursor::Hand, true, false, SystemColour::InfoBk},
    };
    // This has to stop the test: with fewer controls than rows the loop would read past the end of
    // Form1Controls. A control added without a row fails here too.
    ASSERT_EQ(behaviour::Form1Controls.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const Expected& e = expected[i];
        const behaviour::ControlDescription& c = behaviour::Form1Controls[i];
        // The index is printed because the name itself is in question here; the later checks can
        // use the row's name.
        EXPECT_EQ(c.name, e.name) << i;
        EXPECT_EQ(c.parent, e.parent) << e.name;
        EXPECT_EQ(c.kind, e.kind) << e.name;
        EXPECT_EQ(c.place, e.place) << e.name;
        EXPECT_EQ(c.caption, e.caption) << e.name;
        EXPECT_EQ(c.font, e.font) << e.name;
        EXPECT_EQ(c.cursor, e.cursor) << e.name;
        EXPECT_EQ(c.visible, e.visible) << e.name;
        EXPECT_EQ(c.tabStop, e.tabStop) << e.name;
        EXPECT_EQ(c.colour, e.colour) << e.name;
    }

    // The chapter entries: Label1 asks for the Cyrillic character set.
    EXPECT_EQ(behaviour::entryFont("Label1"), (FontDescription{"Sylfaen", 13, false, Charset::Cyrillic, Pitch::Default}));
    // Label2 differs from Label1 in its character set alone, which shows that the Cyrillic set is
    // an exception and not the rule for entries.
    EXPECT_EQ(behaviour::entryFont("Label2"), entry);
    EXPECT_EQ(behaviour::kEntryCursor, Cursor::Hand);

    EXPECT_EQ(behaviour::kTimer1Interval, 10);
    EXPECT_EQ(behaviour::kUpDownMin, 0);
    EXPECT_EQ(behaviour::kUpDownMax, 100);
    EXPECT_EQ(behaviour::kUpDownStart, 0);
    // The same length at which FindDialogMemory cuts its term in the test below.
    EXPECT_EQ(behaviour::kFindTextMax, 255u);
    // The find dialog opens at Memo1's place plus 129, 124, on the screen.
    EXPECT_EQ(behaviour::kFindDialogX, 329);
    EXPECT_EQ(behaviour::kFindDialogY, 132);
}

TEST(FindDialogMemory, KeepsItsTermAndItsPlace) {
    behaviour::FindDialogMemory memory;
    EXPECT_FALSE(memory.hasPosition());  // opens where the system puts it
    EXPECT_EQ(memory.findText(false, u"field"), u"");

    memory.keepText(std::u16string(300, u'я'));
    EXPECT_EQ(memory.keptText(), std::u16string(255, u'я'));  // cut to the field's length
    memory.keepText(u"term");
    EXPECT_EQ(memory.findText(false, u"field"), u"term");  // closed: the term kept
    EXPECT_EQ(memory.findText(true, u"field"), u"field");  // open: what the field shows

    // The place the reader opens it at, and one it was dragged to.
    constexpr int x = behaviour::kFindDialogX, y = behaviour::kFindDialogY;
    struct Step {
        const char* what;
        bool closed;  // else a position set
        int x, y;
        bool news;    // a position set that moves an open dialog
        int keptX, keptY;
    };
    const Step steps[] = {
        {"first position", false, x, y, true, x, y},
        {"the same again", false, x, y, false, x, y},
        {"closed where it was dragged", true, 500, 60, false, 500, 60},
        {"the old position differs from the place kept", false, x, y, true, x, y},
        {"closed where it stood", true, x, y, false, x, y},
        {"and the same position then changes nothing", false, x, y, false, x, y},
    };
    for (const Step& s : steps) {
        if (s.closed) {
            memory.closedAt(s.x, s.y);
        } else {
            EXPECT_EQ(memory.setPosition(s.x, s.y), s.news) << s.what;
        }
        EXPECT_TRUE(memory.hasPosition()) << s.what;
        EXPECT_EQ(memory.x(), s.keptX) << s.what;
        EXPECT_EQ(memory.y(), s.keptY) << s.what;
    }
}

// The start: one empty line in the view and the timer armed, whose tick
// writes the about page; with no timer left the error box says so.
TEST_F(FormTest, StartShowsAnEmptyLineAndArmsTheTimer) {
    // Both rounds use the same form, so everything start() may touch is put back first.
    for (const bool timers : {true, false}) {
        // Text that must be gone afterwards; otherwise a start that wrote nothing could pass in
        // the second round on the first round's line.
        memo.setText("left over");
        // Cleared because the first round arms it, and the second expects it to stay unarmed.
        timer.isArmed = false;
        timer.systemHasTimers = timers;
        boxes.errors.clear();
        form->start();
        // The empty line appears whether or not the timer could be had.
        EXPECT_EQ(memo.text(), "\r\n") << timers;
        EXPECT_EQ(timer.isArmed, timers);
        // The whole list is compared, so a second error box, or one shown when the timer was
        // armed, fails as well.
        EXPECT_EQ(boxes.errors, timers ? std::vector<std::u16string>{}
                                       : std::vector<std::u16string>{u"Not enough timers available."});
    }
}

}  // namespace
