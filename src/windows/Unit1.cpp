#include "Unit1.h"

#include <commctrl.h>

#include <string>
#include <utility>

#include "boxes.h"
#include "chaptertable.h"
#include "controls.h"
#include "dpi.h"
#include "failureguard.h"
#include "picture.h"
#include "wintext.h"

namespace {

constexpr wchar_t kWindowClass[] = L"TForm1";
constexpr wchar_t kCaption[] = L"BORQUIMEL ' S  VEXLO  BUILDER  MANUAL  V. 2.0";
// The window description's sizes, in 96-dpi pixels.
constexpr int kClientWidth = 764, kClientHeight = 546;
constexpr RECT kPanel1Place{8, 8, 8 + 169, 8 + 529};
constexpr RECT kMemo1Place{200, 8, 200 + 553, 8 + 529};
constexpr RECT kPanel2Place{232, 8, 232 + 169, 8 + 529};
constexpr RECT kUpDown1Place{8, 8, 8 + 33, 8 + 17};
constexpr RECT kButton2Place{144, 8, 144 + 33, 8 + 17};
constexpr RECT kPicturePlace{-20, -320, -20 + 829, -320 + 897};

// Control and command identifiers.
enum : int {
    kPanel1 = 1,
    kPanel2,
    kMemo1,
    kUpDown1,
    kButton2,
    kLabel42,
    kPlainLabel,
    kEntryBase = 100,  // + the entry's place in ChapterTable
    kNextChapter = 200,
    kPreviousChapter,
    kSearchKey,
    kFindAgain,
    kSearchAllKey,
    kNextRow,
    kPreviousRow,
};
constexpr UINT_PTR kTimer1 = 1;
constexpr UINT kTimer1Interval = 10;  // milliseconds
// Find Next is handled once the find dialog has finished with its button.
constexpr UINT kFindNextMessage = WM_APP + 1;

HWND createChild(HWND parent, const wchar_t* className, const wchar_t* text, DWORD style, RECT place, int id) {
    auto* instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(parent, GWLP_HINSTANCE));
    return CreateWindowExW(0, className, text, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | style, win::px(place.left),
                           win::px(place.top), win::px(place.right - place.left), win::px(place.bottom - place.top),
                           parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
}

// The Search button: Enter presses it as Space does; Tab goes back to the text.
LRESULT CALLBACK buttonProc(HWND button, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id, DWORD_PTR textView) {
    switch (message) {
    case WM_KEYDOWN:
        if (wParam == VK_RETURN) {
            SendMessageW(button, BM_CLICK, 0, 0);
            return 0;
        }
        if (wParam == VK_TAB) {
            SetFocus(reinterpret_cast<HWND>(textView));
            return 0;
        }
        break;
    case WM_CHAR:
        if (wParam == L'\r' || wParam == L'\t') return 0;
        break;
    case WM_NCDESTROY:
        RemoveWindowSubclass(button, buttonProc, id);
        break;
    default:
        break;
    }
    return DefSubclassProc(button, message, wParam, lParam);
}

std::wstring toWide(std::u16string_view text) { return std::wstring(text.begin(), text.end()); }

}  // namespace

TForm1::TForm1(HINSTANCE instance) : instance_(instance) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = windowProc;
    wc.hInstance = instance_;
    wc.hIcon = LoadIconW(instance_, L"MAINICON");
    wc.hIconSm = static_cast<HICON>(LoadImageW(instance_, L"MAINICON", IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                                               GetSystemMetrics(SM_CYSMICON), LR_DEFAULTCOLOR));
    wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512) /* IDC_ARROW */);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_SCROLLBAR + 1);
    wc.lpszClassName = kWindowClass;
    RegisterClassExW(&wc);

    // A single border, a system menu and a minimise button: no resizing, no
    // maximising. The client area is the description's size.
    const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
    RECT frame{0, 0, win::px(kClientWidth), win::px(kClientHeight)};
    AdjustWindowRectEx(&frame, style, FALSE, 0);
    const int width = frame.right - frame.left, height = frame.bottom - frame.top;
    // Centred on the desktop, the whole window counted.
    const int left = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
    const int top = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
    window_ = CreateWindowExW(0, kWindowClass, kCaption, style, left, top, width, height, nullptr, nullptr, instance_,
                              this);

    createControls();
    form_ = std::make_unique<behaviour::Form>(Memo1, *FindDialog1, *this, *this, *this);
    // Timer1 is armed the moment it is created; its first tick writes the
    // about page.
    if (!arm()) showError(behaviour::errorBoxText("Not enough timers available"));
    FormCreate();

    // The search over every chapter, in a window of its own.
    SearchAllWindow1 = std::make_unique<win::SearchAllWindow>(
        window_, win::SearchAllWindow::Events{[this] { run([&] { searchAll_->find(); }); },
                                              [this](int row) { run([&] { searchAll_->goToRow(row); }); },
                                              [this] { run([&] { searchAll_->windowClosed(); }); }});
    searchAll_ = std::make_unique<behaviour::SearchAll>(*form_, Memo1, *FindDialog1, *SearchAllWindow1,
                                                        SearchAllWindow1->poster());
}

TForm1::~TForm1() {
    searchAll_.reset();  // a running search is cancelled first
    SearchAllWindow1.reset();
    form_.reset();
    FindDialog1.reset();
    if (window_) DestroyWindow(window_);
    if (shortcuts_) DestroyAcceleratorTable(shortcuts_);
    for (HGDIOBJ object : {static_cast<HGDIOBJ>(picture_), static_cast<HGDIOBJ>(windowFont_),
                           static_cast<HGDIOBJ>(entryFont_), static_cast<HGDIOBJ>(entryFontRussian_),
                           static_cast<HGDIOBJ>(headerFont_),
                           static_cast<HGDIOBJ>(markFont_), static_cast<HGDIOBJ>(buttonFont_)})
        if (object) DeleteObject(object);
}

void TForm1::createControls() {
    using win::createFont;
    windowFont_ = createFont({L"MS Sans Serif", 11});
    entryFont_ = createFont({L"Sylfaen", 13});
    entryFontRussian_ = createFont({L"Sylfaen", 13, false, RUSSIAN_CHARSET});
    headerFont_ = createFont({L"Sylfaen", 19, true, RUSSIAN_CHARSET, VARIABLE_PITCH});
    markFont_ = createFont({L"Sylfaen", 11, false, RUSSIAN_CHARSET});
    buttonFont_ = createFont({L"Arial", 9});

    picture_ = win::loadPicture(instance_, L"BACKGROUND", win::px(kPicturePlace.right - kPicturePlace.left),
                                win::px(kPicturePlace.bottom - kPicturePlace.top));

    // Direct children in creation order, which is also their stacking order.
    Panel1 = win::createPanel(window_, kPanel1, kPanel1Place, true);
    Memo1.create(window_, kMemo1, kMemo1Place, windowFont_, this);
    Panel2 = win::createPanel(window_, kPanel2, kPanel2Place, false);  // hidden until the arrows flip to it
    UpDown1 = createChild(window_, UPDOWN_CLASSW, L"", UDS_HORZ, kUpDown1Place, kUpDown1);
    SendMessageW(UpDown1, UDM_SETRANGE32, 0, 100);
    SendMessageW(UpDown1, UDM_SETPOS32, 0, 0);
    win::useHandCursor(UpDown1);
    Button2 = createChild(window_, L"BUTTON", L"Поиск", WS_TABSTOP | BS_PUSHBUTTON, kButton2Place, kButton2);
    SendMessageW(Button2, WM_SETFONT, reinterpret_cast<WPARAM>(buttonFont_), FALSE);
    win::useHandCursor(Button2);
    SetWindowSubclass(Button2, buttonProc, 0, reinterpret_cast<DWORD_PTR>(Memo1.handle()));
    for (HWND child : {Panel1, Memo1.handle(), Panel2, UpDown1, Button2})
        SetWindowPos(child, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);

    FindDialog1 = std::make_unique<win::FindDialog>(window_);

    // Page headers and marks.
    win::createLabel(Panel1, kPlainLabel, L"ГЛАВЫ", 40, 0, headerFont_, false);    // Label20
    win::createLabel(Panel2, kPlainLabel, L"ГЛАВЫ", 40, 0, headerFont_, false);    // Label21
    win::createLabel(Panel2, kPlainLabel, L"(с.2)", 112, 8, markFont_, false);     // Label26
    win::createLabel(Panel2, kPlainLabel, L"ДРУГОЕ", 40, 128, headerFont_, false);  // Label45
    Label42 = win::createLabel(Panel2, kLabel42, L" О справочнике", 5, 152, entryFont_, true);

    // The chapter entries, all from the chapter table; a click on one reaches
    // the behaviour with its table entry.
    for (std::size_t i = 0; i < reader::ChapterTable.size(); ++i) {
        const reader::ChapterEntry& e = reader::ChapterTable[i];
        // Label1 asks for the Cyrillic character set, the others for the default one.
        HFONT font = e.entry == "Label1" ? entryFontRussian_ : entryFont_;
        win::createLabel(e.page == 1 ? Panel1 : Panel2, kEntryBase + static_cast<int>(i), win::widen(e.caption), e.left,
                         e.top, font, true);
    }

    // The keyboard additions: Ctrl+PageDown / Ctrl+PageUp, Ctrl+F, F3.
    ACCEL keys[] = {
        // The search over every chapter: Ctrl+Shift+F opens it, F4 and
        // Shift+F4 go to the next and the previous row of its list.
        {FVIRTKEY | FCONTROL | FSHIFT, 'F', kSearchAllKey},
        {FVIRTKEY, VK_F4, kNextRow},
        {FVIRTKEY | FSHIFT, VK_F4, kPreviousRow},

        {FVIRTKEY | FCONTROL, VK_NEXT, kNextChapter},
        {FVIRTKEY | FCONTROL, VK_PRIOR, kPreviousChapter},
        {FVIRTKEY | FCONTROL, 'F', kSearchKey},
        {FVIRTKEY, VK_F3, kFindAgain},
    };
    shortcuts_ = CreateAcceleratorTableW(keys, static_cast<int>(std::size(keys)));
}

// Page 2 goes on page 1's place; only one of them shows at a time.
void TForm1::FormCreate() {
    RECT place;
    GetWindowRect(Panel1, &place);
    MapWindowPoints(nullptr, window_, reinterpret_cast<POINT*>(&place), 2);
    SetWindowPos(Panel2, nullptr, place.left, place.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TForm1::show(int showCommand) {
    ShowWindow(window_, showCommand);
    UpdateWindow(window_);
}

bool TForm1::preTranslate(MSG& message) {
    if (SearchAllWindow1 && SearchAllWindow1->isOpen() && IsDialogMessageW(SearchAllWindow1->handle(), &message))
        return true;
    if (FindDialog1 && FindDialog1->isOpen() && IsDialogMessageW(FindDialog1->handle(), &message)) return true;
    if ((message.hwnd == window_ || IsChild(window_, message.hwnd)) &&
        TranslateAcceleratorW(window_, shortcuts_, &message))
        return true;
    return false;
}

template <class Decision>
void TForm1::run(Decision&& decision) {
    ++running_;
    std::forward<Decision>(decision)();
    // The outermost decision has ended: nothing holds the view's text now.
    if (--running_ == 0) Memo1.dropSnapshot();
}

LRESULT CALLBACK TForm1::windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* self = static_cast<TForm1*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        self->window_ = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<TForm1*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!self) return DefWindowProcW(window, message, wParam, lParam);
    return self->handle(message, wParam, lParam);
}

LRESULT TForm1::handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_ERASEBKGND:
        paintBackground(reinterpret_cast<HDC>(wParam));
        return 1;
    case WM_CTLCOLORSTATIC:
        // The read-only text view: the tooltip background, the text colour.
        if (reinterpret_cast<HWND>(lParam) == Memo1.handle()) {
            HDC dc = reinterpret_cast<HDC>(wParam);
            SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
            SetBkColor(dc, GetSysColor(COLOR_INFOBK));
            return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_INFOBK));
        }
        break;
    case WM_COMMAND:
        command(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam));
        return 0;
    case WM_HSCROLL:
        // The arrows moved their position: one click, whichever arrow.
        if (reinterpret_cast<HWND>(lParam) == UpDown1 && LOWORD(wParam) == SB_THUMBPOSITION) {
            const int position = static_cast<int>(SendMessageW(UpDown1, UDM_GETPOS32, 0, 0));
            if (position != upDownPosition_) {
                upDownPosition_ = position;
                run([&] { form_->upDownClick(); });
            }
        }
        return 0;
    case WM_TIMER:
        if (wParam == kTimer1) run([&] { form_->timerTick(); });
        return 0;
    case kFindNextMessage:
        run([&] { form_->findNext(); });
        return 0;
    // The control that had the focus gets it back when the window is
    // activated again; the first time, that is the text view.
    case WM_ACTIVATE:
        if (LOWORD(wParam) == WA_INACTIVE) {
            HWND focus = GetFocus();
            if (focus && IsChild(window_, focus)) lastFocus_ = focus;
        } else if (!HIWORD(wParam)) {  // not while minimised
            SetFocus(lastFocus_ && IsWindow(lastFocus_) ? lastFocus_ : Memo1.handle());
        }
        return 0;
    case WM_SETFOCUS:
        SetFocus(lastFocus_ && IsWindow(lastFocus_) ? lastFocus_ : Memo1.handle());
        return 0;
    case WM_DESTROY:
        if (timerArmed_) disarm();
        PostQuitMessage(0);
        return 0;
    default:
        if (message == win::FindDialog::message() && FindDialog1) {
            if (FindDialog1->handle(lParam) == win::FindDialog::Event::FindNext)
                PostMessageW(window_, kFindNextMessage, 0, 0);
            return 0;
        }
        break;
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}

void TForm1::command(int id, int code, HWND control) {
    const bool fromAccelerator = code == 1 && control == nullptr;
    if (id >= kEntryBase && id < kEntryBase + static_cast<int>(reader::ChapterTable.size()) && code == STN_CLICKED) {
        const reader::ChapterEntry& entry = reader::ChapterTable[static_cast<std::size_t>(id - kEntryBase)];
        run([&] { form_->chapterClick(entry); });
    } else if (id == kLabel42 && code == STN_CLICKED) {
        run([&] { form_->aboutClick(); });
    } else if (id == kButton2 && code == BN_CLICKED) {
        run([&] { form_->searchClick(); });
    } else if (id == kMemo1 && code == EN_KILLFOCUS) {
        run([&] { form_->textFocusLost(); });
    } else if (fromAccelerator) {
        switch (id) {
        case kNextChapter: run([&] { form_->nextChapter(); }); break;
        case kPreviousChapter: run([&] { form_->previousChapter(); }); break;
        case kSearchKey: run([&] { form_->searchClick(); }); break;  // as the Search button
        case kFindAgain: run([&] { form_->findAgain(); }); break;
        case kSearchAllKey: run([&] { searchAll_->open(); }); break;
        case kNextRow: run([&] { searchAll_->nextRow(); }); break;
        case kPreviousRow: run([&] { searchAll_->previousRow(); }); break;
        default: break;
        }
    }
}

void TForm1::paintBackground(HDC dc) {
    RECT client;
    GetClientRect(window_, &client);
    FillRect(dc, &client, GetSysColorBrush(COLOR_SCROLLBAR));
    if (!picture_) return;
    // ProgramIcon: the picture stretched to its place, drawn on the window's
    // own surface beneath every control.
    HDC source = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(source, picture_);
    BitBlt(dc, win::px(kPicturePlace.left), win::px(kPicturePlace.top), win::px(kPicturePlace.right - kPicturePlace.left),
           win::px(kPicturePlace.bottom - kPicturePlace.top), source, 0, 0, SRCCOPY);
    SelectObject(source, old);
    DeleteDC(source);
}

// The text view's events.
void TForm1::memoClicked() { run([&] { form_->textClick(); }); }
void TForm1::memoKeyDown(UINT key) { run([&] { form_->textKeyDown(static_cast<int>(key)); }); }
void TForm1::memoKeyUp(UINT key) { run([&] { form_->textKeyUp(static_cast<int>(key)); }); }
void TForm1::memoTab(bool) { SetFocus(Button2); }  // the only other stop, either way

// The boxes, the timer and the pages, as the behaviour asks for them.
behaviour::Answer TForm1::askConfirm(std::u16string_view text) {
    switch (win::askConfirm(window_, toWide(text))) {
    case win::Answer::Yes: return behaviour::Answer::Yes;
    case win::Answer::No: return behaviour::Answer::No;
    default: return behaviour::Answer::Cancel;
    }
}

void TForm1::showError(std::u16string_view text) { win::showErrorBox(window_, toWide(text)); }

bool TForm1::arm() {
    if (timerArmed_) return true;  // keeps running unchanged
    if (!SetTimer(window_, kTimer1, kTimer1Interval, nullptr)) return false;
    timerArmed_ = true;
    return true;
}

void TForm1::disarm() {
    KillTimer(window_, kTimer1);
    timerArmed_ = false;
}

int TForm1::shownPage() const { return (GetWindowLongPtrW(Panel1, GWL_STYLE) & WS_VISIBLE) ? 1 : 2; }

void TForm1::showPage(int page) {
    if (page == 2) {
        ShowWindow(Panel1, SW_HIDE);
        ShowWindow(Panel2, SW_SHOWNA);
    } else {
        ShowWindow(Panel1, SW_SHOWNA);
        ShowWindow(Panel2, SW_HIDE);
    }
}
