// The reader's window as data: the window itself and every control on it,
// with their places, captions, fonts, colours (by the system's names),
// cursors, visibility and tab stops, and the numbers the controls work with.
// Both front-ends build the window by walking this description, and the
// behaviour takes places from it; the chapter entries' places and captions
// are in ChapterTable, their font and cursor here.
//
// Places and sizes are in pixels at 96 dpi, relative to the client area of
// the control's parent.
#pragma once

#include <array>
#include <cstddef>
#include <stdexcept>
#include <string_view>

#include "vocabulary.h"

namespace behaviour {

// The system colours the window uses, named as the system names them.
enum class SystemColour { ScrollBar, InfoBk, WindowText };

struct FontDescription {
    std::string_view face;  // empty: the parent's font
    int height = 0;         // character height in pixels (the cell less its internal leading)
    bool bold = false;
    // The character set and pitch the font asks the system for; a toolkit
    // that matches fonts by family alone does without them.
    enum class Charset { Default, Cyrillic } charset = Charset::Default;
    enum class Pitch { Default, Variable, Fixed } pitch = Pitch::Default;

    constexpr bool operator==(const FontDescription&) const = default;
};

struct Rect {
    int left = 0, top = 0;
    int width = 0, height = 0;  // 0 x 0: sized to the caption in its font

    constexpr int right() const { return left + width; }
    constexpr int bottom() const { return top + height; }
    constexpr bool operator==(const Rect&) const = default;
};

enum class ControlKind {
    Image,       // the background picture, drawn beneath everything
    Panel,       // a chapter page: sunken edge, a raised bevel inside
    Memo,        // the read-only, word-wrapped text view
    UpDown,      // the pair of arrows that flips the pages
    Button,      // a push button
    Label,       // a line of text sized to its caption; with the hand cursor it is clickable
    Timer,       // no window of its own
    FindDialog,  // a window of its own, owned by the form
};

enum class Cursor { Default, Hand };

struct ControlDescription {
    std::string_view name{};    // "Memo1"
    std::string_view parent{};  // "Form1", "Panel1", "Panel2"
    ControlKind kind{};
    Rect place{};
    std::string_view caption{};  // UTF-8; leading spaces are part of it
    FontDescription font{};
    Cursor cursor = Cursor::Default;
    bool visible = true;
    bool tabStop = false;
    SystemColour colour = SystemColour::InfoBk;  // background, where the control paints one
};

struct WindowDescription {
    std::string_view name;
    std::string_view caption;
    int clientWidth, clientHeight;
    SystemColour colour;      // background
    SystemColour textColour;  // every control's text
    FontDescription font;
};

inline constexpr WindowDescription Form1Description{
    "Form1", "BORQUIMEL ' S  VEXLO  BUILDER  MANUAL  V. 2.0", 764, 546, SystemColour::ScrollBar,
    SystemColour::WindowText, {"MS Sans Serif", 11}};

// The chapter entries' font and cursor (their places are in ChapterTable).
// Label1 asks for the Cyrillic character set, the others for the default one.
inline constexpr FontDescription kEntryFont{"Sylfaen", 13};
inline constexpr FontDescription kFirstEntryFont{"Sylfaen", 13, false, FontDescription::Charset::Cyrillic};
inline constexpr Cursor kEntryCursor = Cursor::Hand;
constexpr const FontDescription& entryFont(std::string_view entry) {
    return entry == "Label1" ? kFirstEntryFont : kEntryFont;
}

namespace detail {
inline constexpr FontDescription kHeaderFont{"Sylfaen", 19, true, FontDescription::Charset::Cyrillic,
                                             FontDescription::Pitch::Variable};
}  // namespace detail

// The window's own controls in the order they are created. For the controls
// directly on the form that is also their stacking order, the first lowest.
inline constexpr std::array<ControlDescription, 13> Form1Controls{{
    {"ProgramIcon", "Form1", ControlKind::Image, {-20, -320, 829, 897}},
    {"Panel1", "Form1", ControlKind::Panel, {8, 8, 169, 529}, "", {"Arial", 13}},
    {"Memo1", "Form1", ControlKind::Memo, {200, 8, 553, 529}, "", {}, Cursor::Default, true, true},
    // Hidden until the arrows flip to it; it is moved onto Panel1's place
    // when the window is created (FormCreate).
    {"Panel2", "Form1", ControlKind::Panel, {232, 8, 169, 529}, "", {"Sylfaen", 13, true}, Cursor::Default, false},
    {"UpDown1", "Form1", ControlKind::UpDown, {8, 8, 33, 17}, "", {}, Cursor::Hand},
    {"Button2", "Form1", ControlKind::Button, {144, 8, 33, 17}, "Поиск", {"Arial", 9}, Cursor::Hand, true, true},
    {"Timer1", "Form1", ControlKind::Timer},
    {"FindDialog1", "Form1", ControlKind::FindDialog},
    {"Label20", "Panel1", ControlKind::Label, {40, 0}, "ГЛАВЫ", detail::kHeaderFont},
    {"Label21", "Panel2", ControlKind::Label, {40, 0}, "ГЛАВЫ", detail::kHeaderFont},
    {"Label26", "Panel2", ControlKind::Label, {112, 8}, "(с.2)", {"Sylfaen", 11, false, FontDescription::Charset::Cyrillic}},
    {"Label45", "Panel2", ControlKind::Label, {40, 128}, "ДРУГОЕ", detail::kHeaderFont},
    {"Label42", "Panel2", ControlKind::Label, {5, 152}, " О справочнике", kEntryFont, Cursor::Hand},
}};

// The control named `name`, looked up while compiling: a name the
// description lacks does not compile.
consteval const ControlDescription& control(std::string_view name) {
    for (const ControlDescription& c : Form1Controls)
        if (c.name == name) return c;
    throw std::logic_error("no such control");
}

// The window "Поиск по всем главам", a modeless window owned by Form1 with
// the controls of a dialog, in Tab order (the order they are created in).
enum class DialogControlKind {
    Label,  // a caption; its access key moves to the control after it
    Field,  // a one-line edit field
    CheckBox,
    FormsBox,       // the box "Все формы слова": a check box, ticked at start
    DefaultButton,  // the button Enter presses outside the list
    Button,         // Escape presses the last one of these ("Закрыть")
    List,           // the rows; its caption is its name for screen readers
    Status,         // a read-only text of several lines
    NearWord,       // a button offering a near word, hidden while none is offered
};

struct DialogControlDescription {
    std::string_view name;
    DialogControlKind kind;
    Rect place;
    std::string_view caption{};
    bool tabStop = false;
};

struct DialogDescription {
    std::string_view name;
    std::string_view caption;
    int clientWidth, clientHeight;
    int fontHeight;  // the system's dialog font at this character height
};

inline constexpr DialogDescription SearchAllDescription{"SearchAllWindow", kSearchAllTitle, 520, 380, 12};

inline constexpr std::array<DialogControlDescription, 11> SearchAllControls{{
    {"SearchAllWhat", DialogControlKind::Label, {8, 12, 42, 16}, kFindWhatLabel},
    {"SearchAllTerm", DialogControlKind::Field, {52, 8, 330, 23}, "", true},
    {"SearchAllWordForms", DialogControlKind::FormsBox, {52, 36, 160, 20}, kWordFormsBox, true},
    {"SearchAllMatchCase", DialogControlKind::CheckBox, {218, 36, 170, 20}, kMatchCaseBox, true},
    {"SearchAllFind", DialogControlKind::DefaultButton, {392, 7, 120, 25}, kSearchAllFindButton, true},
    {"SearchAllRows", DialogControlKind::List, {8, 64, 504, 208}, kSearchAllRowsName, true},
    // The near words, in the order offered.
    {"SearchAllNear1", DialogControlKind::NearWord, {8, 278, 120, 25}, "", true},
    {"SearchAllNear2", DialogControlKind::NearWord, {134, 278, 120, 25}, "", true},
    {"SearchAllNear3", DialogControlKind::NearWord, {260, 278, 120, 25}, "", true},
    {"SearchAllStatus", DialogControlKind::Status, {8, 308, 374, 66}},
    {"SearchAllClose", DialogControlKind::Button, {392, 340, 120, 25}, kSearchAllCloseButton, true},
}};

// The window "Указатель команд", owned by Form1 like the search window: the
// field, the commands with their chapter counts, the places of the one
// chosen, the status line.
inline constexpr DialogDescription CommandIndexDescription{"CommandIndexWindow", kCommandIndexTitle, 560, 380, 12};

inline constexpr std::array<DialogControlDescription, 5> CommandIndexControls{{
    {"CommandIndexWhat", DialogControlKind::Label, {8, 12, 70, 16}, kCommandIndexFieldLabel},
    {"CommandIndexTyped", DialogControlKind::Field, {80, 8, 200, 23}, "", true},
    {"CommandIndexCommands", DialogControlKind::List, {8, 40, 200, 300}, kCommandIndexCommandsName, true},
    {"CommandIndexPlaces", DialogControlKind::List, {216, 40, 336, 300}, kCommandIndexPlacesName, true},
    {"CommandIndexStatus", DialogControlKind::Status, {8, 348, 544, 24}},
}};

// Timer1 ticks every 10 ms while armed.
inline constexpr int kTimer1Interval = 10;
// UpDown1's range and its position at start.
inline constexpr int kUpDownMin = 0, kUpDownMax = 100, kUpDownStart = 0;
// The longest term the find dialog takes.
inline constexpr std::size_t kFindTextMax = 255;

}  // namespace behaviour
