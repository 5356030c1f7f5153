// The window's Windows controls as the behaviour sees them: the boxes, the
// timer and the two pages, as on Qt (qt/window/formcontrols.h). Each call
// goes straight to the system.
#pragma once

#include <windows.h>

#include "behaviour/frontend.h"

namespace win {

// Message boxes owned by `owner`.
class BoxesControl final : public behaviour::Boxes {
public:
    explicit BoxesControl(HWND owner) : owner_(owner) {}
    behaviour::Answer askConfirm(std::u16string_view text) override;
    void showError(std::u16string_view text) override;

private:
    HWND owner_;
};

// A window timer of `window` (WM_TIMER with `id`), ticking every
// behaviour::kTimer1Interval ms while armed.
class TimerControl final : public behaviour::Timer {
public:
    TimerControl(HWND window, UINT_PTR id) : window_(window), id_(id) {}
    bool arm() override;
    void disarm() override;
    bool armed() const override { return armed_; }

private:
    HWND window_;
    UINT_PTR id_;
    bool armed_ = false;
};

// Page 1 is `page1`, page 2 `page2`.
class PagesControl final : public behaviour::Pages {
public:
    PagesControl(HWND page1, HWND page2) : page1_(page1), page2_(page2) {}
    int shownPage() const override;
    void showPage(int page) override;

private:
    HWND page1_, page2_;
};

}  // namespace win
