#include "win32/commandindex.h"

#include <commctrl.h>

#include <memory>

#include "behaviour/windowdescription.h"
#include "win32/controls.h"
#include "win32/dpi.h"
#include "win32/wintext.h"

namespace win {

namespace {

constexpr wchar_t kWindowClass[] = L"VexloCommandIndex";
// A function handed over from another thread: lParam owns a
// std::function<void()>.
constexpr UINT kRunPosted = WM_APP + 1;
constexpr int kFirstControl = 100;

using behaviour::DialogControlKind;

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

CommandIndexWindow::CommandIndexWindow(HWND owner, Events events) : events_(std::move(events)) {
    auto* instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(owner, GWLP_HINSTANCE));
    registerClass(instance);
    const behaviour::DialogDescription& description = behaviour::CommandIndexDescription;

    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof(metrics);
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
    LOGFONTW face = metrics.lfMessageFont;
    face.lfHeight = -px(description.fontHeight);
    font_ = CreateFontIndirectW(&face);

    // Owned, so it stays above the main window and has no task-bar button.
    const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
    const DWORD exStyle = WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT;
    RECT frame{0, 0, px(description.clientWidth), px(description.clientHeight)};
    AdjustWindowRectEx(&frame, style, FALSE, exStyle);
    window_ = CreateWindowExW(exStyle, kWindowClass, wide(description.caption).c_str(), style, 0, 0,
                              frame.right - frame.left, frame.bottom - frame.top, owner, nullptr, instance, nullptr);
    SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(windowProc));

    // The description's controls, created in its order, which is the Tab order.
    for (std::size_t i = 0; i < behaviour::CommandIndexControls.size(); ++i) {
        const behaviour::DialogControlDescription& c = behaviour::CommandIndexControls[i];
        const wchar_t* cls = L"STATIC";
        DWORD controlStyle = 0, controlExStyle = 0;
        switch (c.kind) {
        case DialogControlKind::Field:
            cls = L"EDIT";
            controlStyle = ES_AUTOHSCROLL;
            controlExStyle = WS_EX_CLIENTEDGE;
            break;
        case DialogControlKind::List:
            cls = L"LISTBOX";
            controlStyle = WS_VSCROLL | LBS_NOTIFY | LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT;
            controlExStyle = WS_EX_CLIENTEDGE;
            break;
        case DialogControlKind::Status: controlStyle = SS_NOPREFIX; break;
        default: break;
        }
        // A list's caption is its name for screen readers, not a text of its own.
        const std::wstring text = c.kind == DialogControlKind::List ? std::wstring() : wide(c.caption);
        HWND control = createChild(window_, cls, text.c_str(), WS_VISIBLE | controlStyle | (c.tabStop ? WS_TABSTOP : 0),
                                   controlExStyle, scaled(toRect(c.place)), kFirstControl + static_cast<int>(i));
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
        switch (c.kind) {
        case DialogControlKind::Field: field_ = control; break;
        case DialogControlKind::List: (commands_ ? places_ : commands_) = control; break;
        case DialogControlKind::Status: status_ = control; break;
        default: break;
        }
    }
    SetWindowSubclass(field_, fieldProc, 1, reinterpret_cast<DWORD_PTR>(this));
    lastFocus_ = field_;
}

CommandIndexWindow::~CommandIndexWindow() {
    if (field_) RemoveWindowSubclass(field_, fieldProc, 1);
    if (window_) DestroyWindow(window_);
    if (font_) DeleteObject(font_);
}

behaviour::PostToWindowThread CommandIndexWindow::poster() const {
    HWND window = window_;
    return [window](std::function<void()> function) {
        auto owned = std::make_unique<std::function<void()>>(std::move(function));
        if (PostMessageW(window, kRunPosted, 0, reinterpret_cast<LPARAM>(owned.get()))) owned.release();
    };
}

LRESULT CALLBACK CommandIndexWindow::windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<CommandIndexWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!self) return DefWindowProcW(window, message, wParam, lParam);
    return self->handle(message, wParam, lParam);
}

// Up and Down in the field move the commands' current row; the field keeps the focus.
LRESULT CALLBACK CommandIndexWindow::fieldProc(HWND field, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                               DWORD_PTR self) {
    auto* w = reinterpret_cast<CommandIndexWindow*>(self);
    if (message == WM_KEYDOWN && (wParam == VK_UP || wParam == VK_DOWN)) {
        const int row = currentRow(w->commands_) + (wParam == VK_DOWN ? 1 : -1);
        if (row >= 0 && row < static_cast<int>(SendMessageW(w->commands_, LB_GETCOUNT, 0, 0))) {
            SendMessageW(w->commands_, LB_SETCURSEL, static_cast<WPARAM>(row), 0);
            w->events_.commandChosen(row);
        }
        return 0;
    }
    return DefSubclassProc(field, message, wParam, lParam);
}

int CommandIndexWindow::currentRow(HWND list) { return static_cast<int>(SendMessageW(list, LB_GETCURSEL, 0, 0)); }

LRESULT CommandIndexWindow::handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case kRunPosted: {
        const std::unique_ptr<std::function<void()>> function(reinterpret_cast<std::function<void()>*>(lParam));
        (*function)();
        return 0;
    }
    case WM_COMMAND: {
        const int id = LOWORD(wParam), code = HIWORD(wParam);
        const auto control = reinterpret_cast<HWND>(lParam);
        if (id == IDOK) {
            // Enter: on a place goes there, elsewhere to the current command's place.
            if (GetFocus() == places_) {
                if (currentRow(places_) >= 0) events_.placeEntered(currentRow(places_));
            } else if (currentRow(commands_) >= 0) {
                events_.commandEntered(currentRow(commands_));
            }
        } else if (id == IDCANCEL) {
            ShowWindow(window_, SW_HIDE);  // hidden, not destroyed: it keeps what it shows
        } else if (control == field_ && code == EN_CHANGE) {
            events_.typedChanged();
        } else if (control == commands_ && code == LBN_SELCHANGE) {
            events_.commandChosen(currentRow(commands_));
        } else if (control == commands_ && code == LBN_DBLCLK) {
            if (currentRow(commands_) >= 0) events_.commandEntered(currentRow(commands_));
        } else if (control == places_ && code == LBN_DBLCLK) {
            if (currentRow(places_) >= 0) events_.placeEntered(currentRow(places_));
        }
        return 0;
    }
    case WM_CLOSE: ShowWindow(window_, SW_HIDE); return 0;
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

void CommandIndexWindow::show() {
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
    // The window shows and is activated before its field takes the focus.
    ShowWindow(window_, SW_SHOW);
    SetForegroundWindow(window_);
    lastFocus_ = field_;
    SetFocus(field_);
    SendMessageW(field_, EM_SETSEL, 0, -1);
}

bool CommandIndexWindow::isOpen() const { return window_ && IsWindowVisible(window_); }

std::u16string CommandIndexWindow::typed() const {
    const int length = GetWindowTextLengthW(field_);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(field_, text.data(), length + 1)));
    return std::u16string(text.begin(), text.end());
}

void CommandIndexWindow::setCommands(const std::vector<std::u16string>& rows, int current) {
    SendMessageW(commands_, WM_SETREDRAW, FALSE, 0);
    SendMessageW(commands_, LB_RESETCONTENT, 0, 0);
    for (const std::u16string& row : rows)
        SendMessageW(commands_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(wide(row).c_str()));
    SendMessageW(commands_, LB_SETCURSEL, static_cast<WPARAM>(current), 0);
    SendMessageW(commands_, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(commands_, nullptr, TRUE);
}

void CommandIndexWindow::setPlaces(const std::vector<behaviour::SearchAllRow>& rows) {
    SendMessageW(places_, WM_SETREDRAW, FALSE, 0);
    SendMessageW(places_, LB_RESETCONTENT, 0, 0);
    for (const behaviour::SearchAllRow& row : rows)
        SendMessageW(places_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(wide(row.text).c_str()));
    SendMessageW(places_, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(places_, nullptr, TRUE);
}

void CommandIndexWindow::setStatus(std::u16string_view status) { SetWindowTextW(status_, wide(status).c_str()); }

}  // namespace win
