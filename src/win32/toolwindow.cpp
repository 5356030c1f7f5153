/*
 * Holds what a tool window needs apart from its contents: the owned popup, its font, its controls
 * and the memory of the focus. Messages come to windowProc, which finds the object in the window's
 * user data and calls handle(); that keeps focus, posted functions and destruction to itself and
 * gives the rest to the owner's handler. poster() lets other threads run functions here through a
 * private message, whose lParam owns the function until it is run or dropped.
 */
#include "win32/toolwindow.h"

#include <memory>

#include "win32/controls.h"
#include "win32/dpi.h"
#include "win32/wintext.h"

namespace win {

namespace {

// A function handed over from another thread: lParam owns a
// std::function<void()>.
constexpr UINT kRunPosted = WM_APP + 1;

void registerClass(HINSTANCE instance, const wchar_t* className) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    // A class can be registered once in a process, so a second window of the same class finds it
    // here and leaves.
    if (GetClassInfoExW(instance, className, &wc)) return;
    wc.lpfnWndProc = DefWindowProcW;  // replaced per window below
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512) /* IDC_ARROW */);
    // A system colour used as a class brush is given as its index plus one.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = className;
    RegisterClassExW(&wc);
}

}  // namespace

ToolWindow::ToolWindow(HWND owner, const wchar_t* className, const behaviour::DialogDescription& description,
                       Handler handler)
    : handler_(std::move(handler)) {
    auto* instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(owner, GWLP_HINSTANCE));
    registerClass(instance, className);

    // The system's message font, scaled with the rest of the window.
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof(metrics);
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
    face_ = metrics.lfMessageFont;
    // A negative height asks for the size of the characters themselves, without the leading above
    // them.
    face_.lfHeight = -px(description.fontHeight);
    font_ = CreateFontIndirectW(&face_);

    // Owned, so it stays above the main window and has no task-bar button.
    const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
    const DWORD exStyle = WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT;
    RECT frame{0, 0, px(description.clientWidth), px(description.clientHeight)};
    // Grows the client area to the whole frame. Left and top turn negative, so the size below is a
    // difference and not simply right and bottom.
    AdjustWindowRectEx(&frame, style, FALSE, exStyle);
    window_ = CreateWindowExW(exStyle, className, wide(description.caption).c_str(), style, 0, 0,
                              frame.right - frame.left, frame.bottom - frame.top, owner, nullptr, instance, nullptr);
    // The pointer goes in before the procedure that reads it. Messages sent during creation have
    // gone to DefWindowProcW, so the handler does not see them.
    SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(windowProc));
}

ToolWindow::~ToolWindow() {
    destroy();
    if (font_) DeleteObject(font_);
}

// May be called twice: WM_NCDESTROY clears window_ before DestroyWindow returns. The destructor
// relies on this, and deletes the font only once the controls using it are gone.
void ToolWindow::destroy() {
    if (window_) DestroyWindow(window_);
}

HWND ToolWindow::addControl(const behaviour::DialogControlDescription& control, const wchar_t* className, DWORD style,
                            DWORD exStyle, int id, bool visible) {
    const behaviour::Rect& r = control.place;
    // A list box has no caption to show, so its description's caption is not passed on.
    const std::wstring text =
        control.kind == behaviour::DialogControlKind::List ? std::wstring() : wide(control.caption);
    HWND child = createChild(window_, className, text.c_str(),
                             (visible ? WS_VISIBLE : 0) | style | (control.tabStop ? WS_TABSTOP : 0), exStyle,
                             scaled(RECT{r.left, r.top, r.right(), r.bottom()}), id);
    SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
    return child;
}

// The returned function holds the window handle, not this object, so it can be kept and called
// after the object is gone.
behaviour::PostToWindowThread ToolWindow::poster() const {
    HWND window = window_;
    return [window](std::function<void()> function) {
        auto owned = std::make_unique<std::function<void()>>(std::move(function));
        // Ownership passes to the message only if it was posted; otherwise the function is deleted
        // here without being run.
        if (PostMessageW(window, kRunPosted, 0, reinterpret_cast<LPARAM>(owned.get()))) owned.release();
    };
}

void ToolWindow::centreOnOwner() {
    RECT owner, frame;
    GetWindowRect(GetWindow(window_, GW_OWNER), &owner);
    GetWindowRect(window_, &frame);
    const int width = frame.right - frame.left, height = frame.bottom - frame.top;
    // With owner edges at 100 and 900 and a width of 300, the left edge is (100 + 900 - 300) / 2 =
    // 350.
    SetWindowPos(window_, nullptr, (owner.left + owner.right - width) / 2, (owner.top + owner.bottom - height) / 2, 0,
                 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    placed_ = true;
}

void ToolWindow::showWithFocus(HWND control) {
    // The window shows and is activated before the control takes the focus.
    ShowWindow(window_, SW_SHOW);
    SetForegroundWindow(window_);
    // Set after the activation above, during which WM_ACTIVATE may give the focus to the control
    // remembered from last time; the one asked for wins.
    lastFocus_ = control;
    SetFocus(control);
}

LRESULT CALLBACK ToolWindow::windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<ToolWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    // The pointer is null again once WM_NCDESTROY has been handled, and late messages then get the
    // default treatment.
    if (!self) return DefWindowProcW(window, message, wParam, lParam);
    return self->handle(message, wParam, lParam);
}

LRESULT ToolWindow::handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case kRunPosted: {
        // Takes the function over from the message, so it is deleted after the call, even if the
        // call throws.
        const std::unique_ptr<std::function<void()>> function(reinterpret_cast<std::function<void()>*>(lParam));
        (*function)();
        return 0;
    }
    // The control that had the focus gets it back when the window is
    // activated again.
    case WM_ACTIVATE:
        if (LOWORD(wParam) == WA_INACTIVE) {
            HWND focus = GetFocus();
            // Only the window's own controls are remembered; a focus elsewhere leaves the last one
            // in place.
            if (focus && IsChild(window_, focus)) lastFocus_ = focus;
        } else if (lastFocus_ && IsWindow(lastFocus_)) {
            SetFocus(lastFocus_);
        }
        return 0;
    case WM_NCDESTROY: {
        // Functions posted but not yet run are dropped with the window.
        MSG pending;
        // Must run while the handle is still valid, as the queue is searched by it; each message
        // removed has its function deleted.
        while (PeekMessageW(&pending, window_, kRunPosted, kRunPosted, PM_REMOVE))
            delete reinterpret_cast<std::function<void()>*>(pending.lParam);
        SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
        // The handle is copied because window_ is cleared before the default handling that still
        // needs it.
        HWND window = window_;
        window_ = nullptr;
        return DefWindowProcW(window, message, wParam, lParam);
    }
    default: return handler_(message, wParam, lParam);
    }
}

std::u16string controlText(HWND control) {
    const int length = GetWindowTextLengthW(control);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    // The length asked for first may be more than is copied, so the text is cut to the count
    // GetWindowTextW returns, which also drops the closing null.
    text.resize(static_cast<std::size_t>(GetWindowTextW(control, text.data(), length + 1)));
    return u16(text);
}

}  // namespace win
