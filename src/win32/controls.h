// The window's simpler controls: the chapter pages (panels), the labels on
// them, the fonts they use, and the hand cursor.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace win {

// A font by face name and character height in 96-dpi pixels (the cell height
// less the internal leading), scaled to the system's resolution.
struct FontSpec {
    const wchar_t* face;
    int height;
    bool bold = false;
    BYTE charset = DEFAULT_CHARSET;
    BYTE pitch = DEFAULT_PITCH;
};
HFONT createFont(const FontSpec& spec);
// Whether the system has a font of `family` with Cyrillic letters.
bool hasCyrillicFont(std::u16string_view family);

// A chapter page: a panel in the system colour `colour` (COLOR_...) with a
// sunken edge and a one-pixel raised bevel inside it; its labels stand on
// that colour. It passes its labels' click notifications (WM_COMMAND) on to
// its own parent. `place` is in 96-dpi pixels relative to the parent's
// client area.
// A child window of `parent` at `place` in device pixels (win::scaled gives
// them from the design): the one way the program makes its controls.
HWND createChild(HWND parent, const wchar_t* className, const wchar_t* text, DWORD style, DWORD exStyle, RECT place,
                 int id);

HWND createPanel(HWND parent, int id, RECT place, bool visible, int colour);

// A label sized to its caption, at a place given in 96-dpi pixels relative
// to its parent's client area. A clickable label shows the hand cursor and
// sends WM_COMMAND (STN_CLICKED, its id) to its parent after a click: the
// button pressed and released over it.
HWND createLabel(HWND parent, int id, const std::wstring& caption, int left, int top, HFONT font, bool clickable);

// Shows the hand cursor while the mouse is over `control`.
void useHandCursor(HWND control);

}  // namespace win
