/*
 * Turns the behaviour's requests into Win32 calls; the timer keeps a flag of its own, while the
 * page shown is read back from the windows.
 */
#include "win32/formcontrols.h"

#include "behaviour/windowdescription.h"
#include "win32/boxes.h"
#include "win32/wintext.h"

namespace win {

behaviour::Answer BoxesControl::askConfirm(std::u16string_view text) { return win::askConfirm(owner_, wide(text)); }

void BoxesControl::showError(std::u16string_view text) { showErrorBox(owner_, wide(text)); }

bool TimerControl::arm() {
    if (armed_) return true;  // keeps running unchanged
    // armed_ stays false on failure, so a later arm() tries again.
    if (!SetTimer(window_, id_, behaviour::kTimer1Interval, nullptr)) return false;
    armed_ = true;
    return true;
}

void TimerControl::disarm() {
    KillTimer(window_, id_);
    armed_ = false;
}

// Tests page 1's own style bit; IsWindowVisible would also depend on its parents and report page 2
// while they are hidden.
int PagesControl::shownPage() const { return (GetWindowLongPtrW(page1_, GWL_STYLE) & WS_VISIBLE) ? 1 : 2; }

void PagesControl::showPage(int page) {
    if (page == 2) {
        ShowWindow(page1_, SW_HIDE);
        ShowWindow(page2_, SW_SHOWNA);
    } else {
        ShowWindow(page1_, SW_SHOWNA);
        ShowWindow(page2_, SW_HIDE);
    }
}

}  // namespace win
