// The text size and context menu on Windows: Ctrl with the wheel reaches
// the behaviour's text size (its keys come from the key map, in the window's
// accelerator table), which this gives the edit control as a font
// (WM_SETFONT), the window's own or the monospace one; the context menu,
// which replaces the control's own, shows the behaviour's items (the
// monospace choice a check item) and runs the one chosen.
#pragma once

#include <windows.h>

#include <functional>

#include "behaviour/textmenu.h"
#include "behaviour/textsize.h"
#include "win32/controls.h"

namespace behaviour {
class Form;
}

namespace win {

class Memo;

class TextMenuControl final : private behaviour::TextSizeView {
public:
    // `fontAt` gives the view's font for a look (100 % in the window's face:
    // the font the view already has); the window makes and owns the fonts.
    TextMenuControl(HWND window, Memo& memo, behaviour::Form& form,
                    std::function<HFONT(behaviour::TextLook look)> fontAt);
    TextMenuControl(const TextMenuControl&) = delete;
    TextMenuControl& operator=(const TextMenuControl&) = delete;
    ~TextMenuControl() override;

    behaviour::TextMenu& menu() { return menu_; }

    // The wheel turned with Ctrl over the text (WM_MOUSEWHEEL's delta).
    void wheel(int delta);
    // Opens the context menu at a screen point, or at the caret when
    // `atCaret` (Shift+F10, the Menu key), and runs what is chosen.
    void openMenu(POINT at, bool atCaret);
    // The sections menu ("Разделы главы"): at the caret, or at the view's top
    // left; a heading chosen is gone to.
    void openSections(bool atCaret);

private:
    void showTextLook(behaviour::TextLook look) override;
    // Under the caret, in screen coordinates.
    POINT belowCaret() const;

    HWND window_;
    Memo& memo_;
    behaviour::Form& form_;
    std::function<HFONT(behaviour::TextLook look)> fontAt_;
    int wheelDelta_ = 0;  // wheel turned, not yet a whole notch
    behaviour::TextMenu menu_;
};

}  // namespace win
