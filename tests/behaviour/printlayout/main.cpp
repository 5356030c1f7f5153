// vexlo-print-layout: prints the window description for tests and scripts
// that drive the window from outside, one line each:
//   control NAME PARENT KIND LEFT TOP WIDTH HEIGHT [CAPTION]
//       the window (PARENT "-", KIND "Window": its client size), every
//       control, then every chapter entry; a size of 0 0 is sized to the
//       caption; the caption is the rest of the line, leading spaces kept
//   value NAME NUMBER
//       Timer1.Interval, UpDown1.Min, UpDown1.Max, FindDialog1.MaxLength,
//       FindDialog1.Left, FindDialog1.Top (screen point where it opens)
#include <cstdio>
#include <string_view>

#include "chaptertable.h"
#include "form.h"
#include "windowdescription.h"

namespace {

std::string_view kindName(behaviour::ControlKind kind) {
    using behaviour::ControlKind;
    switch (kind) {
    case ControlKind::Image: return "Image";
    case ControlKind::Panel: return "Panel";
    case ControlKind::Memo: return "Memo";
    case ControlKind::UpDown: return "UpDown";
    case ControlKind::Button: return "Button";
    case ControlKind::Label: return "Label";
    case ControlKind::Timer: return "Timer";
    case ControlKind::FindDialog: break;
    }
    return "FindDialog";
}

void control(std::string_view name, std::string_view parent, std::string_view kind, const behaviour::Rect& r,
             std::string_view caption) {
    std::printf("control %.*s %.*s %.*s %d %d %d %d", static_cast<int>(name.size()), name.data(),
                static_cast<int>(parent.size()), parent.data(), static_cast<int>(kind.size()), kind.data(), r.left,
                r.top, r.width, r.height);
    if (!caption.empty()) std::printf(" %.*s", static_cast<int>(caption.size()), caption.data());
    std::printf("\n");
}

void value(const char* name, long long number) { std::printf("value %s %lld\n", name, number); }

}  // namespace

int main() {
    const behaviour::WindowDescription& w = behaviour::Form1Description;
    control(w.name, "-", "Window", {0, 0, w.clientWidth, w.clientHeight}, w.caption);
    for (const behaviour::ControlDescription& c : behaviour::Form1Controls)
        control(c.name, c.parent, kindName(c.kind), c.place, c.caption);
    for (const reader::ChapterEntry& e : reader::ChapterTable)
        control(e.entry, e.page == 1 ? "Panel1" : "Panel2", "Label", {e.left, e.top, 0, 0}, e.caption);
    value("Timer1.Interval", behaviour::kTimer1Interval);
    value("UpDown1.Min", behaviour::kUpDownMin);
    value("UpDown1.Max", behaviour::kUpDownMax);
    value("FindDialog1.MaxLength", static_cast<long long>(behaviour::kFindTextMax));
    value("FindDialog1.Left", behaviour::kFindDialogX);
    value("FindDialog1.Top", behaviour::kFindDialogY);
    return 0;
}
