#include "win32/finddialog.h"

#include <dlgs.h>

#include <algorithm>
#include <iterator>

#include "win32/wintext.h"

namespace win {

namespace {
// Direction down and fixed; no whole-word box. The hook only places the
// dialog before it is first shown.
constexpr DWORD kFixedFlags = FR_DOWN | FR_HIDEUPDOWN | FR_HIDEWHOLEWORD | FR_ENABLEHOOK;
// How long a dialog closed by the program stays, hidden, before it is destroyed.
constexpr UINT kClosingDelayMs = 1500;
constexpr UINT_PTR kClosingTimer = 1;
}  // namespace

UINT FindDialog::message() {
    static const UINT id = RegisterWindowMessageW(FINDMSGSTRINGW);
    return id;
}

FindDialog::FindDialog(HWND owner) : owner_(owner) {
    request_.lStructSize = sizeof(request_);
    request_.hwndOwner = owner_;
    request_.Flags = kFixedFlags;
    request_.lpstrFindWhat = buffer_;
    request_.wFindWhatLen = static_cast<WORD>(std::size(buffer_));
    request_.lCustData = reinterpret_cast<LPARAM>(this);
    request_.lpfnHook = hook;
}

FindDialog::~FindDialog() {
    // Closing the owner has already destroyed an open dialog.
    if (dialog_ && IsWindow(dialog_)) DestroyWindow(dialog_);
    if (closing_ && IsWindow(closing_)) DestroyWindow(closing_);
}

std::u16string FindDialog::findText() const {
    wchar_t field[behaviour::kFindTextMax + 1] = {};
    if (dialog_) GetDlgItemTextW(dialog_, edt1, field, static_cast<int>(std::size(field)));
    return memory_.findText(isOpen(), win::u16(field));
}

void FindDialog::setFindText(std::u16string_view text) {
    // Kept in the buffer the dialog starts from; an open dialog's field
    // keeps what it shows, and its next Find Next overwrites the buffer.
    memory_.keepText(text);
    const std::u16string& kept = memory_.keptText();
    std::copy(kept.begin(), kept.end(), buffer_);
    buffer_[kept.size()] = L'\0';
}

bool FindDialog::matchCase() const {
    if (dialog_) return IsDlgButtonChecked(dialog_, chx2) == BST_CHECKED;
    return (request_.Flags & FR_MATCHCASE) != 0;
}

void FindDialog::takeSearch(std::u16string_view text, bool matchCase) {
    setFindText(text);
    request_.Flags = matchCase ? (request_.Flags | FR_MATCHCASE) : (request_.Flags & ~static_cast<DWORD>(FR_MATCHCASE));
    if (dialog_) {
        SetDlgItemTextW(dialog_, edt1, buffer_);
        CheckDlgButton(dialog_, chx2, matchCase ? BST_CHECKED : BST_UNCHECKED);
    }
}

void FindDialog::setPosition(int x, int y) {
    if (memory_.setPosition(x, y) && dialog_)
        SetWindowPos(dialog_, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void FindDialog::execute() {
    finishClosing();  // one dialog at a time answers to the request
    if (!dialog_) {
        // Only the match-case choice is carried over from the last time.
        request_.Flags = (request_.Flags & FR_MATCHCASE) | kFixedFlags;
        dialog_ = FindTextW(&request_);
        if (!dialog_) return;
        // The field is filled again through the Unicode API: Wine's dialog
        // takes its starting text through the ANSI code page, which turns
        // Cyrillic into question marks in a Latin session.
        SetDlgItemTextW(dialog_, edt1, buffer_);
    }
    ShowWindow(dialog_, SW_SHOW);
    SetForegroundWindow(dialog_);
    SetActiveWindow(dialog_);
}

void FindDialog::close() {
    if (!dialog_) return;
    // The dialog goes from the screen now and is destroyed a moment later.
    // When it closes right after a box (the not-found question answered No),
    // the window manager may just be handing the keyboard back to it, the
    // window that had it before the box: a dialog destroyed at once would
    // leave that hand-over with no window (under Wine and openbox the
    // keyboard then reached no window at all). A hidden dialog passes it on
    // to the window that has the focus inside the program, the text view,
    // which the caller focuses next.
    RECT frame;
    if (GetWindowRect(dialog_, &frame)) memory_.closedAt(frame.left, frame.top);
    closing_ = dialog_;
    dialog_ = nullptr;
    ShowWindow(closing_, SW_HIDE);
    if (!SetTimer(closing_, kClosingTimer, kClosingDelayMs, endClosing)) finishClosing();
}

void CALLBACK FindDialog::endClosing(HWND dialog, UINT, UINT_PTR timer, DWORD) {
    KillTimer(dialog, timer);
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
}

void FindDialog::finishClosing() {
    if (!closing_) return;
    HWND dialog = closing_;
    if (IsWindow(dialog)) {
        KillTimer(dialog, kClosingTimer);
        SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    }
    closing_ = nullptr;
}

FindDialog::Event FindDialog::onMessage(LPARAM lParam) {
    const auto* request = reinterpret_cast<const FINDREPLACEW*>(lParam);
    if (request != &request_) return Event::None;
    // The term kept is the field's at Find Next, read through the Unicode
    // API (the buffer the dialog writes it into may have passed through the
    // ANSI code page).
    HWND dialog = dialog_ ? dialog_ : closing_;
    wchar_t field[behaviour::kFindTextMax + 1] = {};
    if (dialog && IsWindow(dialog) && GetDlgItemTextW(dialog, edt1, field, static_cast<int>(std::size(field))) > 0)
        memory_.keepText(win::u16(field));
    else
        memory_.keepText(win::u16(buffer_));
    if (request_.Flags & FR_DIALOGTERM) {
        if (closing_) {  // the one close() hid: its place is kept already
            closing_ = nullptr;
            return Event::None;
        }
        if (dialog_) {
            RECT frame;
            if (GetWindowRect(dialog_, &frame)) memory_.closedAt(frame.left, frame.top);
        }
        dialog_ = nullptr;
        return Event::Closed;
    }
    if (request_.Flags & FR_FINDNEXT) return Event::FindNext;
    return Event::None;
}

UINT_PTR CALLBACK FindDialog::hook(HWND dialog, UINT message, WPARAM, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        const auto* request = reinterpret_cast<const FINDREPLACEW*>(lParam);
        const auto* self = reinterpret_cast<const FindDialog*>(request->lCustData);
        if (self->memory_.hasPosition())
            SetWindowPos(dialog, nullptr, self->memory_.x(), self->memory_.y(), 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        return TRUE;  // the dialog puts the focus in its field
    }
    return FALSE;
}

}  // namespace win
