/*
 * Makes the pages, labels and fonts, and gives them the behaviour the system's controls lack. A
 * panel keeps its colour index in its window data, and panelProc reads it back for its own
 * background and for the labels on it. A click on a label becomes a WM_COMMAND to its panel, which
 * hands it on to the panel's parent. Places given to createPanel and createLabel are design pixels
 * and are scaled here, whereas createChild takes device pixels.
 */
#include "win32/controls.h"

#include <commctrl.h>
#include <windowsx.h>
#include <algorithm>

#include "win32/dpi.h"

namespace win {

namespace {

constexpr wchar_t kPanelClass[] = L"TPanel";

// The panel's system colour, kept with its window.
int panelColour(HWND panel) { return static_cast<int>(GetWindowLongPtrW(panel, GWLP_USERDATA)); }

LRESULT CALLBACK panelProc(HWND panel, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(panel, &paint);
        RECT client;
        GetClientRect(panel, &client);
        // The sunken edge lies outside the client area (WS_EX_CLIENTEDGE), so this bevel is drawn
        // just inside it.
        DrawEdge(dc, &client, BDR_RAISEDINNER, BF_RECT);
        EndPaint(panel, &paint);
        return 0;
    }
    case WM_ERASEBKGND: {
        RECT client;
        GetClientRect(panel, &client);
        FillRect(reinterpret_cast<HDC>(wParam), &client, GetSysColorBrush(panelColour(panel)));
        // Nonzero says the background is done; the class has no brush to do it with.
        return 1;
    }
    case WM_CTLCOLORSTATIC: {
        // Labels on the page: its colour behind them, the text colour on it.
        HDC dc = reinterpret_cast<HDC>(wParam);
        SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
        SetBkColor(dc, GetSysColor(panelColour(panel)));
        // The label fills its background with this brush. It belongs to the system and must not be
        // deleted.
        return reinterpret_cast<LRESULT>(GetSysColorBrush(panelColour(panel)));
    }
    // Passed on unchanged, so the receiver sees the label's own id and handle.
    case WM_COMMAND: return SendMessageW(GetParent(panel), message, wParam, lParam);
    default: return DefWindowProcW(panel, message, wParam, lParam);
    }
}

void registerPanelClass(HINSTANCE instance) {
    // A static local, so the class is registered on the first call and later calls do nothing.
    static const bool registered = [instance] {
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof(wc);
        // A change of size repaints the whole panel, since the bevel follows its edges.
        wc.style = CS_HREDRAW | CS_VREDRAW;
        wc.lpfnWndProc = panelProc;
        wc.hInstance = instance;
        wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        wc.hbrBackground = nullptr;  // each panel erases in its own colour
        wc.lpszClassName = kPanelClass;
        return RegisterClassExW(&wc) != 0;
    }();
    (void)registered;
}

LRESULT CALLBACK handCursorProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id, DWORD_PTR) {
    if (message == WM_SETCURSOR && LOWORD(lParam) == HTCLIENT) {
        SetCursor(LoadCursorW(nullptr, IDC_HAND));
        // TRUE ends the handling of the message; passed on, it would let the cursor be set again.
        return TRUE;
    }
    if (message == WM_NCDESTROY) RemoveWindowSubclass(control, handCursorProc, id);
    return DefSubclassProc(control, message, wParam, lParam);
}

// A click is a press and a release of the left button over the label; the
// label holds the mouse in between, so a release elsewhere is no click.
LRESULT CALLBACK clickableLabelProc(HWND label, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id, DWORD_PTR) {
    switch (message) {
    case WM_LBUTTONDOWN:
    // The second press of a quick pair arrives as a double-click message; taken as a press, it
    // makes two fast clicks count as two. The static control's own handling is skipped, as it
    // would send a click notification itself.
    case WM_LBUTTONDBLCLK: SetCapture(label); return 0;
    case WM_LBUTTONUP:
        if (GetCapture() == label) {
            // Capture is given up before the parent is told, so whatever the click opens does not
            // find the mouse held.
            ReleaseCapture();
            RECT client;
            GetClientRect(label, &client);
            // While captured, the release may lie outside the label, with negative coordinates to
            // the left or above; these macros keep the sign.
            const POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            if (PtInRect(&client, at))
                SendMessageW(GetParent(label), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(label), STN_CLICKED),
                             reinterpret_cast<LPARAM>(label));
        }
        return 0;
    case WM_NCDESTROY: RemoveWindowSubclass(label, clickableLabelProc, id); break;
    default: break;
    }
    return DefSubclassProc(label, message, wParam, lParam);
}

}  // namespace

// The negative height asks for the character height rather than the cell height: 16 at 144 dpi
// becomes -24. The caller owns the font returned.
HFONT createFont(const FontSpec& spec) {
    return CreateFontW(-px(spec.height), 0, 0, 0, spec.bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE, spec.charset,
                       OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, spec.pitch, spec.face);
}

bool hasCyrillicFont(std::u16string_view family) {
    LOGFONTW wanted{};
    wanted.lfCharSet = RUSSIAN_CHARSET;
    // lfFaceName has room for LF_FACESIZE characters including the terminating zero, which the
    // zeroed structure supplies.
    if (family.size() >= LF_FACESIZE) return false;
    std::copy(family.begin(), family.end(), wanted.lfFaceName);
    bool found = false;
    HDC dc = GetDC(nullptr);
    EnumFontFamiliesExW(
        dc, &wanted,
        [](const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) -> int {
            *reinterpret_cast<bool*>(found) = true;
            // One match is enough: returning 0 stops the enumeration.
            return 0;
        },
        reinterpret_cast<LPARAM>(&found), 0);
    ReleaseDC(nullptr, dc);
    return found;
}

HWND createChild(HWND parent, const wchar_t* className, const wchar_t* text, DWORD style, DWORD exStyle, RECT place,
                 int id) {
    auto* instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(parent, GWLP_HINSTANCE));
    // For a child window the menu parameter carries the control identifier. Visibility is left to
    // the caller's `style`.
    return CreateWindowExW(exStyle, className, text, WS_CHILD | style, place.left, place.top, place.right - place.left,
                           place.bottom - place.top, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                           instance, nullptr);
}

HWND createPanel(HWND parent, int id, RECT place, bool visible, int colour) {
    registerPanelClass(reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(parent, GWLP_HINSTANCE)));
    // Clipping the children keeps the panel's erasing and bevel from painting over its labels.
    const DWORD style = WS_CLIPSIBLINGS | WS_CLIPCHILDREN | (visible ? WS_VISIBLE : 0);
    HWND panel = createChild(parent, kPanelClass, L"", style, WS_EX_CLIENTEDGE, scaled(place), id);
    SetWindowLongPtrW(panel, GWLP_USERDATA, colour);
    return panel;
}

HWND createLabel(HWND parent, int id, const std::wstring& caption, int left, int top, HFONT font, bool clickable) {
    // Sized to the caption in its font.
    SIZE size{0, 0};
    if (HDC dc = GetDC(parent)) {
        HGDIOBJ old = SelectObject(dc, font);
        RECT box{0, 0, 0, 0};
        // Measured with the same font and without ampersand prefixes, as the label will draw it;
        // otherwise the size would not fit the text.
        DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &box,
                  DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
        size = {box.right - box.left, box.bottom - box.top};
        SelectObject(dc, old);
        ReleaseDC(parent, dc);
    }
    // Without SS_NOTIFY a static control is transparent to the mouse, and neither the click nor
    // the hand cursor would work.
    const DWORD style = WS_VISIBLE | SS_LEFT | SS_NOPREFIX | (clickable ? SS_NOTIFY : 0);
    // Only the corner is scaled: the size was measured in an already scaled font. At 144 dpi a
    // left of 10 becomes 15, while size.cx is added as it is.
    const RECT place{px(left), px(top), px(left) + size.cx, px(top) + size.cy};
    HWND label = createChild(parent, L"STATIC", caption.c_str(), style, 0, place, id);
    // The label only borrows the font, which must outlive it.
    SendMessageW(label, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    if (clickable) {
        // Both subclasses use id 0, yet they stay apart because a subclass is identified by its
        // procedure and id together.
        SetWindowSubclass(label, clickableLabelProc, 0, 0);
        useHandCursor(label);
    }
    return label;
}

void useHandCursor(HWND control) { SetWindowSubclass(control, handCursorProc, 0, 0); }

}  // namespace win
