/*
 * Runs the modeless search window on Windows: it builds the controls from a description table,
 * turns their notifications into the callbacks in events_, and shows the rows, status and near
 * words it is handed. The window itself belongs to tool_, which passes the messages it does not
 * keep to handle(). setRows fills the list box and marks_ together, and drawRow reads both back by
 * the same row index, so the two must change together. Closing only hides the window; its handles,
 * fonts and rows last until the destructor.
 */
#include "win32/searchall.h"

#include <algorithm>

#include "behaviour/form.h"
#include "behaviour/searchallcolours.h"
#include "behaviour/searchallplace.h"
#include "behaviour/searchallrowdraw.h"
#include "behaviour/windowdescription.h"
#include "win32/dpi.h"
#include "win32/wintext.h"

namespace win {

namespace {

constexpr wchar_t kWindowClass[] = L"VexloSearchAll";
// The timer of the pause after typing.
constexpr UINT_PTR kTypingTimer = 1;

using behaviour::DialogControlKind;

// Control identifiers: the default button is IDOK (Enter outside the list),
// the other button IDCANCEL (Escape too).
enum : int {
    // Counting from 100 keeps ordinary controls clear of IDOK (1) and IDCANCEL (2): the control at
    // index 3 gets 103.
    kFirstControl = 100,
    kFind = IDOK,
    kClose = IDCANCEL,
};

// The index counts only for ordinary controls. A plain Button gets IDCANCEL wherever it stands, so
// handle() takes a press on it as closing the window.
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
// Gives only what differs between the kinds; addControl adds WS_VISIBLE and WS_TABSTOP.
ControlClass classOf(DialogControlKind kind) {
    switch (kind) {
    case DialogControlKind::Label: return {L"STATIC", 0, 0};
    case DialogControlKind::Field: return {L"EDIT", ES_AUTOHSCROLL, WS_EX_CLIENTEDGE};
    case DialogControlKind::CheckBox: return {L"BUTTON", BS_AUTOCHECKBOX, 0};
    case DialogControlKind::FormsBox: return {L"BUTTON", BS_AUTOCHECKBOX, 0};
    case DialogControlKind::NearWord: return {L"BUTTON", BS_PUSHBUTTON, 0};
    case DialogControlKind::DefaultButton: return {L"BUTTON", BS_DEFPUSHBUTTON, 0};
    case DialogControlKind::Button: return {L"BUTTON", BS_PUSHBUTTON, 0};
    // LBS_HASSTRINGS makes the owner-drawn list keep its strings, which drawRow reads back with
    // LB_GETTEXT. LBS_NOTIFY is needed for LBN_DBLCLK to arrive. There is no LBS_SORT: sorting
    // would part the rows from their entries in marks_.
    case DialogControlKind::List:
        // Whole rows only: the list's height is cut to a number of rows.
        return {L"LISTBOX", WS_VSCROLL | LBS_NOTIFY | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS, WS_EX_CLIENTEDGE};
    // With SS_NOPREFIX an "&" in the status shows as itself instead of underlining the next
    // letter.
    case DialogControlKind::Status: return {L"STATIC", SS_NOPREFIX, 0};
    }
    return {L"STATIC", 0, 0};
}

}  // namespace

SearchAllWindow::SearchAllWindow(HWND owner, std::function<HWND()> view, Events events)
    : events_(std::move(events)),
      tool_(owner, kWindowClass, behaviour::SearchAllDescription,
            [this](UINT message, WPARAM wParam, LPARAM lParam) { return handle(message, wParam, lParam); }),
      view_(std::move(view)) {
    // The occurrence in a row is drawn in the bold form of the window's font.
    LOGFONTW face = tool_.face();
    face.lfWeight = FW_BOLD;
    markFont_ = CreateFontIndirectW(&face);
    // The height must be known before the list is created below, because the system sends
    // WM_MEASUREITEM during that creation and handle() answers with rowHeight_. The bold font is
    // measured, and px(2) leaves px(1) above the text, where drawRow starts it. Without a device
    // context the default of 16 stands.
    if (HDC dc = GetDC(owner)) {
        HGDIOBJ old = SelectObject(dc, markFont_);
        TEXTMETRICW text{};
        GetTextMetricsW(dc, &text);
        rowHeight_ = text.tmHeight + px(2);
        SelectObject(dc, old);
        ReleaseDC(owner, dc);
    }

    // The description's controls, created in its order, which is the Tab
    // order.
    for (std::size_t i = 0; i < behaviour::SearchAllControls.size(); ++i) {
        const behaviour::DialogControlDescription& c = behaviour::SearchAllControls[i];
        const ControlClass cls = classOf(c.kind);
        // The near words' buttons are hidden until a word is offered.
        HWND control = tool_.addControl(c, cls.name, cls.style, cls.exStyle, idOf(c.kind, i),
                                        c.kind != DialogControlKind::NearWord);
        switch (c.kind) {
        case DialogControlKind::Field:
            field_ = control;
            // The limit holds for what the reader types or pastes; text set by setTerm is not cut
            // by it.
            SendMessageW(field_, EM_LIMITTEXT, behaviour::kFindTextMax, 0);
            break;
        case DialogControlKind::CheckBox: matchCase_ = control; break;
        case DialogControlKind::FormsBox: wordForms_ = control; break;
        // The place in near_ is the button's number: setNearWords fills the buttons by it and
        // nearWordChosen reports it.
        case DialogControlKind::NearWord: near_.push_back(control); break;
        case DialogControlKind::List:
            list_ = control;
            SendMessageW(list_, LB_SETITEMHEIGHT, 0, rowHeight_);
            break;
        case DialogControlKind::Status: status_ = control; break;
        default: break;
        }
    }
    // Every form of a word, ticked at start; the match-case box greyed meanwhile.
    SendMessageW(wordForms_, BM_SETCHECK, BST_CHECKED, 0);
    // BM_SETCHECK sends no BN_CLICKED, so wordFormsToggled is not called for the tick just set and
    // the greying is done here directly.
    EnableWindow(matchCase_, FALSE);
    tool_.rememberFocus(field_);
}

// The window goes first, while the list's marks and the bold font still exist, since messages sent
// during destruction still come to handle(). The later destroy() in tool_'s own destructor then
// finds no window and does nothing.
SearchAllWindow::~SearchAllWindow() {
    tool_.destroy();
    if (markFont_) DeleteObject(markFont_);
}

behaviour::PostToWindowThread SearchAllWindow::poster() const { return tool_.poster(); }

// Receives what ToolWindow::handle does not deal with itself. Buttons with fixed identifiers are
// tested first, the other controls by their handle in lParam.
LRESULT SearchAllWindow::handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND: {
        const int id = LOWORD(wParam), code = HIWORD(wParam);
        if (id == kFind && code == BN_CLICKED) {
            // Enter on a row goes there, on "Закрыть" closes; elsewhere it
            // presses "Найти".
            HWND focus = GetFocus();
            // The focus tells what Enter meant, as the default button's command arrives whichever
            // control has it. A mouse click on the button moves the focus there first, so it falls
            // through to find().
            if (focus == list_) {
                const int row = currentRow();
                // With no row selected currentRow() is -1, and Enter in the list does nothing.
                if (row >= 0) events_.goToRow(row);
            } else if (focus && GetDlgCtrlID(focus) == kClose) {
                close();
            } else {
                events_.find();
            }
        } else if (id == kClose && code == BN_CLICKED) {
            close();
        } else if (reinterpret_cast<HWND>(lParam) == field_ && code == EN_CHANGE) {
            // SetWindowTextW makes the field send EN_CHANGE before it returns, so setTerm's own
            // change is recognised by the flag and not reported as typing.
            if (!settingTerm_) events_.termEdited();
        } else if (reinterpret_cast<HWND>(lParam) == wordForms_ && code == BN_CLICKED) {
            events_.wordFormsToggled();
        } else if (code == BN_CLICKED) {
            // A press on the third near word's button reports 2. The match-case box also ends up
            // here, matches no button and reports nothing; its state is read through matchCase()
            // instead.
            const auto at = std::find(near_.begin(), near_.end(), reinterpret_cast<HWND>(lParam));
            if (at != near_.end()) events_.nearWordChosen(static_cast<int>(at - near_.begin()));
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
    case WM_TIMER:
        if (wParam == kTypingTimer) {
            // A system timer repeats until killed, so this makes it fire once. Killing it before
            // the callback lets the callback start a new pause that stays running.
            KillTimer(tool_.hwnd(), kTypingTimer);
            events_.typingPaused();
        }
        return 0;
    // The default handling of WM_CLOSE would destroy the window, so the message must not reach
    // DefWindowProcW.
    case WM_CLOSE: close(); return 0;
    default: break;
    }
    return DefWindowProcW(tool_.hwnd(), message, wParam, lParam);
}

// A row: its text, the occurrence in bold on a tint that keeps its
// contrast; highlighted when it is the current one. Each piece is drawn
// where the one before it ends as measured, so the spaces around the
// occurrence show as they stand; "…" ends a row cut short.
void SearchAllWindow::drawRow(const DRAWITEMSTRUCT& item) const {
    // An item number of -1 means the list is empty but has the focus: there is no text to read,
    // only the focus frame to draw.
    if (item.itemID == static_cast<UINT>(-1)) {
        if (item.itemState & ODS_FOCUS) DrawFocusRect(item.hDC, &item.rcItem);
        return;
    }
    const bool selected = (item.itemState & ODS_SELECTED) != 0;
    const COLORREF background = GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW);
    const COLORREF foreground = GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT);
    FillRect(item.hDC, &item.rcItem, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    SetBkMode(item.hDC, TRANSPARENT);
    const auto rgb = [](COLORREF c) { return core::Rgb{GetRValue(c), GetGValue(c), GetBValue(c)}; };
    const behaviour::MarkColours mark =
        behaviour::searchAllMarkColours(rgb(background), rgb(foreground), rgb(GetSysColor(COLOR_HIGHLIGHT)), selected);

    const auto length = SendMessageW(list_, LB_GETTEXTLEN, item.itemID, 0);
    // The length excludes the closing null, hence one more: 5 characters need a buffer of 6, cut
    // back to 5 after the copy. LB_ERR is negative and counts as an empty row.
    std::wstring text(static_cast<std::size_t>(length > 0 ? length : 0) + 1, L'\0');
    const auto copied = SendMessageW(list_, LB_GETTEXT, item.itemID, reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(copied > 0 ? copied : 0));
    // A mark of no length at the end of the text stands for a row without an occurrence.
    std::size_t markStart = text.size(), markLength = 0;
    if (item.itemID < marks_.size()) {
        // Both values are held inside the text. In a row of 10 characters a mark at 8 of length 5
        // becomes 8 and 2; one starting at 12 becomes 10 and 0.
        markStart = std::min(marks_[item.itemID].first, text.size());
        markLength = std::min(marks_[item.itemID].second, text.size() - markStart);
    }

    HDC dc = item.hDC;
    HGDIOBJ oldFont = SelectObject(dc, tool_.font());
    // Leaves the font it measured with selected, so the drawing loop must select its own again for
    // each piece.
    const auto measure = [&](std::u16string_view part, bool bold) {
        SelectObject(dc, bold ? markFont_ : tool_.font());
        SIZE size{};
        const std::wstring w(part.begin(), part.end());
        GetTextExtentPoint32W(dc, w.c_str(), static_cast<int>(w.size()), &size);
        return static_cast<int>(size.cx);
    };
    // The same px(3) margin is kept at the right, so the width given to layOutRow is the row less
    // both margins.
    const int left = item.rcItem.left + px(3);
    const std::u16string row(text.begin(), text.end());
    for (const behaviour::RowPiece& piece :
         behaviour::layOutRow(row, markStart, markLength, item.rcItem.right - px(3) - left, measure)) {
        const std::wstring w(piece.text.begin(), piece.text.end());
        SelectObject(dc, piece.bold ? markFont_ : tool_.font());
        if (piece.bold) {
            SIZE size{};
            GetTextExtentPoint32W(dc, w.c_str(), static_cast<int>(w.size()), &size);
            RECT behind{left + piece.x, item.rcItem.top + 1, left + piece.x + size.cx, item.rcItem.bottom - 1};
            HBRUSH tint = CreateSolidBrush(RGB(mark.background.r, mark.background.g, mark.background.b));
            FillRect(dc, &behind, tint);
            DeleteObject(tint);
            SetTextColor(dc, RGB(mark.text.r, mark.text.g, mark.text.b));
        } else {
            SetTextColor(dc, foreground);
        }
        ExtTextOutW(dc, left + piece.x, item.rcItem.top + px(1), ETO_CLIPPED, &item.rcItem, w.c_str(),
                    static_cast<UINT>(w.size()), nullptr);
    }
    // The device context is the list's, so its own font goes back in. The focus frame comes last,
    // or the fills above would cover it.
    SelectObject(dc, oldFont);
    if (item.itemState & ODS_FOCUS) DrawFocusRect(dc, &item.rcItem);
}

// The common end of Escape, the close button and the close box. The window is already hidden when
// closed() runs.
void SearchAllWindow::close() {
    // Hidden, not destroyed: it keeps its term and its list for the next time.
    ShowWindow(tool_.hwnd(), SW_HIDE);
    events_.closed();
}

void SearchAllWindow::show() {
    // The place is worked out only until one has been set; later openings leave the window where
    // the reader moved it.
    if (!tool_.placed()) {
        // The first time, beside the main window where the work area has
        // room (else below or above it), so that it covers no part of the text.
        RECT owner, frame, work;
        HWND window = tool_.hwnd();
        GetWindowRect(GetWindow(window, GW_OWNER), &owner);
        GetWindowRect(window, &frame);
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
        // ScreenRect holds a size, not a far corner: edges 100, 50, 500, 350 become 100, 50, 400,
        // 300.
        const auto box = [](const RECT& r) {
            return behaviour::ScreenRect{r.left, r.top, r.right - r.left, r.bottom - r.top};
        };
        const behaviour::ScreenRect place = behaviour::placeSearchWindow(box(owner), box(frame), box(work));
        // Getting the window's own frame back unchanged is the sign that no place was found.
        // centreOnOwner marks the window as placed itself; the other branch has to do so by hand.
        if (place == box(frame)) {
            // No room anywhere: centred on the main window, as before.
            tool_.centreOnOwner();
        } else {
            SetWindowPos(window, nullptr, place.x, place.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            tool_.setPlaced();
        }
    }
    tool_.showWithFocus(field_);
}

bool SearchAllWindow::isOpen() const { return tool_.isOpen(); }

std::u16string SearchAllWindow::term() const { return controlText(field_); }

void SearchAllWindow::setTerm(std::u16string_view term) {
    settingTerm_ = true;
    SetWindowTextW(field_, wide(term).c_str());
    settingTerm_ = false;
}

void SearchAllWindow::selectTerm() { SendMessageW(field_, EM_SETSEL, 0, -1); }

// Reads the tick alone: a greyed box that is ticked still gives true.
bool SearchAllWindow::matchCase() const { return SendMessageW(matchCase_, BM_GETCHECK, 0, 0) == BST_CHECKED; }

// Replaces the whole list and drops its selection. Redrawing is off meanwhile, so the list does
// not repaint for each row added.
void SearchAllWindow::setRows(const std::vector<behaviour::SearchAllRow>& rows) {
    SendMessageW(list_, WM_SETREDRAW, FALSE, 0);
    SendMessageW(list_, LB_RESETCONTENT, 0, 0);
    marks_.clear();
    marks_.reserve(rows.size());
    // Reserves room ahead at 100 characters a row, so 500 rows ask for 100,000 bytes; longer rows
    // still fit, as this is no limit.
    SendMessageW(list_, LB_INITSTORAGE, rows.size(), static_cast<LPARAM>(rows.size() * 100 * sizeof(wchar_t)));
    for (const behaviour::SearchAllRow& row : rows) {
        SendMessageW(list_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(wide(row.text).c_str()));
        marks_.emplace_back(row.markStart, row.markLength);
    }
    SendMessageW(list_, WM_SETREDRAW, TRUE, 0);
    // Turning redrawing on again does not repaint by itself.
    InvalidateRect(list_, nullptr, TRUE);
}

int SearchAllWindow::currentRow() const { return static_cast<int>(SendMessageW(list_, LB_GETCURSEL, 0, 0)); }

// The list scrolls the row into view; -1 takes the selection away.
void SearchAllWindow::setCurrentRow(int row) { SendMessageW(list_, LB_SETCURSEL, static_cast<WPARAM>(row), 0); }

void SearchAllWindow::setStatus(std::u16string_view status) { SetWindowTextW(status_, wide(status).c_str()); }

bool SearchAllWindow::wordForms() const { return SendMessageW(wordForms_, BM_GETCHECK, 0, 0) == BST_CHECKED; }

void SearchAllWindow::setMatchCaseEnabled(bool enabled) { EnableWindow(matchCase_, enabled ? TRUE : FALSE); }

// Setting a timer that is already running restarts it, so each call puts the end off: with a pause
// of 300 ms, calls at 0 and 200 ms fire once, about 500 ms.
void SearchAllWindow::startTypingPause(std::chrono::milliseconds pause) {
    SetTimer(tool_.hwnd(), kTypingTimer, static_cast<UINT>(pause.count()), nullptr);
}

void SearchAllWindow::cancelTypingPause() { KillTimer(tool_.hwnd(), kTypingTimer); }

// Words and buttons pair by index. Words beyond the last button are not shown, and buttons beyond
// the last word are hidden, so an empty list hides them all.
void SearchAllWindow::setNearWords(const std::vector<behaviour::SearchAllNearWord>& words) {
    for (std::size_t i = 0; i < near_.size(); ++i) {
        if (i < words.size()) {
            // "&" would make an access key of the next letter.
            std::wstring caption;
            for (const char16_t c : words[i].word) {
                if (c == u'&') caption += L'&';
                caption += static_cast<wchar_t>(c);
            }
            SetWindowTextW(near_[i], caption.c_str());
            // SW_SHOWNA shows the button without activating it, so the reader can go on typing.
            ShowWindow(near_[i], SW_SHOWNA);
        } else {
            // The focus leaves a button as it goes.
            if (GetFocus() == near_[i]) SetFocus(field_);
            ShowWindow(near_[i], SW_HIDE);
        }
    }
}

// Scrolls the text view only when its top line has to change; without a view it does nothing.
void SearchAllWindow::revealInView(std::int64_t offset) {
    HWND view = view_ ? view_() : nullptr;
    if (!view) return;
    // The edit control's display lines: the occurrence's, the first shown
    // and how many fit.
    const auto line = static_cast<int>(SendMessageW(view, EM_LINEFROMCHAR, static_cast<WPARAM>(offset), 0));
    const auto first = static_cast<int>(SendMessageW(view, EM_GETFIRSTVISIBLELINE, 0, 0));
    const auto count = static_cast<int>(SendMessageW(view, EM_GETLINECOUNT, 0, 0));
    RECT area{};
    SendMessageW(view, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&area));
    int lineHeight = 16;
    if (HDC dc = GetDC(view)) {
        // A fresh device context carries the system's default font, so the view's own must be
        // selected before measuring.
        HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(view, WM_GETFONT, 0, 0)));
        TEXTMETRICW metrics{};
        if (GetTextMetricsW(dc, &metrics) && metrics.tmHeight > 0) lineHeight = metrics.tmHeight;
        SelectObject(dc, old);
        ReleaseDC(view, dc);
    }
    // Only whole lines count: an area 330 high with lines of 16 shows 20. At least one is assumed,
    // so a very low view does not give zero.
    const int visible = std::max(1, static_cast<int>((area.bottom - area.top) / lineHeight));
    const int top = behaviour::topRowForOccurrence(line, visible, count);
    if (top != first) SendMessageW(view, EM_LINESCROLL, 0, top - first);
}

}  // namespace win
