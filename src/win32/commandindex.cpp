/*
 * Shows the command index and reports the user's actions in it through the Events functions. The
 * constructor builds the controls from a description table and keeps their handles by kind.
 * Messages of the window then arrive in handle, while Up and Down are caught earlier, in the
 * field's own subclass. Answers come back through setCommands, setPlaces and setStatus, which only
 * fill controls. Rows travel as plain list indices in both directions, so the lists must keep the
 * order they were given.
 */
#include "win32/commandindex.h"

#include <commctrl.h>

#include "behaviour/windowdescription.h"
#include "win32/wintext.h"

namespace win {

namespace {

constexpr wchar_t kWindowClass[] = L"VexloCommandIndex";
// Control identifiers count up from here, clear of IDOK (1) and IDCANCEL (2), which handle tests
// before it looks at the control.
constexpr int kFirstControl = 100;

using behaviour::DialogControlKind;

}  // namespace

CommandIndexWindow::CommandIndexWindow(HWND owner, Events events)
    : events_(std::move(events)),
      tool_(owner, kWindowClass, behaviour::CommandIndexDescription,
            [this](UINT message, WPARAM wParam, LPARAM lParam) { return handle(message, wParam, lParam); }) {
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
            // LBS_NOTIFY is what makes a list send the selection and double-click notifications
            // handle answers. There is no LBS_SORT, so a row's index stays its index in the vector
            // it came from.
            controlStyle = WS_VSCROLL | LBS_NOTIFY | LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT;
            controlExStyle = WS_EX_CLIENTEDGE;
            break;
        // Without SS_NOPREFIX an ampersand in the status text would turn into an underline.
        case DialogControlKind::Status: controlStyle = SS_NOPREFIX; break;
        default: break;
        }
        HWND control = tool_.addControl(c, cls, controlStyle, controlExStyle, kFirstControl + static_cast<int>(i));
        switch (c.kind) {
        case DialogControlKind::Field: field_ = control; break;
        // The first list of the description becomes the commands and the next one the places, so
        // their order there matters.
        case DialogControlKind::List: (commands_ ? places_ : commands_) = control; break;
        case DialogControlKind::Status: status_ = control; break;
        default: break;
        }
    }
    SetWindowSubclass(field_, fieldProc, 1, reinterpret_cast<DWORD_PTR>(this));
    tool_.rememberFocus(field_);
}

CommandIndexWindow::~CommandIndexWindow() {
    // The subclass comes off first, so no message sent while the window is being destroyed reaches
    // fieldProc.
    if (field_) RemoveWindowSubclass(field_, fieldProc, 1);
    tool_.destroy();
}

behaviour::PostToWindowThread CommandIndexWindow::poster() const { return tool_.poster(); }

// Up and Down in the field move the commands' current row; the field keeps the focus.
LRESULT CALLBACK CommandIndexWindow::fieldProc(HWND field, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                               DWORD_PTR self) {
    auto* w = reinterpret_cast<CommandIndexWindow*>(self);
    if (message == WM_KEYDOWN && (wParam == VK_UP || wParam == VK_DOWN)) {
        // With no current row currentRow gives -1: Down then picks row 0, while Up gives -2 and is
        // refused below. In a list of 5 rows, Down on row 4 gives 5 and is refused too.
        const int row = currentRow(w->commands_) + (wParam == VK_DOWN ? 1 : -1);
        if (row >= 0 && row < static_cast<int>(SendMessageW(w->commands_, LB_GETCOUNT, 0, 0))) {
            SendMessageW(w->commands_, LB_SETCURSEL, static_cast<WPARAM>(row), 0);
            // A list box sends no LBN_SELCHANGE for a selection set by message, so the change is
            // reported here.
            w->events_.commandChosen(row);
        }
        // Swallowed even at either end of the list, or the edit control would move its caret.
        return 0;
    }
    return DefSubclassProc(field, message, wParam, lParam);
}

// LB_ERR (-1) when no row is current, hence the tests for >= 0 before an entered event.
int CommandIndexWindow::currentRow(HWND list) { return static_cast<int>(SendMessageW(list, LB_GETCURSEL, 0, 0)); }

LRESULT CommandIndexWindow::handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND: {
        const int id = LOWORD(wParam), code = HIWORD(wParam);
        const auto control = reinterpret_cast<HWND>(lParam);
        // IDOK and IDCANCEL are the commands dialog keyboard handling sends for Enter and Escape;
        // the constructor makes no buttons for them.
        if (id == IDOK) {
            // Enter: on a place goes there, elsewhere to the current command's place.
            if (GetFocus() == places_) {
                if (currentRow(places_) >= 0) events_.placeEntered(currentRow(places_));
            } else if (currentRow(commands_) >= 0) {
                events_.commandEntered(currentRow(commands_));
            }
        } else if (id == IDCANCEL) {
            ShowWindow(tool_.hwnd(), SW_HIDE);  // hidden, not destroyed: it keeps what it shows
        } else if (control == field_ && code == EN_CHANGE) {
            events_.typedChanged();
        } else if (control == commands_ && code == LBN_SELCHANGE) {
            events_.commandChosen(currentRow(commands_));
        } else if (control == commands_ && code == LBN_DBLCLK) {
            if (currentRow(commands_) >= 0) events_.commandEntered(currentRow(commands_));
        } else if (control == places_ && code == LBN_DBLCLK) {
            // A mere change of selection among the places is not reported; only Enter or a
            // double-click counts.
            if (currentRow(places_) >= 0) events_.placeEntered(currentRow(places_));
        }
        return 0;
    }
    // Returning without DefWindowProcW matters: its answer to WM_CLOSE is to destroy the window.
    case WM_CLOSE: ShowWindow(tool_.hwnd(), SW_HIDE); return 0;
    default: break;
    }
    return DefWindowProcW(tool_.hwnd(), message, wParam, lParam);
}

void CommandIndexWindow::show() {
    // The first time, centred on the main window.
    if (!tool_.placed()) tool_.centreOnOwner();
    tool_.showWithFocus(field_);
    // Selects the whole text, so that typing replaces the previous search.
    SendMessageW(field_, EM_SETSEL, 0, -1);
}

bool CommandIndexWindow::isOpen() const { return tool_.isOpen(); }

std::u16string CommandIndexWindow::typed() const { return controlText(field_); }

// Replaces the rows with drawing switched off, so the list does not flicker through its partial
// states. A `current` of -1 leaves no row selected. Setting the selection here does not call
// commandChosen.
void CommandIndexWindow::setCommands(const std::vector<std::u16string>& rows, int current) {
    SendMessageW(commands_, WM_SETREDRAW, FALSE, 0);
    SendMessageW(commands_, LB_RESETCONTENT, 0, 0);
    for (const std::u16string& row : rows)
        SendMessageW(commands_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(wide(row).c_str()));
    SendMessageW(commands_, LB_SETCURSEL, static_cast<WPARAM>(current), 0);
    SendMessageW(commands_, WM_SETREDRAW, TRUE, 0);
    // Switching redraw back on does not repaint what changed meanwhile, so the list is
    // invalidated.
    InvalidateRect(commands_, nullptr, TRUE);
}

// Filled like the commands, but no row is made current: Enter here does nothing until the user
// selects a place.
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
