// FindDialog1: the system's common Find dialog (FindTextW), modeless, with
// the direction fixed downwards and neither the whole-word box nor the
// direction choice shown. What remains is the find-what field (255
// characters), Match case, Find Next and Cancel.
//
// Like the component it stands for, it keeps the last position set and,
// when it closes, takes the place where it then stood as its position; a new
// position is applied only when it differs from the one kept.
#pragma once

#include <windows.h>

#include <commdlg.h>

#include <string>

#include "frontend.h"

namespace win {

class FindDialog final : public behaviour::FindDialog {
public:
    static constexpr int kMaxFindText = 255;

    explicit FindDialog(HWND owner);
    FindDialog(const FindDialog&) = delete;  // the dialog holds pointers into this object
    FindDialog& operator=(const FindDialog&) = delete;
    ~FindDialog();

    std::u16string findText() const override;
    // Kept, cut to 255 characters.
    void setFindText(std::u16string_view text) override;
    bool matchCase() const override;
    // Also into an open dialog's field and box.
    void takeSearch(std::u16string_view text, bool matchCase) override;
    // Screen coordinates of the frame's top left corner.
    void setPosition(int x, int y) override;
    void execute() override;
    void close() override;
    bool isOpen() const override { return dialog_ != nullptr; }

    HWND handle() const { return dialog_; }

    // What a registered find message (see message()) said.
    enum class Event { None, FindNext, Closed };
    // Call for every `message()` the owner receives; the dialog's state is
    // brought up to date before the event is returned.
    Event handle(LPARAM lParam);
    // The registered message the dialog sends its owner.
    static UINT message();

private:
    static UINT_PTR CALLBACK hook(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

    HWND owner_;
    HWND dialog_ = nullptr;
    FINDREPLACEW request_{};
    wchar_t buffer_[kMaxFindText + 1] = {};
    POINT position_{0, 0};
    bool hasPosition_ = false;
};

}  // namespace win
