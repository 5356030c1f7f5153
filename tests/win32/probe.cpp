// Reads the reader's windows from outside, as a screen reader would, for the
// end-to-end tests under Wine; the tests drive the program with real keys
// and clicks and use this only to look. Prints UTF-8, one item a line.
//   probe texts TITLE   the window's own text, then each control's text
//   probe frame TITLE   frame left top width height, client width height,
//                       and whether it has a sizing border / maximise box
//   probe selection     the text view's selection start and length
//   probe rows          the text view's display rows, one a line
//   probe pitch         the text view's row pitch in pixels (the font's
//                       line height) and the offset of its first visible
//                       character
//   probe columns       the left edges (x, in pixels) of the characters of
//                       the text view's first visible row, one line
//   probe seen          where the text view's selection stands in it: the
//                       first visible row, the selection's row, the rows the
//                       view shows whole, and the screen position (x y) of
//                       the selection's first character
//   probe menu          whether a popup menu is on the screen ("yes"/"no")
//   probe list TITLE    the current row of the window's list box (-1 for
//                       none), then its rows, one a line
//   probe listrows TITLE  each row the window's list box shows whole: its
//                       screen x y width height, and 1 for the current
//                       row, else 0
//   probe focus         the window class of the control with the keyboard
//                       focus in the program's active window
//   probe focustext     that control's text
//   probe state TITLE TEXT  the window's control with that text: "checked"
//                       or "unchecked", then "enabled" or "disabled"
//   probe screen        the screen's width and height
//   probe focusroot     the title of the top-level window that holds the
//                       control with the keyboard focus, then its class
//   probe controls TITLE each visible control of the window: its class,
//                       its place on the screen (left top width height)
//                       and its text (the first 200 characters),
//                       separated by tabs
//   probe answer TITLE  milliseconds the window's thread took to answer a
//                       message sent to it ("hung" when it did not within
//                       10 s)
//   probe windows       each visible top-level window of the program (the
//                       process of its main window): class, place, title,
//                       separated by tabs
//   probe serve         reads such questions from standard input, one a
//                       line ("texts Confirm"), and answers each, then a
//                       line "=CODE" with what its exit code would be: one
//                       Wine process for many questions
//   probe length        the text view's length in characters
//   probe clipboard     the text on the Windows clipboard as the program
//                       left it: its length in characters and whether it is
//                       the text view's whole text ("same"/"different"),
//                       or "none"
//   probe emptyclipboard  empties the Windows clipboard
// A window is found by its exact title; exit code 2 when there is none.
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

constexpr wchar_t kMainTitle[] = L"BORQUIMEL ' S  VEXLO  BUILDER  MANUAL  V. 2.0";

void print(const std::wstring& line) {
    std::string utf8(static_cast<std::size_t>(WideCharToMultiByte(
                         CP_UTF8, 0, line.c_str(), static_cast<int>(line.size()), nullptr, 0, nullptr, nullptr)),
                     '\0');
    WideCharToMultiByte(CP_UTF8, 0, line.c_str(), static_cast<int>(line.size()), utf8.data(),
                        static_cast<int>(utf8.size()), nullptr, nullptr);
    utf8 += '\n';
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), utf8.data(), static_cast<DWORD>(utf8.size()), &written, nullptr);
}

std::wstring textOf(HWND window) {
    const LRESULT length = SendMessageW(window, WM_GETTEXTLENGTH, 0, 0);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const LRESULT copied = SendMessageW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(copied));
    return text;
}

BOOL CALLBACK printChild(HWND child, LPARAM) {
    if (IsWindowVisible(child)) print(textOf(child));
    return TRUE;
}

BOOL CALLBACK printControl(HWND child, LPARAM) {
    if (!IsWindowVisible(child)) return TRUE;
    wchar_t name[64] = {};
    GetClassNameW(child, name, 64);
    RECT r;
    GetWindowRect(child, &r);
    std::wstring text = textOf(child).substr(0, 200);  // the text view's whole text is not wanted here
    for (wchar_t& c : text)
        if (c == L'\t' || c == L'\r' || c == L'\n') c = L' ';
    print(std::wstring(name) + L"\t" + std::to_wstring(r.left) + L" " + std::to_wstring(r.top) + L" " +
          std::to_wstring(r.right - r.left) + L" " + std::to_wstring(r.bottom - r.top) + L"\t" + text);
    return TRUE;
}

BOOL CALLBACK printWindowOf(HWND window, LPARAM process) {
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner != static_cast<DWORD>(process) || !IsWindowVisible(window)) return TRUE;
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    RECT r;
    GetWindowRect(window, &r);
    print(std::wstring(name) + L"\t" + std::to_wstring(r.left) + L" " + std::to_wstring(r.top) + L" " +
          std::to_wstring(r.right - r.left) + L" " + std::to_wstring(r.bottom - r.top) + L"\t" + textOf(window));
    return TRUE;
}

int answer(int argc, const wchar_t* const* argv);

// One question a line on standard input, UTF-8, until it ends.
int serve() {
    std::string line;
    char c = 0;
    DWORD got = 0;
    while (ReadFile(GetStdHandle(STD_INPUT_HANDLE), &c, 1, &got, nullptr) && got == 1) {
        if (c != '\n') {
            if (c != '\r') line += c;
            continue;
        }
        std::wstring question(static_cast<std::size_t>(MultiByteToWideChar(CP_UTF8, 0, line.data(),
                                                                           static_cast<int>(line.size()), nullptr, 0)),
                              L'\0');
        MultiByteToWideChar(CP_UTF8, 0, line.data(), static_cast<int>(line.size()), question.data(),
                            static_cast<int>(question.size()));
        line.clear();
        const std::size_t space = question.find(L' ');
        const std::wstring what = question.substr(0, space);
        const std::wstring title = space == std::wstring::npos ? L"" : question.substr(space + 1);
        const wchar_t* args[] = {L"probe", what.c_str(), title.c_str()};
        print(L"=" + std::to_wstring(answer(space == std::wstring::npos ? 2 : 3, args)));
    }
    return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc > 1 && std::wstring(argv[1]) == L"serve") return serve();
    return answer(argc, argv);
}

namespace {

int answer(int argc, const wchar_t* const* argv) {
    const std::wstring what = argc > 1 ? argv[1] : L"";
    if (what == L"focus" || what == L"focustext") {
        GUITHREADINFO info{};
        info.cbSize = sizeof(info);
        HWND main = FindWindowW(nullptr, kMainTitle);
        if (!main || !GetGUIThreadInfo(GetWindowThreadProcessId(main, nullptr), &info) || !info.hwndFocus) return 2;
        if (what == L"focustext") {
            print(textOf(info.hwndFocus));
            return 0;
        }
        wchar_t name[64] = {};
        GetClassNameW(info.hwndFocus, name, 64);
        print(name);
        return 0;
    }
    if (what == L"state" && argc > 3) {
        HWND window = FindWindowW(nullptr, argv[2]);
        if (!window) return 2;
        HWND control = FindWindowExW(window, nullptr, nullptr, argv[3]);
        if (!control) return 2;
        const LRESULT check = SendMessageW(control, BM_GETCHECK, 0, 0);
        print(std::wstring(check == BST_CHECKED ? L"checked" : L"unchecked") +
              (IsWindowEnabled(control) ? L" enabled" : L" disabled"));
        return 0;
    }
    if (what == L"emptyclipboard") {
        if (!OpenClipboard(nullptr)) return 1;
        EmptyClipboard();
        CloseClipboard();
        return 0;
    }
    if (what == L"clipboard") {
        std::wstring copied;
        bool any = false;
        if (OpenClipboard(nullptr)) {
            if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
                if (const auto* text = static_cast<const wchar_t*>(GlobalLock(data))) {
                    copied = text;
                    any = true;
                    GlobalUnlock(data);
                }
            }
            CloseClipboard();
        }
        if (!any) {
            print(L"none");
            return 0;
        }
        HWND main = FindWindowW(nullptr, kMainTitle);
        HWND edit = main ? FindWindowExW(main, nullptr, L"Edit", nullptr) : nullptr;
        print(std::to_wstring(copied.size()) + (edit && copied == textOf(edit) ? L" same" : L" different"));
        return 0;
    }
    if (what == L"focusroot") {
        GUITHREADINFO info{};
        info.cbSize = sizeof(info);
        HWND main = FindWindowW(nullptr, kMainTitle);
        if (!main || !GetGUIThreadInfo(GetWindowThreadProcessId(main, nullptr), &info) || !info.hwndFocus) return 2;
        wchar_t name[64] = {};
        GetClassNameW(info.hwndFocus, name, 64);
        print(textOf(GetAncestor(info.hwndFocus, GA_ROOT)));
        print(name);
        return 0;
    }
    if (what == L"windows") {
        HWND main = FindWindowW(nullptr, kMainTitle);
        DWORD process = 0;
        if (!main || !GetWindowThreadProcessId(main, &process)) return 2;
        EnumWindows(printWindowOf, static_cast<LPARAM>(process));
        return 0;
    }
    if (what == L"screen") {
        print(std::to_wstring(GetSystemMetrics(SM_CXSCREEN)) + L" " + std::to_wstring(GetSystemMetrics(SM_CYSCREEN)));
        return 0;
    }
    if (what == L"menu") {
        HWND menu = FindWindowW(L"#32768", nullptr);
        print(menu && IsWindowVisible(menu) ? L"yes" : L"no");
        return 0;
    }
    const bool view =
        what == L"selection" || what == L"rows" || what == L"pitch" || what == L"seen" || what == L"columns" ||
        what == L"length";
    HWND window = FindWindowW(nullptr, view ? kMainTitle : (argc > 2 ? argv[2] : L""));
    if (!window) return 2;
    if (what == L"answer") {
        const ULONGLONG start = GetTickCount64();
        DWORD_PTR result = 0;
        if (!SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_BLOCK, 10000, &result)) {
            print(L"hung");
            return 1;
        }
        print(std::to_wstring(GetTickCount64() - start));
    } else if (what == L"controls") {
        EnumChildWindows(window, printControl, 0);
    } else if (what == L"texts") {
        print(textOf(window));
        EnumChildWindows(window, printChild, 0);
    } else if (what == L"frame") {
        RECT frame, client;
        GetWindowRect(window, &frame);
        GetClientRect(window, &client);
        const LONG style = GetWindowLongW(window, GWL_STYLE);
        print(std::to_wstring(frame.left) + L" " + std::to_wstring(frame.top) + L" " +
              std::to_wstring(frame.right - frame.left) + L" " + std::to_wstring(frame.bottom - frame.top) + L" " +
              std::to_wstring(client.right) + L" " + std::to_wstring(client.bottom) +
              ((style & WS_THICKFRAME) ? L" sizing" : L" fixed") + ((style & WS_MAXIMIZEBOX) ? L" maximise" : L""));
    } else if (what == L"listrows") {
        HWND list = FindWindowExW(window, nullptr, L"ListBox", nullptr);
        if (!list) return 2;
        RECT client{};
        GetClientRect(list, &client);
        const LRESULT current = SendMessageW(list, LB_GETCURSEL, 0, 0);
        const LRESULT count = SendMessageW(list, LB_GETCOUNT, 0, 0);
        for (LRESULT row = SendMessageW(list, LB_GETTOPINDEX, 0, 0); row >= 0 && row < count; ++row) {
            RECT r{};
            if (SendMessageW(list, LB_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&r)) == LB_ERR ||
                r.bottom > client.bottom)
                break;
            POINT corner{r.left, r.top};
            ClientToScreen(list, &corner);
            print(std::to_wstring(corner.x) + L" " + std::to_wstring(corner.y) + L" " +
                  std::to_wstring(r.right - r.left) + L" " + std::to_wstring(r.bottom - r.top) + L" " +
                  (row == current ? L"1" : L"0"));
        }
    } else if (what == L"list") {
        HWND list = FindWindowExW(window, nullptr, L"ListBox", nullptr);
        if (!list) return 2;
        print(std::to_wstring(SendMessageW(list, LB_GETCURSEL, 0, 0)));
        const LRESULT count = SendMessageW(list, LB_GETCOUNT, 0, 0);
        for (LRESULT row = 0; row < count; ++row) {
            std::wstring text(static_cast<std::size_t>(SendMessageW(list, LB_GETTEXTLEN, row, 0)) + 1, L'\0');
            text.resize(static_cast<std::size_t>(
                SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(text.data()))));
            print(text);
        }
    } else if (view) {
        HWND edit = FindWindowExW(window, nullptr, L"Edit", nullptr);
        if (!edit) return 2;
        if (what == L"length") {
            print(std::to_wstring(SendMessageW(edit, WM_GETTEXTLENGTH, 0, 0)));
        } else if (what == L"selection") {
            // Both ends come back packed in the result (for texts shorter
            // than 65536), which needs no memory of this process in the other.
            const DWORD packed = static_cast<DWORD>(SendMessageW(edit, EM_GETSEL, 0, 0));
            print(std::to_wstring(LOWORD(packed)) + L" " + std::to_wstring(HIWORD(packed) - LOWORD(packed)));
        } else if (what == L"seen") {
            const LRESULT first = SendMessageW(edit, EM_GETFIRSTVISIBLELINE, 0, 0);
            const WPARAM start = LOWORD(static_cast<DWORD>(SendMessageW(edit, EM_GETSEL, 0, 0)));
            const LRESULT row = SendMessageW(edit, EM_LINEFROMCHAR, start, 0);
            const LRESULT at = SendMessageW(edit, EM_POSFROMCHAR, start, 0);
            POINT place{static_cast<short>(LOWORD(at)), static_cast<short>(HIWORD(at))};
            ClientToScreen(edit, &place);
            // The row pitch from two rows' tops, the rows shown whole from
            // the text's area.
            const LRESULT top = SendMessageW(edit, EM_LINEINDEX, static_cast<WPARAM>(first), 0);
            const LRESULT next = SendMessageW(edit, EM_LINEINDEX, static_cast<WPARAM>(first + 1), 0);
            const int pitch = static_cast<short>(HIWORD(SendMessageW(edit, EM_POSFROMCHAR, next, 0))) -
                              static_cast<short>(HIWORD(SendMessageW(edit, EM_POSFROMCHAR, top, 0)));
            RECT area{};
            SendMessageW(edit, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&area));
            if (pitch <= 0) return 2;
            print(std::to_wstring(first) + L" " + std::to_wstring(row) + L" " +
                  std::to_wstring((area.bottom - area.top) / pitch) + L" " + std::to_wstring(place.x) + L" " +
                  std::to_wstring(place.y));
        } else if (what == L"pitch") {
            // Two rows in view: their tops' distance is the line height.
            const LRESULT first = SendMessageW(edit, EM_GETFIRSTVISIBLELINE, 0, 0);
            const LRESULT top = SendMessageW(edit, EM_LINEINDEX, static_cast<WPARAM>(first), 0);
            const LRESULT next = SendMessageW(edit, EM_LINEINDEX, static_cast<WPARAM>(first + 1), 0);
            if (top < 0 || next < 0) return 2;
            const auto y = [&](LRESULT offset) {
                return static_cast<short>(HIWORD(SendMessageW(edit, EM_POSFROMCHAR, static_cast<WPARAM>(offset), 0)));
            };
            print(std::to_wstring(y(next) - y(top)) + L" " + std::to_wstring(top));
        } else if (what == L"columns") {
            const LRESULT first = SendMessageW(edit, EM_GETFIRSTVISIBLELINE, 0, 0);
            const LRESULT top = SendMessageW(edit, EM_LINEINDEX, static_cast<WPARAM>(first), 0);
            const LRESULT length = SendMessageW(edit, EM_LINELENGTH, static_cast<WPARAM>(top), 0);
            if (top < 0) return 2;
            std::wstring xs;
            for (LRESULT offset = top; offset < top + length; ++offset) {
                const LRESULT at = SendMessageW(edit, EM_POSFROMCHAR, static_cast<WPARAM>(offset), 0);
                xs += (xs.empty() ? L"" : L" ") + std::to_wstring(static_cast<short>(LOWORD(at)));
            }
            print(xs);
        } else {
            const std::wstring text = textOf(edit);
            const LRESULT rows = SendMessageW(edit, EM_GETLINECOUNT, 0, 0);
            for (LRESULT row = 0; row < rows; ++row) {
                const LRESULT start = SendMessageW(edit, EM_LINEINDEX, static_cast<WPARAM>(row), 0);
                const LRESULT length = SendMessageW(edit, EM_LINELENGTH, static_cast<WPARAM>(start), 0);
                print(text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(length)));
            }
        }
    } else {
        return 1;
    }
    return 0;
}

}  // namespace
