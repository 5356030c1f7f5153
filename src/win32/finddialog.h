// FindDialog1: the system's common Find dialog (FindTextW), modeless, with
// the direction fixed downwards and neither the whole-word box nor the
// direction choice shown. What remains is the find-what field (kFindTextMax
// characters), Match case, Find Next and Cancel. What it keeps between
// openings, its term and its place, follows behaviour::FindDialogMemory.
#pragma once

#include <windows.h>

#include <commdlg.h>

#include <string>

#include "behaviour/findmemory.h"
#include "behaviour/frontend.h"

namespace win {

class FindDialog final : public behaviour::FindDialog {
public:
    explicit FindDialog(HWND owner);
    FindDialog(const FindDialog&) = delete;  // the dialog holds pointers into this object
    FindDialog& operator=(const FindDialog&) = delete;
    ~FindDialog();

    std::u16string findText() const override;
    // Kept, cut to kFindTextMax characters.
    void setFindText(std::u16string_view text) override;
    bool matchCase() const override;
    // Also into an open dialog's field and box.
    void takeSearch(std::u16string_view text, bool matchCase) override;
    // Screen coordinates of the frame's top left corner.
    void setPosition(int x, int y) override;
    void execute() override;
    void close() override;
    bool isOpen() const override { return dialog_ != nullptr; }

    HWND hwnd() const { return dialog_; }

    // What a registered find message (see message()) said.
    enum class Event { None, FindNext, Closed };
    // Call for every `message()` the owner receives; the dialog's state is
    // brought up to date before the event is returned.
    Event onMessage(LPARAM lParam);
    // The registered message the dialog sends its owner.
    static UINT message();

private:
    static UINT_PTR CALLBACK hook(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
    static void CALLBACK endClosing(HWND dialog, UINT, UINT_PTR, DWORD);
    // Destroys a dialog closed by close() and still waiting, hidden.
    void finishClosing();

    HWND owner_;
    HWND dialog_ = nullptr;
    HWND closing_ = nullptr;  // closed by close(): hidden, destroyed a moment later
    FINDREPLACEW request_{};
    wchar_t buffer_[behaviour::kFindTextMax + 1] = {};  // the term the dialog starts from
    behaviour::FindDialogMemory memory_;
};

}  // namespace win
