#include "win32/searchall.h"

#include <algorithm>
#include <memory>

#include "behaviour/form.h"
#include "behaviour/windowdescription.h"
#include "win32/controls.h"
#include "win32/dpi.h"
#include "win32/wintext.h"

namespace win {

namespace {

constexpr wchar_t kWindowClass[] = L"VexloSearchAll";
// A function handed over from another thread: lParam owns a
// std::function<void()>.
constexpr UINT kRunPosted = WM_APP + 1;

using behaviour::DialogControlKind;

// Control identifiers: the default button is IDOK (Enter outside the list),
// the other button IDCANCEL (Escape too).
enum : int {
    kFirstControl = 100,
    kFind = IDOK,
    kClose = IDCANCEL,
};

int idOf(DialogControlKind kind, std::size_t index) {
    switch (kind) {
    case DialogControlKind::DefaultButton: return kFind;
    case DialogControlKind::Button: return kClose;
    default: return kFirstControl + static_cast<int>(index);
    }
}

// The system's control class, styles and extended styles of each kind.
struct ControlClass {
    const wchar_t* name;
    DWORD style, exStyle;
};
ControlClass classOf(DialogControlKind kind) {
    switch (kind) {
    case DialogControlKind::Label: return {L"STATIC", 0, 0};
    case DialogControlKind::Field: return {L"EDIT", ES_AUTOHSCROLL, WS_EX_CLIENTEDGE};
    case DialogControlKind::CheckBox: return {L"BUTTON", BS_AUTOCHECKBOX, 0};
    case DialogControlKind::DefaultButton: return {L"BUTTON", BS_DEFPUSHBUTTON, 0};
    case DialogControlKind::Button: return {L"BUTTON", BS_PUSHBUTTON, 0};
    case DialogControlKind::List:
        return {L"LISTBOX", WS_VSCROLL | LBS_NOTIFY | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT,
                WS_EX_CLIENTEDGE};
    case DialogControlKind::Status: return {L"STATIC", SS_NOPREFIX, 0};
    }
    return {L"STATIC", 0, 0};
}

RECT toRect(const behaviour::Rect& r) { return {r.left, r.top, r.right(), r.bottom()}; }

void registerClass(HINSTANCE instance) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    if (GetClassInfoExW(instance, kWindowClass, &wc)) return;
    wc.lpfnWndProc = DefWindowProcW;  // replaced per window below
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512) /* IDC_ARROW */);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = kWindowClass;
    RegisterClassExW(&wc);
}

}  // namespace

SearchAllWindow::SearchAllWindow(HWND owner, Events events) : events_(std::move(events)) {
    auto* instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(owner, GWLP_HINSTANCE));
    registerClass(instance);

    // The system's message font, scaled with the rest of the window; the
    // occurrence in a row is drawn in its bold form.
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof(metrics);
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
    LOGFONTW face = metrics.lfMessageFont;
    face.lfHeight = -px(behaviour::SearchAllDescription.fontHeight);
    font_ = CreateFontIndirectW(&face);
    face.lfWeight = FW_BOLD;
    markFont_ = CreateFontIndirectW(&face);
    if (HDC dc = GetDC(owner)) {
        HGDIOBJ old = SelectObject(dc, markFont_);
        TEXTMETRICW text{};
        GetTextMetricsW(dc, &text);
        rowHeight_ = text.tmHeight + px(2);
        SelectObject(dc, old);
        ReleaseDC(owner, dc);
    }

    // Owned, so it stays above the main window and has no task-bar button.
    const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
    const DWORD exStyle = WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT;
    const behaviour::DialogDescription& description = behaviour::SearchAllDescription;
    RECT frame{0, 0, px(description.clientWidth), px(description.clientHeight)};
    AdjustWindowRectEx(&frame, style, FALSE, exStyle);
    window_ = CreateWindowExW(exStyle, kWindowClass, wide(description.caption).c_str(), style, 0, 0,
                              frame.right - frame.left, frame.bottom - frame.top, owner, nullptr, instance, nullptr);
    SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(windowProc));

    // The description's controls, created in its order, which is the Tab
    // order.
    for (std::size_t i = 0; i < behaviour::SearchAllControls.size(); ++i) {
        const behaviour::DialogControlDescription& c = behaviour::SearchAllControls[i];
        const ControlClass cls = classOf(c.kind);
        // The list's caption is its name for screen readers, not a text of its own.
        const std::wstring text = c.kind == DialogControlKind::List ? std::wstring() : wide(c.caption);
        HWND control =
            createChild(window_, cls.name, text.c_str(), WS_VISIBLE | cls.style | (c.tabStop ? WS_TABSTOP : 0),
                        cls.exStyle, scaled(toRect(c.place)), idOf(c.kind, i));
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
        switch (c.kind) {
        case DialogControlKind::Field:
            field_ = control;
            SendMessageW(field_, EM_LIMITTEXT, behaviour::kFindTextMax, 0);
            break;
        case DialogControlKind::CheckBox: matchCase_ = control; break;
        case DialogControlKind::List:
            list_ = control;
            SendMessageW(list_, LB_SETITEMHEIGHT, 0, rowHeight_);
            break;
        case DialogControlKind::Status: status_ = control; break;
        default: break;
        }
    }
    lastFocus_ = field_;
}

SearchAllWindow::~SearchAllWindow() {
    if (window_) DestroyWindow(window_);
    if (font_) DeleteObject(font_);
    if (markFont_) DeleteObject(markFont_);
}

behaviour::PostToWindowThread SearchAllWindow::poster() const {
    HWND window = window_;
    return [window](std::function<void()> function) {
        auto owned = std::make_unique<std::function<void()>>(std::move(function));
        if (PostMessageW(window, kRunPosted, 0, reinterpret_cast<LPARAM>(owned.get()))) owned.release();
    };
}

LRESULT CALLBACK SearchAllWindow::windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<SearchAllWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!self) return DefWindowProcW(window, message, wParam, lParam);
    return self->handle(message, wParam, lParam);
}

LRESULT SearchAllWindow::handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case kRunPosted: {
        const std::unique_ptr<std::function<void()>> function(reinterpret_cast<std::function<void()>*>(lParam));
        (*function)();
        return 0;
    }
    case WM_COMMAND: {
        const int id = LOWORD(wParam), code = HIWORD(wParam);
        if (id == kFind && code == BN_CLICKED) {
            // Enter on a row goes there, on "Закрыть" closes; elsewhere it
            // presses "Найти".
            HWND focus = GetFocus();
            if (focus == list_) {
                const int row = currentRow();
                if (row >= 0) events_.goToRow(row);
            } else if (focus && GetDlgCtrlID(focus) == kClose) {
                close();
            } else {
                events_.find();
            }
        } else if (id == kClose && code == BN_CLICKED) {
            close();
        } else if (reinterpret_cast<HWND>(lParam) == list_ && code == LBN_DBLCLK) {
            const int row = currentRow();
            if (row >= 0) events_.goToRow(row);
        }
        return 0;
    }
    case WM_MEASUREITEM:
        reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight = static_cast<UINT>(rowHeight_);
        return TRUE;
    case WM_DRAWITEM: drawRow(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)); return TRUE;
    case WM_CLOSE: close(); return 0;
    // The control that had the focus gets it back when the window is
    // activated again.
    case WM_ACTIVATE:
        if (LOWORD(wParam) == WA_INACTIVE) {
            HWND focus = GetFocus();
            if (focus && IsChild(window_, focus)) lastFocus_ = focus;
        } else if (lastFocus_ && IsWindow(lastFocus_)) {
            SetFocus(lastFocus_);
        }
        return 0;
    case WM_NCDESTROY: {
        // Functions posted but not yet run are dropped with the window.
        MSG pending;
        while (PeekMessageW(&pending, window_, kRunPosted, kRunPosted, PM_REMOVE))
            delete reinterpret_cast<std::function<void()>*>(pending.lParam);
        SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
        HWND window = window_;
        window_ = nullptr;
        return DefWindowProcW(window, message, wParam, lParam);
    }
    default: break;
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}

// A row: its text, the occurrence in bold; highlighted when it is the
// current one.
void SearchAllWindow::drawRow(const DRAWITEMSTRUCT& item) const {
    if (item.itemID == static_cast<UINT>(-1)) {
        if (item.itemState & ODS_FOCUS) DrawFocusRect(item.hDC, &item.rcItem);
        return;
    }
    const bool selected = (item.itemState & ODS_SELECTED) != 0;
    FillRect(item.hDC, &item.rcItem, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    SetTextColor(item.hDC, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    SetBkMode(item.hDC, TRANSPARENT);

    const auto length = SendMessageW(list_, LB_GETTEXTLEN, item.itemID, 0);
    std::wstring text(static_cast<std::size_t>(length > 0 ? length : 0) + 1, L'\0');
    const auto copied = SendMessageW(list_, LB_GETTEXT, item.itemID, reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(copied > 0 ? copied : 0));

    std::size_t markStart = text.size(), markLength = 0;
    if (item.itemID < marks_.size()) {
        markStart = std::min(marks_[item.itemID].first, text.size());
        markLength = std::min(marks_[item.itemID].second, text.size() - markStart);
    }
    const std::pair<std::size_t, std::size_t> parts[] = {
        {0, markStart}, {markStart, markLength}, {markStart + markLength, text.size() - markStart - markLength}};
    // Each part starts where the one before it ended as drawn (the current
    // position moves on with the text).
    POINT oldPosition;
    MoveToEx(item.hDC, item.rcItem.left + px(3), item.rcItem.top + px(1), &oldPosition);
    const UINT oldAlign = SetTextAlign(item.hDC, TA_UPDATECP | TA_TOP | TA_LEFT);
    for (int i = 0; i < 3; ++i) {
        const auto [start, count] = parts[i];
        if (count == 0) continue;
        HGDIOBJ old = SelectObject(item.hDC, i == 1 ? markFont_ : font_);
        ExtTextOutW(item.hDC, 0, 0, ETO_CLIPPED, &item.rcItem, text.data() + start, static_cast<UINT>(count), nullptr);
        SelectObject(item.hDC, old);
    }
    SetTextAlign(item.hDC, oldAlign);
    MoveToEx(item.hDC, oldPosition.x, oldPosition.y, nullptr);
    if (item.itemState & ODS_FOCUS) DrawFocusRect(item.hDC, &item.rcItem);
}

void SearchAllWindow::close() {
    // Hidden, not destroyed: it keeps its term and its list for the next time.
    ShowWindow(window_, SW_HIDE);
    events_.closed();
}

void SearchAllWindow::show() {
    if (!placed_) {
        // The first time, centred on the main window.
        RECT owner, frame;
        GetWindowRect(GetWindow(window_, GW_OWNER), &owner);
        GetWindowRect(window_, &frame);
        const int width = frame.right - frame.left, height = frame.bottom - frame.top;
        SetWindowPos(window_, nullptr, (owner.left + owner.right - width) / 2, (owner.top + owner.bottom - height) / 2,
                     0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        placed_ = true;
    }
    ShowWindow(window_, SW_SHOW);
    SetForegroundWindow(window_);
    lastFocus_ = field_;
    SetFocus(field_);
}

bool SearchAllWindow::isOpen() const { return window_ && IsWindowVisible(window_); }

std::u16string SearchAllWindow::term() const {
    const int length = GetWindowTextLengthW(field_);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(field_, text.data(), length + 1)));
    return std::u16string(text.begin(), text.end());
}

void SearchAllWindow::setTerm(std::u16string_view term) { SetWindowTextW(field_, wide(term).c_str()); }

void SearchAllWindow::selectTerm() { SendMessageW(field_, EM_SETSEL, 0, -1); }

bool SearchAllWindow::matchCase() const { return SendMessageW(matchCase_, BM_GETCHECK, 0, 0) == BST_CHECKED; }

void SearchAllWindow::setRows(const std::vector<behaviour::SearchAllRow>& rows) {
    SendMessageW(list_, WM_SETREDRAW, FALSE, 0);
    SendMessageW(list_, LB_RESETCONTENT, 0, 0);
    marks_.clear();
    marks_.reserve(rows.size());
    SendMessageW(list_, LB_INITSTORAGE, rows.size(), static_cast<LPARAM>(rows.size() * 100 * sizeof(wchar_t)));
    for (const behaviour::SearchAllRow& row : rows) {
        SendMessageW(list_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(wide(row.text).c_str()));
        marks_.emplace_back(row.markStart, row.markLength);
    }
    SendMessageW(list_, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list_, nullptr, TRUE);
}

int SearchAllWindow::currentRow() const { return static_cast<int>(SendMessageW(list_, LB_GETCURSEL, 0, 0)); }

void SearchAllWindow::setCurrentRow(int row) { SendMessageW(list_, LB_SETCURSEL, static_cast<WPARAM>(row), 0); }

void SearchAllWindow::setStatus(std::u16string_view status) { SetWindowTextW(status_, wide(status).c_str()); }

}  // namespace win
