#include "finddialog.h"

#include <dlgs.h>

namespace win {

namespace {
// Direction down and fixed; no whole-word box. The hook only places the
// dialog before it is first shown.
constexpr DWORD kFixedFlags = FR_DOWN | FR_HIDEUPDOWN | FR_HIDEWHOLEWORD | FR_ENABLEHOOK;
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
    request_.wFindWhatLen = static_cast<WORD>(kMaxFindText + 1);
    request_.lCustData = reinterpret_cast<LPARAM>(this);
    request_.lpfnHook = hook;
}

FindDialog::~FindDialog() {
    // Closing the owner has already destroyed an open dialog.
    if (dialog_ && IsWindow(dialog_)) DestroyWindow(dialog_);
}

std::u16string FindDialog::findText() const {
    wchar_t field[kMaxFindText + 1] = {};
    const wchar_t* text = buffer_;
    if (dialog_) {
        GetDlgItemTextW(dialog_, edt1, field, kMaxFindText + 1);
        text = field;
    }
    return std::u16string(reinterpret_cast<const char16_t*>(text));
}

void FindDialog::setFindText(std::u16string_view text) {
    // Kept in the buffer the dialog starts from; an open dialog's field
    // keeps what it shows, and its next Find Next overwrites the buffer.
    const std::size_t length = text.size() < static_cast<std::size_t>(kMaxFindText) ? text.size() : kMaxFindText;
    for (std::size_t i = 0; i < length; ++i) buffer_[i] = static_cast<wchar_t>(text[i]);
    buffer_[length] = L'\0';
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
    if (hasPosition_ && x == position_.x && y == position_.y) return;
    position_ = {x, y};
    hasPosition_ = true;
    if (dialog_) SetWindowPos(dialog_, nullptr, position_.x, position_.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void FindDialog::execute() {
    if (!dialog_) {
        // Only the match-case choice is carried over from the last time.
        request_.Flags = (request_.Flags & FR_MATCHCASE) | kFixedFlags;
        dialog_ = FindTextW(&request_);
        if (!dialog_) return;
    }
    ShowWindow(dialog_, SW_SHOW);
    SetForegroundWindow(dialog_);
    SetActiveWindow(dialog_);
}

void FindDialog::close() {
    if (dialog_) SendMessageW(dialog_, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
}

FindDialog::Event FindDialog::handle(LPARAM lParam) {
    const auto* request = reinterpret_cast<const FINDREPLACEW*>(lParam);
    if (request != &request_) return Event::None;
    if (request_.Flags & FR_DIALOGTERM) {
        if (dialog_) {
            RECT frame;
            if (GetWindowRect(dialog_, &frame)) {
                position_ = {frame.left, frame.top};
                hasPosition_ = true;
            }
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
        if (self->hasPosition_)
            SetWindowPos(dialog, nullptr, self->position_.x, self->position_.y, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        return TRUE;  // the dialog puts the focus in its field
    }
    return FALSE;
}

}  // namespace win
