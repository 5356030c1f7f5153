#include "win32/Unit1.h"

#include <commctrl.h>

#include <string>
#include <utility>

#include "behaviour/monospace.h"
#include "behaviour/printsource.h"
#include "behaviour/windowdescription.h"
#include "core/utf8.h"
#include "reader/chaptertable.h"
#include "win32/boxes.h"
#include "win32/controls.h"
#include "win32/dpi.h"
#include "win32/keys.h"
#include "win32/picture.h"
#include "win32/wintext.h"

namespace {

using behaviour::ControlKind;

constexpr wchar_t kWindowClass[] = L"TForm1";

// Control and command identifiers: a control of the description has its
// place there plus one, a chapter entry its place in ChapterTable plus
// kEntryBase, a key of the key map its command's number plus kCommandBase.
enum : int {
    kEntryBase = 100,
    kCommandBase = 200,
};
constexpr UINT_PTR kTimer1 = 1;
// Find Next is handled once the find dialog has finished with its button.
constexpr UINT kFindNextMessage = WM_APP + 1;

RECT toRect(const behaviour::Rect& r) { return {r.left, r.top, r.right(), r.bottom()}; }

int colourIndex(behaviour::SystemColour colour) {
    switch (colour) {
    case behaviour::SystemColour::ScrollBar: return COLOR_SCROLLBAR;
    case behaviour::SystemColour::InfoBk: return COLOR_INFOBK;
    case behaviour::SystemColour::WindowText: break;
    }
    return COLOR_WINDOWTEXT;
}

constexpr const behaviour::Rect& kPicturePlace = behaviour::control("ProgramIcon").place;

HWND createChild(HWND parent, const wchar_t* className, const wchar_t* text, DWORD style, RECT place, int id) {
    return win::createChild(parent, className, text, WS_VISIBLE | WS_CLIPSIBLINGS | style, 0, win::scaled(place), id);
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
            SetFocus(reinterpret_cast<const win::Memo*>(textView)->handle());
            return 0;
        }
        break;
    case WM_CHAR:
        if (wParam == L'\r' || wParam == L'\t') return 0;
        break;
    case WM_NCDESTROY: RemoveWindowSubclass(button, buttonProc, id); break;
    default: break;
    }
    return DefSubclassProc(button, message, wParam, lParam);
}

}  // namespace

TForm1::TForm1(HINSTANCE instance) : instance_(instance) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = windowProc;
    wc.hInstance = instance_;
    wc.hIcon = LoadIconW(instance_, L"MAINICON");
    wc.hIconSm = static_cast<HICON>(LoadImageW(instance_, L"MAINICON", IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                                               GetSystemMetrics(SM_CYSMICON), LR_DEFAULTCOLOR));
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground =
        reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(colourIndex(behaviour::Form1Description.colour) + 1));
    wc.lpszClassName = kWindowClass;
    RegisterClassExW(&wc);

    // A single border, a system menu and a minimise button: no resizing, no
    // maximising. The client area is the description's size.
    const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
    const behaviour::WindowDescription& description = behaviour::Form1Description;
    RECT frame{0, 0, win::px(description.clientWidth), win::px(description.clientHeight)};
    AdjustWindowRectEx(&frame, style, FALSE, 0);
    const int width = frame.right - frame.left, height = frame.bottom - frame.top;
    // Centred on the desktop, the whole window counted.
    const int left = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
    const int top = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
    window_ = CreateWindowExW(0, kWindowClass, win::wide(description.caption).c_str(), style, left, top, width, height,
                              nullptr, nullptr, instance_, this);

    createControls();
    boxes_ = std::make_unique<win::BoxesControl>(window_);
    timer_ = std::make_unique<win::TimerControl>(window_, kTimer1);
    pages_ = std::make_unique<win::PagesControl>(Panel1, Panel2);
    form_ = std::make_unique<behaviour::Form>(Memo1, *FindDialog1, *boxes_, *timer_, *pages_);
    form_->start();
    // The monospace choice's family, the first of the behaviour's list with
    // Cyrillic letters here; with none, the system's font mapper takes a
    // fixed-pitch font for the last name of the list.
    const std::u16string_view family = behaviour::monospaceFamily(behaviour::FontSystem::Windows, win::hasCyrillicFont);
    monospaceFace_ = core::utf8::fromUtf16(
        family.empty() ? behaviour::monospaceFamilies(behaviour::FontSystem::Windows).back() : family);
    textMenu_ = std::make_unique<win::TextMenuControl>(window_, Memo1, *form_, [this](behaviour::TextLook look) {
        behaviour::FontDescription wanted = behaviour::Form1Description.font;
        wanted.height = behaviour::scaledPixels(wanted.height, look.percent);
        if (look.monospace) {
            wanted.face = monospaceFace_;
            wanted.charset = behaviour::FontDescription::Charset::Cyrillic;
            wanted.pitch = behaviour::FontDescription::Pitch::Fixed;
        }
        return font(wanted);
    });
    FormCreate();

    // The search over every chapter, in a window of its own.
    SearchAllWindow1 = std::make_unique<win::SearchAllWindow>(
        window_, [this] { return Memo1.handle(); },
        win::SearchAllWindow::Events{
            [this] { run([&] { searchAll_->find(); }); }, [this](int row) { run([&] { searchAll_->goToRow(row); }); },
            [this] { run([&] { searchAll_->windowClosed(); }); }, [this] { run([&] { searchAll_->termEdited(); }); },
            [this] { run([&] { searchAll_->typingPaused(); }); },
            [this] { run([&] { searchAll_->wordFormsToggled(); }); },
            [this](int index) { run([&] { searchAll_->chooseNearWord(index); }); }});
    searchAll_ = std::make_unique<behaviour::SearchAll>(*form_, Memo1, *FindDialog1, *SearchAllWindow1,
                                                        SearchAllWindow1->poster());
    textMenu_->menu().setSearchAll({[this] { run([&] { searchAll_->open(); }); },
                                    [this] { run([&] { searchAll_->nextRow(); }); },
                                    [this] { run([&] { searchAll_->previousRow(); }); }});

    // Printing what the view shows (Ctrl+P, "Печать…").
    printing_ = std::make_unique<win::PrintControl>(
        window_,
        win::PrintControl::Source{
            [this](bool selectionOnly) {
                Memo1.finishLoading();  // a selection to the end covers the whole text
                return behaviour::print::printText(Memo1, form_->textSize().onAboutPage(), selectionOnly);
            },
            [this] { return behaviour::print::printHeader(form_->textSize().onAboutPage(), form_->shownEntry()); },
            [this] { return Memo1.selLength() > 0; },
            [this] { return form_->textSize().shownLook().monospace ? win::wide(monospaceFace_) : std::wstring(); }});
    textMenu_->menu().setPrint([this] { run([&] { printing_->print(); }); });

    // The index of the commands, in a window of its own; the sections menu.
    CommandIndexWindow1 = std::make_unique<win::CommandIndexWindow>(
        window_, win::CommandIndexWindow::Events{[this] { run([&] { commandIndex_->typedChanged(); }); },
                                                 [this](int row) { run([&] { commandIndex_->commandChosen(row); }); },
                                                 [this](int row) { run([&] { commandIndex_->enterOnCommand(row); }); },
                                                 [this](int row) { run([&] { commandIndex_->enterOnPlace(row); }); }});
    commandIndex_ = std::make_unique<behaviour::CommandIndexing>(*form_, Memo1, *FindDialog1, *CommandIndexWindow1,
                                                                 CommandIndexWindow1->poster());
    textMenu_->menu().setNavigation({[this](bool atCaret) { run([&] { textMenu_->openSections(atCaret); }); },
                                     [this] { run([&] { commandIndex_->open(); }); }});
}

TForm1::~TForm1() {
    commandIndex_.reset();  // an index being made is dropped first
    CommandIndexWindow1.reset();
    printing_.reset();
    searchAll_.reset();  // a running search is cancelled first
    SearchAllWindow1.reset();
    textMenu_.reset();
    form_.reset();
    FindDialog1.reset();
    if (window_) DestroyWindow(window_);
    if (shortcuts_) DestroyAcceleratorTable(shortcuts_);
    if (picture_) DeleteObject(picture_);
    for (const auto& [description, font] : fonts_)
        if (font) DeleteObject(font);
}

HFONT TForm1::font(const behaviour::FontDescription& description) {
    // A control that names no font takes the window's.
    const behaviour::FontDescription& wanted =
        description.face.empty() ? behaviour::Form1Description.font : description;
    for (const auto& [made, font] : fonts_)
        if (made == wanted) return font;
    const std::wstring face = win::wide(wanted.face);
    const HFONT made = win::createFont(
        {face.c_str(), wanted.height, wanted.bold,
         static_cast<BYTE>(wanted.charset == behaviour::FontDescription::Charset::Cyrillic ? RUSSIAN_CHARSET
                                                                                           : DEFAULT_CHARSET),
         static_cast<BYTE>(wanted.pitch == behaviour::FontDescription::Pitch::Variable ? VARIABLE_PITCH
                           : wanted.pitch == behaviour::FontDescription::Pitch::Fixed  ? FIXED_PITCH | FF_MODERN
                                                                                       : DEFAULT_PITCH)});
    fonts_.emplace_back(wanted, made);
    return made;
}

void TForm1::createControls() {
    // The controls in the description's order; the direct children's order of
    // creation is also their stacking order.
    for (std::size_t i = 0; i < behaviour::Form1Controls.size(); ++i)
        createControl(behaviour::Form1Controls[i], static_cast<int>(i) + 1);

    // The chapter entries, all from the chapter table; a click on one reaches
    // the behaviour with its table entry.
    for (std::size_t i = 0; i < reader::ChapterTable.size(); ++i) {
        const reader::ChapterEntry& e = reader::ChapterTable[i];
        win::createLabel(e.page == 1 ? Panel1 : Panel2, kEntryBase + static_cast<int>(i), win::wide(e.caption), e.left,
                         e.top, font(behaviour::entryFont(e.entry)),
                         behaviour::kEntryCursor == behaviour::Cursor::Hand);
    }

    // The keyboard additions, all from the key map.
    shortcuts_ = win::createKeyMapAccelerators(kCommandBase);
}

void TForm1::createControl(const behaviour::ControlDescription& c, int id) {
    HWND parent = c.parent == "Panel1" ? Panel1 : c.parent == "Panel2" ? Panel2 : window_;
    const RECT place = toRect(c.place);
    HWND control = nullptr;
    switch (c.kind) {
    case ControlKind::Image:
        // Drawn on the window's own surface (paintBackground), beneath every control.
        picture_ = win::loadPicture(instance_, L"BACKGROUND", win::px(c.place.width), win::px(c.place.height));
        return;
    case ControlKind::Panel:
        control = win::createPanel(parent, id, place, c.visible, colourIndex(c.colour));
        (c.name == "Panel1" ? Panel1 : Panel2) = control;
        break;
    case ControlKind::Memo:
        Memo1.create(parent, id, place, font(c.font), this);
        control = Memo1.handle();
        break;
    case ControlKind::UpDown:
        control = UpDown1 = createChild(parent, UPDOWN_CLASSW, L"", UDS_HORZ, place, id);
        SendMessageW(UpDown1, UDM_SETRANGE32, behaviour::kUpDownMin, behaviour::kUpDownMax);
        SendMessageW(UpDown1, UDM_SETPOS32, 0, behaviour::kUpDownStart);
        break;
    case ControlKind::Button:
        control = Button2 = createChild(parent, L"BUTTON", win::wide(c.caption).c_str(),
                                        BS_PUSHBUTTON | (c.tabStop ? WS_TABSTOP : 0), place, id);
        SendMessageW(Button2, WM_SETFONT, reinterpret_cast<WPARAM>(font(c.font)), FALSE);
        SetWindowSubclass(Button2, buttonProc, 0, reinterpret_cast<DWORD_PTR>(&Memo1));
        break;
    case ControlKind::Label: {
        control = win::createLabel(parent, id, win::wide(c.caption), c.place.left, c.place.top, font(c.font),
                                   c.cursor == behaviour::Cursor::Hand);
        if (c.name == "Label42") Label42 = control;
        return;  // sized to its caption, its cursor its own
    }
    case ControlKind::Timer: return;  // armed by the behaviour
    case ControlKind::FindDialog: FindDialog1 = std::make_unique<win::FindDialog>(window_); return;
    }
    if (c.cursor == behaviour::Cursor::Hand) win::useHandCursor(control);
    // Each new child on top of the ones before it.
    SetWindowPos(control, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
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
    if (SearchAllWindow1 && SearchAllWindow1->isOpen() && IsDialogMessageW(SearchAllWindow1->hwnd(), &message))
        return true;
    if (CommandIndexWindow1 && CommandIndexWindow1->isOpen() && IsDialogMessageW(CommandIndexWindow1->hwnd(), &message))
        return true;
    if (FindDialog1 && FindDialog1->isOpen() && IsDialogMessageW(FindDialog1->hwnd(), &message)) return true;
    if ((message.hwnd == window_ || IsChild(window_, message.hwnd)) &&
        TranslateAcceleratorW(window_, shortcuts_, &message))
        return true;
    // The mouse's side buttons, as keys of the same table, when they come
    // up (taken here, they make no WM_APPCOMMAND as well).
    if (message.message == WM_XBUTTONUP && (message.hwnd == window_ || IsChild(window_, message.hwnd)) && textMenu_) {
        const auto key = win::mouseButton(GET_XBUTTON_WPARAM(message.wParam));
        const auto command = key ? behaviour::commandForKey(*key, win::heldModifiers()) : std::nullopt;
        if (command) {
            run([&] { textMenu_->menu().run(*command); });
            return true;
        }
    }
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
    return self->onMessage(message, wParam, lParam);
}

LRESULT TForm1::onMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_ERASEBKGND: paintBackground(reinterpret_cast<HDC>(wParam)); return 1;
    case WM_CTLCOLORSTATIC:
        // The read-only text view in its colours.
        if (reinterpret_cast<HWND>(lParam) == Memo1.handle()) {
            const int background = colourIndex(behaviour::control("Memo1").colour);
            HDC dc = reinterpret_cast<HDC>(wParam);
            SetTextColor(dc, GetSysColor(colourIndex(behaviour::Form1Description.textColour)));
            SetBkColor(dc, GetSysColor(background));
            return reinterpret_cast<LRESULT>(GetSysColorBrush(background));
        }
        break;
    case WM_COMMAND: command(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam)); return 0;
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
    case kFindNextMessage: run([&] { form_->findNext(); }); return 0;
    // The keyboard's browser keys (and any other device's): back and
    // forward, as the mouse's side buttons.
    case WM_APPCOMMAND: {
        const auto key = GET_APPCOMMAND_LPARAM(lParam) == APPCOMMAND_BROWSER_BACKWARD ? behaviour::Key::MouseBack
                         : GET_APPCOMMAND_LPARAM(lParam) == APPCOMMAND_BROWSER_FORWARD
                             ? behaviour::Key::MouseForward
                             : std::optional<behaviour::Key>{};
        const auto command = key ? behaviour::commandForKey(*key, behaviour::NoModifier) : std::nullopt;
        if (!command || !textMenu_) break;
        run([&] { textMenu_->menu().run(*command); });
        return TRUE;
    }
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
    case WM_SETFOCUS: SetFocus(lastFocus_ && IsWindow(lastFocus_) ? lastFocus_ : Memo1.handle()); return 0;
    case WM_DESTROY:
        if (timer_ && timer_->armed()) timer_->disarm();
        PostQuitMessage(0);
        return 0;
    default:
        if (message == win::FindDialog::message() && FindDialog1) {
            if (FindDialog1->onMessage(lParam) == win::FindDialog::Event::FindNext)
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
    } else if (control != nullptr && control == Label42 && code == STN_CLICKED) {
        run([&] { form_->aboutClick(); });
    } else if (control != nullptr && control == Button2 && code == BN_CLICKED) {
        run([&] { form_->searchClick(); });
    } else if (control != nullptr && control == Memo1.handle() && code == EN_KILLFOCUS) {
        run([&] { form_->textFocusLost(); });
    } else if (fromAccelerator) {
        if (id >= kCommandBase) run([&] { textMenu_->menu().run(static_cast<behaviour::Command>(id - kCommandBase)); });
    }
}

void TForm1::paintBackground(HDC dc) {
    RECT client;
    GetClientRect(window_, &client);
    FillRect(dc, &client, GetSysColorBrush(colourIndex(behaviour::Form1Description.colour)));
    if (!picture_) return;
    // ProgramIcon: the picture stretched to its place, drawn on the window's
    // own surface beneath every control.
    HDC source = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(source, picture_);
    BitBlt(dc, win::px(kPicturePlace.left), win::px(kPicturePlace.top), win::px(kPicturePlace.width),
           win::px(kPicturePlace.height), source, 0, 0, SRCCOPY);
    SelectObject(source, old);
    DeleteDC(source);
}

// The text view's events.
void TForm1::memoClicked() {
    run([&] { form_->textClick(); });
}
void TForm1::memoKeyDown(UINT key) {
    run([&] { form_->textKeyDown(static_cast<int>(key)); });
}
void TForm1::memoKeyUp(UINT key) {
    run([&] { form_->textKeyUp(static_cast<int>(key)); });
}
void TForm1::memoTab() { SetFocus(Button2); }  // the only other stop, either way
void TForm1::memoContextMenu(POINT screen, bool atCaret) {
    run([&] { textMenu_->openMenu(screen, atCaret); });
}
void TForm1::memoSizeWheel(int delta) {
    run([&] { textMenu_->wheel(delta); });
}
