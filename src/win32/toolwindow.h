// A modeless window owned by the main window (above it, no task-bar button of
// its own), sized and captioned from a window description, in the system's
// message font. It runs functions posted to it from other threads on its own
// thread, drops the ones still waiting when it goes, and gives the focus back
// to the control that had it when it is activated again. The windows built on
// it create their controls with addControl and handle every other message.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "behaviour/searchall.h"
#include "behaviour/windowdescription.h"

namespace win {

class ToolWindow {
public:
    // Every message the tool window does not handle itself; the handler ends
    // with DefWindowProcW for those it does not handle either.
    using Handler = std::function<LRESULT(UINT message, WPARAM wParam, LPARAM lParam)>;

    // Creates the window, hidden, owned by `owner`, of the class `className`.
    ToolWindow(HWND owner, const wchar_t* className, const behaviour::DialogDescription& description, Handler handler);
    ToolWindow(const ToolWindow&) = delete;  // the window's procedure refers to this object
    ToolWindow& operator=(const ToolWindow&) = delete;
    ~ToolWindow();

    HWND hwnd() const { return window_; }
    HFONT font() const { return font_; }
    // The font's description, for a variant of it (a bold one).
    const LOGFONTW& face() const { return face_; }

    // A control of the description in the window, in the window's font; a
    // list's caption is its name for screen readers, not a text of its own.
    HWND addControl(const behaviour::DialogControlDescription& control, const wchar_t* className, DWORD style,
                    DWORD exStyle, int id, bool visible = true);

    // Hands a function from any thread to this window's thread (a private
    // message posted to it); one posted after the window is gone is dropped.
    behaviour::PostToWindowThread poster() const;

    // Whether the window has been placed before it first shows; centreOnOwner
    // places it centred on the main window.
    bool placed() const { return placed_; }
    void setPlaced() { placed_ = true; }
    void centreOnOwner();
    // The control given the focus when the window is activated, until the
    // reader moves it.
    void rememberFocus(HWND control) { lastFocus_ = control; }
    // Shows and activates the window, then gives `control` the focus.
    void showWithFocus(HWND control);
    bool isOpen() const { return window_ && IsWindowVisible(window_); }
    // Destroys the window now (the destructor does it otherwise), while the
    // window built on it is still whole for the messages that come.
    void destroy();

private:
    static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);

    Handler handler_;
    HWND window_ = nullptr;
    HWND lastFocus_ = nullptr;  // given the focus again when the window is activated
    LOGFONTW face_{};
    HFONT font_ = nullptr;
    bool placed_ = false;
};

// A control's text.
std::u16string controlText(HWND control);

}  // namespace win
