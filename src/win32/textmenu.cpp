#include "win32/textmenu.h"

#include <windowsx.h>

#include <string>
#include <utility>

#include "behaviour/form.h"
#include "win32/memo.h"

namespace win {

TextMenuControl::TextMenuControl(HWND window, Memo& memo, behaviour::Form& form,
                                 std::function<HFONT(int percent)> fontAt)
    : window_(window),
      memo_(memo),
      form_(form),
      fontAt_(std::move(fontAt)),
      menu_(form, memo, form.textSize(), [&memo] { SendMessageW(memo.handle(), WM_COPY, 0, 0); }) {
    form.textSize().attach(this);
}

TextMenuControl::~TextMenuControl() { form_.textSize().attach(nullptr); }

void TextMenuControl::wheel(int delta) {
    wheelDelta_ += delta;
    const int notches = wheelDelta_ / WHEEL_DELTA;
    wheelDelta_ -= notches * WHEEL_DELTA;
    if (notches != 0) form_.textSize().wheel(notches);
}

// The control wraps again with the new font and keeps its top row by number;
// the row that held the first visible character is put back at the top, and
// a caret that was in view is brought back into view.
void TextMenuControl::showTextSize(int percent) {
    HWND edit = memo_.handle();
    const LRESULT firstRow = SendMessageW(edit, EM_GETFIRSTVISIBLELINE, 0, 0);
    const LRESULT topChar = SendMessageW(edit, EM_LINEINDEX, static_cast<WPARAM>(firstRow), 0);
    RECT client;
    GetClientRect(edit, &client);
    bool caretShown = false;
    POINT caret{};
    if (GetFocus() == edit && GetCaretPos(&caret)) caretShown = caret.y >= client.top && caret.y < client.bottom;

    SendMessageW(edit, WM_SETFONT, reinterpret_cast<WPARAM>(fontAt_(percent)), TRUE);

    const LRESULT topRow = SendMessageW(edit, EM_LINEFROMCHAR, static_cast<WPARAM>(topChar), 0);
    const LRESULT nowFirst = SendMessageW(edit, EM_GETFIRSTVISIBLELINE, 0, 0);
    if (topRow != nowFirst) SendMessageW(edit, EM_LINESCROLL, 0, topRow - nowFirst);
    if (caretShown) SendMessageW(edit, EM_SCROLLCARET, 0, 0);
    InvalidateRect(edit, nullptr, TRUE);
}

void TextMenuControl::openMenu(POINT at, bool atCaret) {
    HWND edit = memo_.handle();
    SetFocus(edit);
    if (atCaret) {
        POINT caret{};
        if (GetCaretPos(&caret)) {
            TEXTMETRICW metrics{};
            HDC dc = GetDC(edit);
            HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(edit, WM_GETFONT, 0, 0)));
            GetTextMetricsW(dc, &metrics);
            SelectObject(dc, old);
            ReleaseDC(edit, dc);
            caret.y += metrics.tmHeight;  // under the caret, as the Qt view puts it
        }
        ClientToScreen(edit, &caret);
        at = caret;
    }
    HMENU popup = CreatePopupMenu();
    for (const behaviour::MenuItem& item : menu_.items()) {
        if (item.separatorBefore) AppendMenuW(popup, MF_SEPARATOR, 0, nullptr);
        std::wstring text(item.caption.begin(), item.caption.end());
        text += L'\t';
        text.append(item.keys.begin(), item.keys.end());
        // Command identifiers start at 1: 0 is "nothing chosen".
        AppendMenuW(popup, MF_STRING | (item.enabled ? MF_ENABLED : MF_GRAYED), static_cast<UINT_PTR>(item.command) + 1,
                    text.c_str());
    }
    // The menu runs its own loop and leaves the focus with the text;
    // Escape closes it choosing nothing.
    const int chosen = static_cast<int>(TrackPopupMenu(
        popup, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_LEFTALIGN | TPM_TOPALIGN, at.x, at.y, 0, window_, nullptr));
    DestroyMenu(popup);
    if (chosen > 0) menu_.run(static_cast<behaviour::Command>(chosen - 1));
}

}  // namespace win
