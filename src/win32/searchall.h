// The window "Поиск по всем главам" on Windows: a modeless window owned by
// the main window (above it, no task-bar button of its own) with the system's
// controls in Tab order: the label "&Что:" and its field, the box
// "С &учётом регистра", the default button "&Найти", the list of rows (one
// per occurrence, the occurrence drawn in bold; each row's text is the plain
// phrase a screen reader reads), the status line and the button "Закрыть".
// Everything goes through the UTF-16 API, so Cyrillic works in any system
// language. It only draws and passes on events: behaviour::SearchAll decides.
#pragma once

#include <windows.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "behaviour/searchall.h"
#include "behaviour/searchallwindow.h"
#include "win32/toolwindow.h"

namespace win {

class SearchAllWindow final : public behaviour::SearchAllView {
public:
    struct Events {
        std::function<void()> find;            // "Найти", or Enter outside the list
        std::function<void(int row)> goToRow;  // Enter or a double-click on a row
        std::function<void()> closed;          // Escape, "Закрыть" or the close box
        std::function<void()> termEdited;      // the reader changed the field's text
        std::function<void()> typingPaused;    // the pause after typing has passed
        std::function<void()> wordFormsToggled;         // the box "Все формы слова" changed
        std::function<void(int index)> nearWordChosen;  // a near word's button pressed
    };

    // Creates the window, hidden, owned by `owner`; `view` gives the text
    // view's edit control, scrolled to bring a row's occurrence into sight.
    SearchAllWindow(HWND owner, std::function<HWND()> view, Events events);
    SearchAllWindow(const SearchAllWindow&) = delete;  // the window's procedure refers to this object
    SearchAllWindow& operator=(const SearchAllWindow&) = delete;
    ~SearchAllWindow() override;

    HWND hwnd() const { return tool_.hwnd(); }
    // Hands a function from any thread to this window's thread (a private
    // message posted to it); one posted after the window is gone is dropped.
    behaviour::PostToWindowThread poster() const;

    // behaviour::SearchAllView
    void show() override;
    bool isOpen() const override;
    std::u16string term() const override;
    void setTerm(std::u16string_view term) override;
    void selectTerm() override;
    bool matchCase() const override;
    void setRows(const std::vector<behaviour::SearchAllRow>& rows) override;
    void setCurrentRow(int row) override;
    void setStatus(std::u16string_view status) override;
    bool wordForms() const override;
    void setMatchCaseEnabled(bool enabled) override;
    void startTypingPause(std::chrono::milliseconds pause) override;
    void cancelTypingPause() override;
    void setNearWords(const std::vector<behaviour::SearchAllNearWord>& words) override;
    void revealInView(std::int64_t offset) override;

private:
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
    void drawRow(const DRAWITEMSTRUCT& item) const;
    void close();
    // The list's current row, -1 for none.
    int currentRow() const;

    Events events_;
    ToolWindow tool_;
    std::function<HWND()> view_;
    HWND field_ = nullptr, matchCase_ = nullptr, wordForms_ = nullptr, list_ = nullptr, status_ = nullptr;
    std::vector<HWND> near_;    // the near words' buttons, in the description's order
    bool settingTerm_ = false;  // the program, not the reader, is changing the field
    HFONT markFont_ = nullptr;
    int rowHeight_ = 16;
    // Each listed row's occurrence: its start and length in the row's text.
    std::vector<std::pair<std::size_t, std::size_t>> marks_;
};

}  // namespace win
