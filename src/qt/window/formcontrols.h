// The window's Qt controls as the behaviour sees them: the find dialog, the
// boxes, the timer and the two pages. Each call goes straight to the control.
#pragma once

#include "behaviour/frontend.h"
#include "qt/controls/controls.h"
#include "qt/window/finddialog.h"

class FindDialogControl final : public behaviour::FindDialog {
public:
    explicit FindDialogControl(platform::TFindDialog& dialog) : dialog_(dialog) {}
    std::u16string findText() const override;
    bool matchCase() const override;
    void setFindText(std::u16string_view text) override;
    void takeSearch(std::u16string_view text, bool matchCase) override;
    void setPosition(int x, int y) override;
    void execute() override;
    void close() override;
    bool isOpen() const override;

private:
    platform::TFindDialog& dialog_;
};

class BoxesControl final : public behaviour::Boxes {
public:
    behaviour::Answer askConfirm(std::u16string_view text) override;
    void showError(std::u16string_view text) override;
};

class TimerControl final : public behaviour::Timer {
public:
    explicit TimerControl(platform::TTimer& timer) : timer_(timer) {}
    bool arm() override { return timer_.arm(); }
    void disarm() override { timer_.disarm(); }
    bool armed() const override { return timer_.armed(); }

private:
    platform::TTimer& timer_;
};

// Page 1 is `Panel1`, page 2 `Panel2`.
class PagesControl final : public behaviour::Pages {
public:
    PagesControl(platform::TPanel& page1, platform::TPanel& page2) : page1_(page1), page2_(page2) {}
    int shownPage() const override { return page1_.isHidden() ? 2 : 1; }
    void showPage(int page) override;

private:
    platform::TPanel& page1_;
    platform::TPanel& page2_;
};
