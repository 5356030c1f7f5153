#include "win32/boxes.h"

#include <commctrl.h>

#include <string_view>
#include <vector>

#include "win32/wintext.h"

namespace win {

namespace {

// While a box is up, every other enabled top-level window of the program is
// disabled, as the owner is by the box itself.
class OtherWindowsDisabled {
public:
    explicit OtherWindowsDisabled(HWND owner) : owner_(GetAncestor(owner, GA_ROOT)) {
        EnumThreadWindows(GetCurrentThreadId(), collect, reinterpret_cast<LPARAM>(this));
        for (HWND window : disabled_) EnableWindow(window, FALSE);
    }
    ~OtherWindowsDisabled() {
        for (HWND window : disabled_)
            if (IsWindow(window)) EnableWindow(window, TRUE);
    }
    OtherWindowsDisabled(const OtherWindowsDisabled&) = delete;
    OtherWindowsDisabled& operator=(const OtherWindowsDisabled&) = delete;

private:
    static BOOL CALLBACK collect(HWND window, LPARAM self) {
        auto* me = reinterpret_cast<OtherWindowsDisabled*>(self);
        if (window != me->owner_ && IsWindowVisible(window) && IsWindowEnabled(window)) me->disabled_.push_back(window);
        return TRUE;
    }

    HWND owner_;
    std::vector<HWND> disabled_;
};

// The question box gets its button texts and its place once the system has
// sized it to its text (its dialog's WM_INITDIALOG) and before it is shown:
// a hook that lives as long as the box's call subclasses the box as it is
// created. Moving the box while it is being shown and activated is what it
// must not do: the window system may keep the size the box was created at,
// before it was fitted to its text.
thread_local HHOOK questionHook = nullptr;

void unhookQuestion() {
    if (!questionHook) return;
    UnhookWindowsHookEx(questionHook);
    questionHook = nullptr;
}

LRESULT CALLBACK questionBoxProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id, DWORD_PTR) {
    if (message == WM_INITDIALOG) {
        const LRESULT result = DefSubclassProc(box, message, wParam, lParam);
        SetDlgItemTextW(box, IDYES, wide(behaviour::kYesButton).c_str());
        SetDlgItemTextW(box, IDNO, wide(behaviour::kNoButton).c_str());
        SetDlgItemTextW(box, IDCANCEL, wide(behaviour::kCancelButton).c_str());
        RECT frame, screen;
        GetWindowRect(box, &frame);
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &screen, 0);
        const int width = frame.right - frame.left, height = frame.bottom - frame.top;
        SetWindowPos(box, nullptr, screen.left + (screen.right - screen.left - width) / 2,
                     screen.top + (screen.bottom - screen.top - height) / 2, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        RemoveWindowSubclass(box, questionBoxProc, id);
        return result;
    }
    if (message == WM_NCDESTROY) RemoveWindowSubclass(box, questionBoxProc, id);
    return DefSubclassProc(box, message, wParam, lParam);
}

// The first window the call creates is the box (the system's dialog class);
// its controls come after it.
LRESULT CALLBACK questionHookProc(int code, WPARAM wParam, LPARAM lParam) {
    const HHOOK hook = questionHook;
    if (code == HCBT_CREATEWND) {
        HWND box = reinterpret_cast<HWND>(wParam);
        wchar_t name[16] = {};
        GetClassNameW(box, name, 16);
        if (std::wstring_view(name) == L"#32770") {
            SetWindowSubclass(box, questionBoxProc, 0, 0);
            unhookQuestion();
        }
    }
    return CallNextHookEx(hook, code, wParam, lParam);
}

}  // namespace

std::wstring applicationTitle() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) return {};
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    const std::size_t slash = path.find_last_of(L"\\/");
    std::wstring name = slash == std::wstring::npos ? path : path.substr(slash + 1);
    const std::size_t dot = name.find_last_of(L'.');
    if (dot != std::wstring::npos && dot > 0) name.resize(dot);
    return name;
}

void showErrorBox(HWND owner, const std::wstring& text) {
    OtherWindowsDisabled modal(owner);
    MessageBoxW(owner, text.c_str(), applicationTitle().c_str(), MB_OK | MB_ICONERROR);
}

behaviour::Answer askConfirm(HWND owner, const std::wstring& text) {
    using behaviour::Answer;
    OtherWindowsDisabled modal(owner);
    questionHook = SetWindowsHookExW(WH_CBT, questionHookProc, nullptr, GetCurrentThreadId());
    const int answer = MessageBoxW(owner, text.c_str(), wide(behaviour::kConfirmTitle).c_str(),
                                   MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON1);
    unhookQuestion();  // when the box never came up
    switch (answer) {
    case IDYES: return Answer::Yes;
    case IDNO: return Answer::No;
    default: return Answer::Cancel;
    }
}

}  // namespace win
