/*
 * Connects the edit control with the behaviour's text size and builds its two popup menus. A
 * change of text size comes back through showTextLook, which sets the memo's font. Both menus work
 * alike: the focus goes to the text, items are numbered from 1, TrackPopupMenu waits for the
 * choice, and the number less one is the command to run or the heading to go to.
 */
#include "win32/textmenu.h"

#include <windowsx.h>

#include <optional>
#include <string_view>

#include <string>
#include <utility>

#include "behaviour/form.h"
#include "behaviour/sections.h"
#include "behaviour/vocabulary.h"
#include "win32/memo.h"

namespace win {

TextMenuControl::TextMenuControl(HWND window, Memo& memo, behaviour::Form& form,
                                 std::function<HFONT(behaviour::TextLook look)> fontAt)
    : window_(window),
      memo_(memo),
      form_(form),
      fontAt_(std::move(fontAt)),
      menu_(form, memo, form.textSize(), [&memo] { SendMessageW(memo.handle(), WM_COPY, 0, 0); }) {
    // The text size keeps this pointer until the destructor replaces it with null, so this object
    // must not outlive the form.
    form.textSize().attach(this);
}

TextMenuControl::~TextMenuControl() { form_.textSize().attach(nullptr); }

// Fine wheels send less than a notch at a time, so the rest is carried over. Three turns of 50
// make 150: one notch of 120 goes out and 30 stays. Turning back works the same with negative
// values.
void TextMenuControl::wheel(int delta) {
    wheelDelta_ += delta;
    const int notches = wheelDelta_ / WHEEL_DELTA;
    wheelDelta_ -= notches * WHEEL_DELTA;
    if (notches != 0) form_.textSize().wheel(notches);
}

void TextMenuControl::showTextLook(behaviour::TextLook look) { memo_.setFont(fontAt_(look)); }

// GetCaretPos gives client coordinates, turned into screen ones at the end. If it fails, the point
// stays at the view's top left corner.
POINT TextMenuControl::belowCaret() const {
    HWND edit = memo_.handle();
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
    return caret;
}

void TextMenuControl::openMenu(POINT at, bool atCaret) {
    HWND edit = memo_.handle();
    SetFocus(edit);
    // Comes after SetFocus, because the edit control has a caret only while it has the focus.
    if (atCaret) at = belowCaret();
    HMENU popup = CreatePopupMenu();
    for (const behaviour::MenuItem& item : menu_.items()) {
        if (item.separatorBefore) AppendMenuW(popup, MF_SEPARATOR, 0, nullptr);
        std::wstring text(item.caption.begin(), item.caption.end());
        // The tab puts the key names in the menu's right-hand column.
        text += L'\t';
        text.append(item.keys.begin(), item.keys.end());
        // Command identifiers start at 1: 0 is "nothing chosen".
        const UINT flags = MF_STRING | (item.enabled ? MF_ENABLED : MF_GRAYED) | (item.checked ? MF_CHECKED : 0);
        AppendMenuW(popup, flags, static_cast<UINT_PTR>(item.command) + 1, text.c_str());
    }
    // The menu runs its own loop and leaves the focus with the text;
    // Escape closes it choosing nothing.
    const int chosen = static_cast<int>(TrackPopupMenu(
        popup, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_LEFTALIGN | TPM_TOPALIGN, at.x, at.y, 0, window_, nullptr));
    DestroyMenu(popup);
    if (chosen > 0) menu_.run(static_cast<behaviour::Command>(chosen - 1), true);
}

// One item a heading, in order, "&" shown as it is; the greyed items when
// there is none or more than the menu lists.
void TextMenuControl::openSections(bool atCaret) {
    // Without a value no menu opens at all; an empty list still opens one, with a greyed line.
    const std::optional<behaviour::Headings> headings = form_.headings();
    if (!headings) return;
    HWND edit = memo_.handle();
    SetFocus(edit);
    POINT at{0, 0};
    if (atCaret)
        at = belowCaret();
    else
        ClientToScreen(edit, &at);
    HMENU popup = CreatePopupMenu();
    const std::string_view text = memo_.wholeText();
    for (std::size_t i = 0; i < headings->list.size(); ++i) {
        std::wstring caption;
        for (const char16_t c : behaviour::headingCaption(text, headings->list[i])) {
            if (c == u'&') caption += L'&';
            caption += static_cast<wchar_t>(c);
        }
        // Identifiers start at 1: 0 is "nothing chosen".
        AppendMenuW(popup, MF_STRING, static_cast<UINT_PTR>(i) + 1, caption.c_str());
    }
    // These lines can share identifier 0 because a greyed item cannot be chosen.
    const auto greyed = [&](std::u16string_view caption) {
        AppendMenuW(popup, MF_STRING | MF_GRAYED, 0, std::wstring(caption.begin(), caption.end()).c_str());
    };
    if (headings->list.empty()) greyed(behaviour::kNoSections);
    if (headings->capped) greyed(behaviour::kSectionsCapped);
    const int chosen = static_cast<int>(
        TrackPopupMenu(popup, TPM_RETURNCMD | TPM_LEFTALIGN | TPM_TOPALIGN, at.x, at.y, 0, window_, nullptr));
    DestroyMenu(popup);
    // The third heading, index 2, was added as 3 and comes back here as 2.
    if (chosen > 0) form_.goToHeading(static_cast<std::size_t>(chosen - 1));
}

}  // namespace win
