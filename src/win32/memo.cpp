#include "win32/memo.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>

#include "core/cp1251.h"
#include "core/failure.h"
#include "core/textmodel.h"
#include "win32/dpi.h"
#include "win32/wintext.h"

namespace win {

namespace {

[[noreturn]] void raiseCapacity() { throw core::Failure(core::kCapacityMessage); }

bool isBlank(wchar_t c) { return c == L' ' || c == L'\t'; }

// Where a row may wrap: before and after every blank, so that a word that
// does not fit starts the next row and a run of spaces fills a row one space
// at a time, its rest running over onto the next row (as the about page's
// trailing spaces must). Without this the control lets spaces hang past the
// edge or moves a word down together with the spaces after it, depending on
// the Windows version. A word wider than a row is broken by the control.
bool mayWrapAt(const wchar_t* text, int count, int index) {
    return index > 0 && index < count && (isBlank(text[index]) || isBlank(text[index - 1]));
}

int CALLBACK wrapPoints(LPWSTR text, int index, int count, int action) {
    switch (action) {
    case WB_LEFT:  // the nearest wrap point before index
        while (index > 0 && !mayWrapAt(text, count, --index)) {}
        return index;
    case WB_RIGHT:  // the nearest wrap point at or after index
        while (index < count && !mayWrapAt(text, count, index)) ++index;
        return index < count ? index : count;
    case WB_ISDELIMITER: return index >= 0 && index < count && isBlank(text[index]);
    default: return 0;
    }
}

}  // namespace

void Memo::create(HWND parent, int id, RECT place, HFONT font, MemoEvents* events) {
    events_ = events;
    auto* instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(parent, GWLP_HINSTANCE));
    // No ES_AUTOHSCROLL and no WS_HSCROLL: the control wraps words.
    const DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_CLIPSIBLINGS | WS_VSCROLL | ES_MULTILINE | ES_READONLY |
                        ES_AUTOVSCROLL | ES_LEFT;
    edit_ = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"", style, px(place.left), px(place.top),
                            px(place.right - place.left), px(place.bottom - place.top), parent,
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
    SendMessageW(edit_, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    SendMessageW(edit_, EM_SETLIMITTEXT, static_cast<WPARAM>(capacity()), 0);
    SendMessageW(edit_, EM_SETWORDBREAKPROC, 0, reinterpret_cast<LPARAM>(wrapPoints));
    SetWindowSubclass(edit_, subclassProc, 0, reinterpret_cast<DWORD_PTR>(this));
}

std::string_view Memo::wholeText() const {
    if (!snapshot_) {
        std::wstring wide(static_cast<std::size_t>(length()) + 1, L'\0');
        const int copied = GetWindowTextW(edit_, wide.data(), static_cast<int>(wide.size()));
        wide.resize(copied > 0 ? static_cast<std::size_t>(copied) : 0);
        snapshot_ = core::cp1251::encode(win::u16(wide), '?');
    }
    return *snapshot_;
}

core::Offset Memo::length() const {
    const int n = GetWindowTextLengthW(edit_);
    return n > 0 ? n : 0;
}

std::size_t Memo::capacity() const { return core::TextModel::kDefaultCapacity; }

void Memo::setText(std::string text) {
    if (text.size() > capacity()) raiseCapacity();
    const std::wstring wide = win::wide(core::cp1251::decode(text));
    // WM_SETTEXT replaces everything and puts the caret at the top; the
    // control keeps its old text when it cannot take the new one.
    if (!SetWindowTextW(edit_, wide.c_str())) raiseCapacity();
    snapshot_.reset();
}

void Memo::clear() {
    SetWindowTextW(edit_, L"");
    snapshot_.reset();
}

core::Offset Memo::selStart() const {
    DWORD start = 0, end = 0;
    SendMessageW(edit_, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return static_cast<core::Offset>(start < end ? start : end);
}

core::Offset Memo::selLength() const {
    DWORD start = 0, end = 0;
    SendMessageW(edit_, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return static_cast<core::Offset>(start < end ? end - start : start - end);
}

void Memo::setSelStart(core::Offset start) {
    // A start of -1 drops the selection and leaves the caret where it is;
    // past the end, the control puts the caret at the end.
    if (start < 0) start = -1;
    SendMessageW(edit_, EM_SETSEL, static_cast<WPARAM>(start), static_cast<LPARAM>(start));
}

core::Offset Memo::firstVisible() const {
    const LRESULT row = SendMessageW(edit_, EM_GETFIRSTVISIBLELINE, 0, 0);
    return static_cast<core::Offset>(SendMessageW(edit_, EM_LINEINDEX, static_cast<WPARAM>(row), 0));
}

void Memo::setFirstVisible(core::Offset offset) {
    const LRESULT row = SendMessageW(edit_, EM_LINEFROMCHAR, static_cast<WPARAM>(std::max<core::Offset>(offset, 0)), 0);
    const LRESULT first = SendMessageW(edit_, EM_GETFIRSTVISIBLELINE, 0, 0);
    if (row != first) SendMessageW(edit_, EM_LINESCROLL, 0, row - first);
}

void Memo::setSelLength(core::Offset length) {
    const core::Offset start = selStart();
    SendMessageW(edit_, EM_SETSEL, static_cast<WPARAM>(start), static_cast<LPARAM>(start + (length > 0 ? length : 0)));
}

std::string Memo::selectedText() const {
    const core::Offset count = selLength();
    if (count <= 0) return {};
    return std::string(wholeText().substr(static_cast<std::size_t>(selStart()), static_cast<std::size_t>(count)));
}

void Memo::replaceSelection(std::string_view s) {
    const std::size_t selected = static_cast<std::size_t>(selLength());
    if (static_cast<std::size_t>(length()) - selected + s.size() > capacity()) raiseCapacity();
    const std::wstring wide = win::wide(core::cp1251::decode(s));
    SendMessageW(edit_, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(wide.c_str()));
    snapshot_.reset();
}

core::RowIndex Memo::rowCount() const {
    return static_cast<core::RowIndex>(SendMessageW(edit_, EM_GETLINECOUNT, 0, 0));
}

core::Offset Memo::rowStart(core::RowIndex row) const {
    return static_cast<core::Offset>(SendMessageW(edit_, EM_LINEINDEX, static_cast<WPARAM>(row), 0));
}

core::Offset Memo::rowLength(core::RowIndex row) const {
    const core::Offset start = rowStart(row);
    if (start < 0) return 0;
    return static_cast<core::Offset>(SendMessageW(edit_, EM_LINELENGTH, static_cast<WPARAM>(start), 0));
}

void Memo::focus() {
    // The focus brings the main window to the front (the find dialog stays
    // open behind it), as a click into it would.
    HWND window = GetAncestor(edit_, GA_ROOT);
    if (GetForegroundWindow() != window) SetForegroundWindow(window);
    SetFocus(edit_);
}

void Memo::beginUpdate() {
    if (updateDepth_++ == 0) SendMessageW(edit_, WM_SETREDRAW, FALSE, 0);
}

void Memo::endUpdate() {
    if (updateDepth_ > 0 && --updateDepth_ == 0) {
        SendMessageW(edit_, WM_SETREDRAW, TRUE, 0);
        InvalidateRect(edit_, nullptr, TRUE);
        UpdateWindow(edit_);
    }
}

LRESULT CALLBACK Memo::subclassProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                    DWORD_PTR data) {
    auto* self = reinterpret_cast<Memo*>(data);
    switch (message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        // Tab moves the focus on; every other key is the view's.
        if (wParam == VK_TAB && message == WM_KEYDOWN) {
            if (self->events_) self->events_->memoTab();
            return 0;
        } else if (wParam == 'A' && message == WM_KEYDOWN && GetKeyState(VK_CONTROL) < 0 && GetKeyState(VK_MENU) >= 0) {
            // Ctrl+A selects the whole text, on every Windows version.
            SendMessageW(edit, EM_SETSEL, 0, -1);
            if (self->events_) self->events_->memoKeyDown(static_cast<UINT>(wParam));
            return 0;
        } else {
            const LRESULT result = DefSubclassProc(edit, message, wParam, lParam);
            if (self->events_) self->events_->memoKeyDown(static_cast<UINT>(wParam));
            return result;
        }
    case WM_CHAR:
        if (wParam == L'\t' || wParam == 1 /* Ctrl+A, handled above */) return 0;
        break;
    case WM_KEYUP:
    case WM_SYSKEYUP: {
        const LRESULT result = DefSubclassProc(edit, message, wParam, lParam);
        if (self->events_) self->events_->memoKeyUp(static_cast<UINT>(wParam));
        return result;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: self->pressed_ = true; break;
    case WM_LBUTTONUP: {
        const LRESULT result = DefSubclassProc(edit, message, wParam, lParam);
        if (self->pressed_) {
            self->pressed_ = false;
            // A click is a press and a release inside the view.
            RECT client;
            GetClientRect(edit, &client);
            const POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            if (PtInRect(&client, at) && self->events_) self->events_->memoClicked();
        }
        return result;
    }
    case WM_CONTEXTMENU:
        if (self->events_) {
            // -1, -1 when it comes from the keyboard.
            const bool fromKeys = GET_X_LPARAM(lParam) == -1 && GET_Y_LPARAM(lParam) == -1;
            self->events_->memoContextMenu(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}, fromKeys);
        }
        return 0;
    case WM_MOUSEWHEEL:
        if (GET_KEYSTATE_WPARAM(wParam) & MK_CONTROL) {
            if (self->events_) self->events_->memoSizeWheel(GET_WHEEL_DELTA_WPARAM(wParam));
            return 0;
        }
        break;
    case WM_NCDESTROY: RemoveWindowSubclass(edit, subclassProc, id); break;
    default: break;
    }
    return DefSubclassProc(edit, message, wParam, lParam);
}

}  // namespace win
