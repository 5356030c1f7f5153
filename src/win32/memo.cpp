#include "win32/memo.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>

#include "core/cp1251.h"
#include "core/failure.h"
#include "core/textmodel.h"
#include "core/textunits.h"
#include "win32/dpi.h"
#include "win32/wintext.h"

namespace win {

namespace {

[[noreturn]] void raiseCapacity() { throw core::Failure(core::kCapacityMessage); }

// The pieces a long text goes into the control in (characters): the first
// fills any screen at any text size and is laid out in some tens of
// milliseconds; each later one in about a tenth of a second.
constexpr core::Offset kFirstPiece = 64 * 1024;
constexpr core::Offset kPiece = 128 * 1024;
// A place asked for is brought in with at least this much text after it, so
// that its row and the rows below it are whole.
constexpr core::Offset kMargin = 16 * 1024;
// A line longer than this goes in in steps of this many characters: the
// control lays out a line in a time that grows with the square of its
// length, and lays out again only the last row when text is appended.
constexpr core::Offset kLineRun = 4096;
constexpr UINT_PTR kPieceTimer = 0x5650;
// A tick of the timer appends no more steps after this many milliseconds.
constexpr DWORD kTickBudget = 100;
// A new font where more than this much text must be laid out again before
// the view's place can be shown (about a second under Wine) goes into a
// second control while the view keeps its font.
constexpr core::Offset kFarDown = 1024 * 1024;

std::wstring wideOf(std::string_view bytes) { return win::wide(core::cp1251::decode(bytes)); }

// Appends text[from, end) to the end of `edit` a piece at a time, a long
// line in steps, taking no further step once `budget` milliseconds have
// passed.
void appendRuns(HWND edit, std::string_view text, core::Offset from, core::Offset end, DWORD budget) {
    const DWORD started = GetTickCount();
    while (from < end && GetTickCount() - started < budget) {
        const core::Offset step =
            core::lineRunEnd(text, from, std::min(end, core::pieceEnd(text, from, kPiece)), kLineRun);
        const std::wstring piece =
            wideOf(text.substr(static_cast<std::size_t>(from), static_cast<std::size_t>(step - from)));
        SendMessageW(edit, EM_SETSEL, static_cast<WPARAM>(from), static_cast<LPARAM>(from));
        SendMessageW(edit, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(piece.c_str()));
        from = step;
    }
}

// Puts text[0, first) into `edit` in place of what it held, where `first`
// is where a piece shown up to `shown` ends, a long line's first step at
// most; `first`, or -1 when the control cannot take it (it keeps its text).
core::Offset putFirstPiece(HWND edit, std::string_view text, core::Offset shown) {
    const core::Offset first = core::lineRunEnd(text, 0, shown, kLineRun);
    if (!SetWindowTextW(edit, wideOf(text.substr(0, static_cast<std::size_t>(first))).c_str())) return -1;
    return first;
}

core::Offset heldBy(HWND edit) {
    const int n = GetWindowTextLengthW(edit);
    return n > 0 ? n : 0;
}

// Where a child window stands in its parent, in pixels.
RECT placeOf(HWND child) {
    RECT place{};
    GetWindowRect(child, &place);
    MapWindowPoints(nullptr, GetParent(child), reinterpret_cast<POINT*>(&place), 2);
    return place;
}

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
    edit_ = createControl(parent, WS_VISIBLE, RECT{px(place.left), px(place.top), px(place.right), px(place.bottom)}, id,
                          font);
    SetWindowSubclass(edit_, subclassProc, 0, reinterpret_cast<DWORD_PTR>(this));
}

// An edit control of the view's kind at `place` (pixels in `parent`).
HWND Memo::createControl(HWND parent, DWORD visible, RECT place, int id, HFONT font) const {
    auto* instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(parent, GWLP_HINSTANCE));
    // No ES_AUTOHSCROLL and no WS_HSCROLL: the control wraps words.
    const DWORD style = visible | WS_CHILD | WS_TABSTOP | WS_CLIPSIBLINGS | WS_VSCROLL | ES_MULTILINE | ES_READONLY |
                        ES_AUTOVSCROLL | ES_LEFT;
    HWND edit = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"", style, place.left, place.top, place.right - place.left,
                                place.bottom - place.top, parent,
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
    if (!edit) return nullptr;
    SendMessageW(edit, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    SendMessageW(edit, EM_SETLIMITTEXT, static_cast<WPARAM>(capacity()), 0);
    SendMessageW(edit, EM_SETWORDBREAKPROC, 0, reinterpret_cast<LPARAM>(wrapPoints));
    return edit;
}

std::string_view Memo::wholeText() const {
    if (loading_) return whole_;
    if (!snapshot_) {
        std::wstring wide(static_cast<std::size_t>(length()) + 1, L'\0');
        const int copied = GetWindowTextW(edit_, wide.data(), static_cast<int>(wide.size()));
        wide.resize(copied > 0 ? static_cast<std::size_t>(copied) : 0);
        snapshot_ = core::cp1251::encode(win::u16(wide), '?');
    }
    return *snapshot_;
}

core::Offset Memo::length() const {
    if (loading_) return static_cast<core::Offset>(whole_.size());
    const int n = GetWindowTextLengthW(edit_);
    return n > 0 ? n : 0;
}

std::size_t Memo::capacity() const { return core::TextModel::kDefaultCapacity; }

void Memo::setText(std::string text) {
    if (text.size() > capacity()) raiseCapacity();
    takeFontNow(false);
    stopLoading();
    const auto size = static_cast<core::Offset>(text.size());
    startLoading(std::move(text), 0, Selection{}, size);
}

void Memo::clear() {
    takeFontNow(false);
    stopLoading();
    SetWindowTextW(edit_, L"");
    snapshot_.reset();
}

// Puts `text` into the control up to a piece past `shownUpTo` (WM_SETTEXT,
// which puts the caret at the top) and the rest while the window is idle.
// The selection `keep` is set again as far as the control holds it; an end
// past that is carried along up to `followTo` as the rest comes.
void Memo::startLoading(std::string text, core::Offset shownUpTo, Selection keep, core::Offset followTo) {
    const core::Offset size = static_cast<core::Offset>(text.size());
    const core::Offset shown = shownEnd(text, shownUpTo);
    const core::Offset first = putFirstPiece(edit_, text, shown);
    if (first < 0) raiseCapacity();
    snapshot_.reset();
    if (first < size) {
        whole_ = std::move(text);
        held_ = first;
        followTo_ = size;
        loading_ = true;
        appendUpTo(shown);  // the rest of what is shown, a long line in steps
    }
    const core::Offset held = loading_ ? held_ : size;
    if (keep.anchor != 0 || keep.caret != 0)
        SendMessageW(edit_, EM_SETSEL, static_cast<WPARAM>(std::min(keep.anchor, held)),
                     static_cast<LPARAM>(std::min(keep.caret, held)));
    if (!loading_) return;
    followTo_ = followTo > held_ ? followTo : size;
    SetTimer(edit_, kPieceTimer, USER_TIMER_MINIMUM, nullptr);
}

core::Offset Memo::shownEnd(std::string_view text, core::Offset shownFrom) {
    return core::pieceEnd(text, shownFrom > 0 ? shownFrom + kMargin : 0, kFirstPiece);
}

void Memo::stopLoading() const {
    if (!loading_) return;
    if (!coming_.edit) KillTimer(edit_, kPieceTimer);
    loading_ = false;
    std::string().swap(whole_);
    held_ = 0;
}

Memo::Selection Memo::selection() const {
    DWORD start = 0, end = 0;
    SendMessageW(edit_, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    Selection ends{static_cast<core::Offset>(start), static_cast<core::Offset>(end)};
    // The control reports the selection in order; the caret, drawn while the
    // view has the focus, tells which end it is at.
    POINT caret{};
    if (start != end && GetFocus() == edit_ && GetCaretPos(&caret)) {
        const LRESULT at = SendMessageW(edit_, EM_POSFROMCHAR, static_cast<WPARAM>(start), 0);
        if (at != -1 && static_cast<short>(LOWORD(at)) == caret.x && static_cast<short>(HIWORD(at)) == caret.y)
            std::swap(ends.anchor, ends.caret);
    }
    return ends;
}

bool Memo::caretInView() const {
    POINT caret{};
    if (GetFocus() != edit_ || !GetCaretPos(&caret)) return false;
    RECT client;
    GetClientRect(edit_, &client);
    return caret.y >= client.top && caret.y < client.bottom;
}

void Memo::appendUpTo(core::Offset end, DWORD budget) const {
    if (!loading_) return;
    const core::Offset size = static_cast<core::Offset>(whole_.size());
    end = std::clamp(end, held_, size);
    if (end > held_) {
        const Selection kept = selection();
        const bool followCaret = kept.caret == held_ && caretInView();
        const LRESULT firstRow = SendMessageW(edit_, EM_GETFIRSTVISIBLELINE, 0, 0);
        const core::Offset oldEnd = held_;
        const bool quiet = updateDepth_ == 0;
        if (quiet) SendMessageW(edit_, WM_SETREDRAW, FALSE, 0);
        appendRuns(edit_, whole_, oldEnd, end, budget);
        held_ = std::max(heldBy(edit_), oldEnd);
        // An end of the selection at the end of what had come stays at the end.
        const auto carried = [&](core::Offset p) {
            return p == oldEnd ? std::max(oldEnd, std::min(followTo_, held_)) : p;
        };
        SendMessageW(edit_, EM_SETSEL, static_cast<WPARAM>(carried(kept.anchor)),
                     static_cast<LPARAM>(carried(kept.caret)));
        // Once a kept selection has its end again, an end reaching the end of
        // what has come is carried to the text's end (Ctrl+A, Ctrl+End).
        if (followTo_ <= held_) followTo_ = size;
        const LRESULT nowFirst = SendMessageW(edit_, EM_GETFIRSTVISIBLELINE, 0, 0);
        if (nowFirst != firstRow) SendMessageW(edit_, EM_LINESCROLL, 0, firstRow - nowFirst);
        if (followCaret) SendMessageW(edit_, EM_SCROLLCARET, 0, 0);
        if (quiet) {
            SendMessageW(edit_, WM_SETREDRAW, TRUE, 0);
            RedrawWindow(edit_, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME);
        }
        if (held_ == oldEnd) {
            // The control took no more (out of memory): what it holds is what
            // the view shows from now on.
            stopLoading();
            return;
        }
    }
    if (held_ >= size) {
        snapshot_ = std::move(whole_);  // the control holds it all now
        stopLoading();
    }
}

void Memo::bringIn(core::Offset offset) const {
    if (loading_ && offset + kMargin > held_) appendUpTo(core::pieceEnd(whole_, offset + kMargin, kPiece));
}

void Memo::finishLoading() const {
    if (loading_) appendUpTo(static_cast<core::Offset>(whole_.size()));
}

// The copy while the text is still coming: a selection reaching the end of
// what has come copies up to where it is carried, from the whole text.
bool Memo::copyWhileLoading() const {
    if (!loading_) return false;
    DWORD start = 0, end = 0;
    SendMessageW(edit_, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    core::Offset to = static_cast<core::Offset>(end);
    if (to == held_) to = std::max(to, followTo_);
    if (to <= static_cast<core::Offset>(start)) return true;
    const std::wstring text = wideOf(std::string_view(whole_).substr(
        static_cast<std::size_t>(start), static_cast<std::size_t>(to - static_cast<core::Offset>(start))));
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
    if (!memory) return true;
    if (void* bytes = GlobalLock(memory)) {
        std::copy(text.c_str(), text.c_str() + text.size() + 1, static_cast<wchar_t*>(bytes));
        GlobalUnlock(memory);
        if (OpenClipboard(edit_)) {
            EmptyClipboard();
            if (SetClipboardData(CF_UNICODETEXT, memory)) memory = nullptr;
            CloseClipboard();
        }
    }
    if (memory) GlobalFree(memory);
    return true;
}

// A short text is wrapped again where it stands. A long one, or one with a
// long line, is taken out and put back a piece at a time: the control lays
// out a text it is given several times faster than it lays out again one it
// holds, and a long line in steps much faster than whole. Far down a long
// text, the text goes into a new control instead, while the view stays as it
// is and answers.
void Memo::setFont(HFONT font) {
    const core::Offset topChar = firstVisible();
    const bool caretShown = caretInView();
    const std::string_view text = wholeText();
    const auto size = static_cast<core::Offset>(text.size());
    if (size <= kFirstPiece && core::lineRunEnd(text, 0, size, kLineRun) == size) {
        dropFontChange();
        SendMessageW(edit_, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    } else if (shownEnd(text, place()) > kFarDown && startFontChange(font)) {
        return;
    } else {
        dropFontChange();
        putBackIn(font, text, topChar);
    }
    setFirstVisible(topChar);
    if (caretShown) SendMessageW(edit_, EM_SCROLLCARET, 0, 0);
    InvalidateRect(edit_, nullptr, TRUE);
}

// Takes the text out of the control and puts it back in `font`, the shown
// part at once and the rest a piece at a time.
void Memo::putBackIn(HFONT font, std::string_view text, core::Offset topChar) {
    const Selection kept = selection();
    const core::Offset farEnd = std::max(kept.anchor, kept.caret);
    const core::Offset followTo = loading_ && farEnd == held_ ? followTo_ : farEnd;
    std::string taken = loading_ ? std::move(whole_) : std::string(text);
    stopLoading();
    const bool quiet = updateDepth_ == 0;
    if (quiet) SendMessageW(edit_, WM_SETREDRAW, FALSE, 0);
    SetWindowTextW(edit_, L"");
    SendMessageW(edit_, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    startLoading(std::move(taken), std::max(topChar, std::min(kept.anchor, kept.caret)), kept, followTo);
    if (quiet) SendMessageW(edit_, WM_SETREDRAW, TRUE, 0);
}

// A font on its way is the view's at once: before a new text or none goes
// in, where only the font is set (`keepText` false), or with the text put
// back in it.
void Memo::takeFontNow(bool keepText) {
    if (!coming_.edit) return;
    HFONT font = reinterpret_cast<HFONT>(SendMessageW(coming_.edit, WM_GETFONT, 0, 0));
    dropFontChange();
    if (!keepText) {
        SetWindowTextW(edit_, L"");
        snapshot_.reset();
        SendMessageW(edit_, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        return;
    }
    const core::Offset topChar = firstVisible();
    putBackIn(font, wholeText(), topChar);
    setFirstVisible(topChar);
    InvalidateRect(edit_, nullptr, TRUE);
}

core::Offset Memo::place() const {
    const Selection kept = selection();
    return std::max(firstVisible(), std::min(kept.anchor, kept.caret));
}

// A hidden control of the view's size in the new font, below every other
// child (a search of the window's children finds the view first), given the
// first piece of the text; the window timer brings in the rest up to the
// view's place. A font change already on its way is dropped.
bool Memo::startFontChange(HFONT font) {
    dropFontChange();
    HWND edit = createControl(GetParent(edit_), 0, placeOf(edit_), 0, font);
    if (!edit) return false;
    SetWindowPos(edit, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    std::string text(wholeText());
    const core::Offset first = putFirstPiece(edit, text, shownEnd(text, 0));
    if (first < 0) {
        DestroyWindow(edit);
        return false;
    }
    coming_ = Coming{edit, std::move(text), first};
    SetTimer(edit_, kPieceTimer, USER_TIMER_MINIMUM, nullptr);
    return true;
}

void Memo::continueFontChange(DWORD budget) {
    RECT now{}, coming{};
    GetClientRect(edit_, &now);
    GetClientRect(coming_.edit, &coming);
    if (now.right != coming.right || now.bottom != coming.bottom) {
        // The view was resized: the rows are not those it will show.
        HFONT font = reinterpret_cast<HFONT>(SendMessageW(coming_.edit, WM_GETFONT, 0, 0));
        if (!startFontChange(font)) dropFontChange();
        return;
    }
    const core::Offset target = shownEnd(coming_.text, place());
    if (coming_.held < target) {
        appendRuns(coming_.edit, coming_.text, coming_.held, target, budget);
        const core::Offset held = heldBy(coming_.edit);
        if (held <= coming_.held) {
            // The new control took no more (out of memory): the view keeps
            // its font.
            dropFontChange();
            return;
        }
        coming_.held = held;
    }
    // Not while a box or a dialog of the program's holds the window, nor in
    // the middle of a batch of changes.
    if (coming_.held >= target && updateDepth_ == 0 && IsWindowEnabled(GetAncestor(edit_, GA_ROOT))) takeNewControl();
}

// The new control takes the view's place: its position in the window and
// among its siblings, its identifier, this object's handling, the focus, the
// selection and the top row. The rest of the text comes into it as it did.
void Memo::takeNewControl() {
    HWND old = edit_, edit = coming_.edit;
    const Selection kept = selection();
    const core::Offset topChar = firstVisible();
    const bool caretShown = caretInView();
    const bool focused = GetFocus() == old;
    const core::Offset farEnd = std::max(kept.anchor, kept.caret);
    const core::Offset followTo = loading_ && farEnd == held_ ? followTo_ : farEnd;
    std::string text = std::move(coming_.text);
    const core::Offset held = coming_.held;
    coming_ = Coming{};
    stopLoading();
    KillTimer(old, kPieceTimer);
    const RECT place = placeOf(old);

    SetWindowLongPtrW(edit, GWLP_ID, GetWindowLongPtrW(old, GWLP_ID));
    RemoveWindowSubclass(old, subclassProc, 0);
    SetWindowSubclass(edit, subclassProc, 0, reinterpret_cast<DWORD_PTR>(this));
    edit_ = edit;
    pressed_ = false;
    snapshot_.reset();
    const auto size = static_cast<core::Offset>(text.size());
    if (held < size) {
        whole_ = std::move(text);
        held_ = held;
        loading_ = true;
        followTo_ = followTo > held ? followTo : size;
        SetTimer(edit_, kPieceTimer, USER_TIMER_MINIMUM, nullptr);
    }
    if (kept.anchor != 0 || kept.caret != 0)
        SendMessageW(edit_, EM_SETSEL, static_cast<WPARAM>(std::min(kept.anchor, held)),
                     static_cast<LPARAM>(std::min(kept.caret, held)));
    setFirstVisible(topChar);
    SetWindowPos(edit_, old, place.left, place.top, place.right - place.left, place.bottom - place.top,
                 SWP_NOACTIVATE | SWP_SHOWWINDOW);
    if (focused) SetFocus(edit_);
    if (caretShown) SendMessageW(edit_, EM_SCROLLCARET, 0, 0);
    DestroyWindow(old);
}

void Memo::dropFontChange() {
    if (!coming_.edit) return;
    if (IsWindow(coming_.edit)) DestroyWindow(coming_.edit);
    coming_ = Coming{};
    if (!loading_) KillTimer(edit_, kPieceTimer);
}

void Memo::tick() {
    if (GetCapture() == edit_) return;  // not while the mouse is selecting: the piece waits for the button
    if (coming_.edit)
        continueFontChange(kTickBudget);
    else if (loading_)
        appendUpTo(core::pieceEnd(whole_, held_, kPiece), kTickBudget);
    else
        KillTimer(edit_, kPieceTimer);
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
    bringIn(start);
    SendMessageW(edit_, EM_SETSEL, static_cast<WPARAM>(start), static_cast<LPARAM>(start));
}

core::Offset Memo::firstVisible() const {
    const LRESULT row = SendMessageW(edit_, EM_GETFIRSTVISIBLELINE, 0, 0);
    return static_cast<core::Offset>(SendMessageW(edit_, EM_LINEINDEX, static_cast<WPARAM>(row), 0));
}

void Memo::setFirstVisible(core::Offset offset) {
    bringIn(offset);
    const LRESULT row = SendMessageW(edit_, EM_LINEFROMCHAR, static_cast<WPARAM>(std::max<core::Offset>(offset, 0)), 0);
    const LRESULT first = SendMessageW(edit_, EM_GETFIRSTVISIBLELINE, 0, 0);
    if (row != first) SendMessageW(edit_, EM_LINESCROLL, 0, row - first);
}

void Memo::setSelLength(core::Offset length) {
    const core::Offset start = selStart();
    bringIn(start + (length > 0 ? length : 0));
    SendMessageW(edit_, EM_SETSEL, static_cast<WPARAM>(start), static_cast<LPARAM>(start + (length > 0 ? length : 0)));
}

std::string Memo::selectedText() const {
    const core::Offset count = selLength();
    if (count <= 0) return {};
    return std::string(wholeText().substr(static_cast<std::size_t>(selStart()), static_cast<std::size_t>(count)));
}

void Memo::replaceSelection(std::string_view s) {
    takeFontNow(true);
    finishLoading();
    const std::size_t selected = static_cast<std::size_t>(selLength());
    if (static_cast<std::size_t>(length()) - selected + s.size() > capacity()) raiseCapacity();
    const std::wstring wide = win::wide(core::cp1251::decode(s));
    SendMessageW(edit_, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(wide.c_str()));
    snapshot_.reset();
}

// The rows are the whole text's: what is still to come is brought in first.
core::RowIndex Memo::rowCount() const {
    finishLoading();
    return static_cast<core::RowIndex>(SendMessageW(edit_, EM_GETLINECOUNT, 0, 0));
}

core::Offset Memo::rowStart(core::RowIndex row) const {
    finishLoading();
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
    case WM_TIMER:
        if (wParam == kPieceTimer) {
            self->tick();
            return 0;
        }
        break;
    case WM_COPY:
        if (self->copyWhileLoading()) return 0;
        break;
    case WM_NCDESTROY:
        self->dropFontChange();
        self->stopLoading();
        RemoveWindowSubclass(edit, subclassProc, id);
        break;
    default: break;
    }
    return DefSubclassProc(edit, message, wParam, lParam);
}

}  // namespace win
