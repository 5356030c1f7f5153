// The window "Указатель команд" on Windows: a modeless window owned by the
// main window (above it, no task-bar button of its own), made from the
// window description with the system's controls in Tab order: the label
// "&Команда:" and its field, the list of the commands with their chapter
// counts, the list of the chosen command's places and the status line.
// Typing filters the commands; Up and Down in the field move through them;
// Enter in the field or on a command goes to the place that explains it,
// Enter on a place (or a double-click) goes there; Escape hides the window.
// It only draws and passes on events: behaviour::CommandIndexing decides.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "behaviour/commandindexwindow.h"
#include "behaviour/searchall.h"
#include "win32/toolwindow.h"

namespace win {

class CommandIndexWindow final : public behaviour::CommandIndexView {
public:
    struct Events {
        std::function<void()> typedChanged;
        std::function<void(int row)> commandChosen;   // the commands' current row changed
        std::function<void(int row)> commandEntered;  // Enter in the field or on a command, a double-click
        std::function<void(int row)> placeEntered;    // Enter or a double-click on a place
    };

    // Creates the window, hidden, owned by `owner`.
    CommandIndexWindow(HWND owner, Events events);
    CommandIndexWindow(const CommandIndexWindow&) = delete;  // the window's procedure refers to this object
    CommandIndexWindow& operator=(const CommandIndexWindow&) = delete;
    ~CommandIndexWindow() override;

    HWND hwnd() const { return tool_.hwnd(); }
    // Hands a function from any thread to this window's thread; one posted
    // after the window is gone is dropped.
    behaviour::PostToWindowThread poster() const;

    // behaviour::CommandIndexView
    void show() override;
    bool isOpen() const override;
    std::u16string typed() const override;
    void setCommands(const std::vector<std::u16string>& rows, int current) override;
    void setPlaces(const std::vector<behaviour::SearchAllRow>& rows) override;
    void setStatus(std::u16string_view status) override;

private:
    static LRESULT CALLBACK fieldProc(HWND field, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                      DWORD_PTR self);
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
    static int currentRow(HWND list);

    Events events_;
    ToolWindow tool_;
    HWND field_ = nullptr, commands_ = nullptr, places_ = nullptr, status_ = nullptr;
};

}  // namespace win
