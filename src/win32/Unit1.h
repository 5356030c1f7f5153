// TForm1 on Windows: the reader's one window, built from the system's own
// controls (labels on two panels, a multi-line edit control, an up-down
// control, a push button, the common Find dialog, message boxes and a
// window timer). It only creates, wires and draws: what each event does is
// decided by behaviour::Form.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "behaviour/commandindexwindow.h"
#include "behaviour/form.h"
#include "behaviour/frontend.h"
#include "behaviour/searchallwindow.h"
#include "behaviour/windowdescription.h"
#include "win32/commandindex.h"
#include "win32/finddialog.h"
#include "win32/formcontrols.h"
#include "win32/memo.h"
#include "win32/print.h"
#include "win32/searchall.h"
#include "win32/textmenu.h"

class TForm1 final : public win::MemoEvents {
public:
    // Creates the window, hidden, centred on the desktop.
    explicit TForm1(HINSTANCE instance);
    TForm1(const TForm1&) = delete;
    TForm1& operator=(const TForm1&) = delete;
    ~TForm1() override;

    HWND hwnd() const { return window_; }
    void show(int showCommand);

    // Gives the find dialog and the window's keyboard shortcuts their turn at
    // a queued message; true when one of them took it.
    bool preTranslate(MSG& message);

private:
    static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT onMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void createControls();
    // One control of the window description; `id` is its control identifier.
    void createControl(const behaviour::ControlDescription& control, int id);
    // The font of a description, made once however many controls use it.
    HFONT font(const behaviour::FontDescription& description);
    void FormCreate();
    void paintBackground(HDC dc);
    void command(int id, int code, HWND control);
    // Runs one decision of the behaviour; the text read back from the view
    // for it is dropped afterwards.
    template <class Decision>
    void run(Decision&& decision);

    // win::MemoEvents
    void memoClicked() override;
    void memoKeyDown(UINT key) override;
    void memoKeyUp(UINT key) override;
    void memoTab() override;
    void memoContextMenu(POINT screen, bool atCaret) override;
    void memoSizeWheel(int delta) override;

    HINSTANCE instance_;
    HWND window_ = nullptr;
    HWND Panel1 = nullptr;
    HWND Panel2 = nullptr;
    win::Memo Memo1;
    HWND UpDown1 = nullptr;
    HWND Button2 = nullptr;
    HWND Label42 = nullptr;
    std::unique_ptr<win::FindDialog> FindDialog1;
    HBITMAP picture_ = nullptr;  // ProgramIcon's picture, scaled to its size
    std::vector<std::pair<behaviour::FontDescription, HFONT>> fonts_;
    std::string monospaceFace_;  // UTF-8, the face of the monospace choice's fonts
    HACCEL shortcuts_ = nullptr;
    HWND lastFocus_ = nullptr;  // restored when the window is activated again
    int upDownPosition_ = 0;
    int running_ = 0;  // decisions of the behaviour under way (a box nests them)
    // The boxes, the timer and the pages, as the behaviour sees them.
    std::unique_ptr<win::BoxesControl> boxes_;
    std::unique_ptr<win::TimerControl> timer_;
    std::unique_ptr<win::PagesControl> pages_;
    std::unique_ptr<behaviour::Form> form_;
    std::unique_ptr<win::TextMenuControl> textMenu_;  // text size and context menu
    // The search over every chapter: its window and what decides there.
    std::unique_ptr<win::SearchAllWindow> SearchAllWindow1;
    std::unique_ptr<behaviour::SearchAll> searchAll_;
    std::unique_ptr<win::PrintControl> printing_;  // Ctrl+P, "Печать…"
    // The index of the commands: its window and what decides there.
    std::unique_ptr<win::CommandIndexWindow> CommandIndexWindow1;
    std::unique_ptr<behaviour::CommandIndexing> commandIndex_;
};
