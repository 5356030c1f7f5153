// The window "Поиск по всем главам": what its handlers and the main window's
// keys for it decide, with no toolkit. Each front-end implements
// SearchAllView over its own controls and wires their events to SearchAll.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "form.h"
#include "frontend.h"
#include "searchall.h"
#include "textview.h"

namespace behaviour {

// How long the field must rest after a keystroke before the search for every
// form of a word follows it.
inline constexpr std::chrono::milliseconds kSearchAllTypingPause{150};

// The search window's controls as the behaviour sees them: a modeless window
// owned by the main window, holding the field "&Что:", the box
// "С &учётом регистра", the button "&Найти", the list of rows, the status
// line and the button "Закрыть". Hiding it keeps what its controls hold.
class SearchAllView {
public:
    virtual ~SearchAllView() = default;
    // Shows the window, or brings it forward when it is open, with the focus
    // in the field.
    virtual void show() = 0;
    virtual bool isOpen() const = 0;

    // The field (at most kFindTextMax characters).
    virtual std::u16string term() const = 0;
    virtual void setTerm(std::u16string_view term) = 0;
    // Selects the field's whole text.
    virtual void selectTerm() = 0;
    // The box "С учётом регистра".
    virtual bool matchCase() const = 0;

    // Replaces the list; no row is current afterwards.
    virtual void setRows(const std::vector<SearchAllRow>& rows) = 0;
    // Makes row `row` the list's current one.
    virtual void setCurrentRow(int row) = 0;
    virtual void setStatus(std::u16string_view status) = 0;

    // ---- searching every form of a word ----
    // The box "Все &формы слова", ticked when the window is made.
    virtual bool wordForms() const = 0;
    // Makes the box "С учётом регистра" usable, or greys it.
    virtual void setMatchCaseEnabled(bool enabled) = 0;
    // Starts (or starts again) the wait of `pause`, after which the window
    // calls SearchAll::typingPaused(); cancelTypingPause() drops it.
    virtual void startTypingPause(std::chrono::milliseconds pause) = 0;
    virtual void cancelTypingPause() = 0;
    // The near words offered for choosing, each reachable by keyboard and
    // named to a screen reader; none: nothing offered.
    virtual void setNearWords(const std::vector<SearchAllNearWord>& words) = 0;
    // The occurrence at byte `offset` of the text view has just been
    // selected: the view is scrolled so that it stands in its upper third
    // (topRowForOccurrence), clear of this window.
    virtual void revealInView(std::int64_t offset) = 0;
};

class SearchAll {
public:
    // `form` is the main window's behaviour, whose chapter handler opens a
    // row's chapter; the other parts are the main window's controls.
    SearchAll(Form& form, core::TextView& memo, FindDialog& findDialog, SearchAllView& window, PostToWindowThread post);
    SearchAll(const SearchAll&) = delete;
    SearchAll& operator=(const SearchAll&) = delete;

    // Ctrl+Shift+F in the main window: the field gets the view's selected
    // text (at most kFindTextMax characters), or, with nothing selected, the
    // last term searched; its text is selected and the window shows (or
    // comes forward). A selection other than the last term searched is
    // searched at once, so that the list never shows another term's rows.
    void open();
    // "Найти" (Enter in the field): searches every chapter for the field's
    // term, cancelling a search that runs. The list empties at once; the
    // rows and the status come when the search ends.
    void find();
    // Enter or a double-click on row `row`: shows the page that holds its
    // chapter and opens it as a click on its entry does (error box and all);
    // when the occurrence still stands at its place, selects it and scrolls
    // it into view; `SearchPos` then lies one past its end, as after a Find
    // Next step. The find dialog takes the search's term and match-case
    // choice (with every form of a word: the occurrence as it stands, case
    // ignored), so that F3 steps on; the text gets the focus.
    void goToRow(int row);
    // F4 / Shift+F4 in the main window: goes to the row after / before the
    // one gone to last (F4 with none yet: the first row). Nothing at either
    // end or without rows.
    void nextRow();
    void previousRow();
    // The window was closed (Escape, "Закрыть", its close box): a running
    // search is cancelled.
    void windowClosed();

    // The reader changed the field's text. With every form of a word, a
    // running search is cancelled and the search follows once the field
    // has rested kSearchAllTypingPause; otherwise nothing happens until
    // "Найти".
    void termEdited();
    // The field has rested: searches its term (with every form of a word).
    void typingPaused();
    // The box "Все формы слова" changed: the match-case box is greyed while
    // it is ticked, and a term searched before is searched again the new way.
    void wordFormsToggled();
    // Near word `index` of the last search chosen: its term is searched.
    void chooseNearWord(int index);

    // What the last search found (its rows are the list's).
    const std::vector<SearchAllRow>& rows() const { return rows_; }
    bool searching() const { return runner_.running(); }

private:
    Form& form_;
    core::TextView& memo_;
    FindDialog& findDialog_;
    SearchAllView& window_;
    std::u16string lastTerm_;         // the term of the last search started
    bool lastMatchCase_ = false;
    bool lastWordForms_ = false;                // the last search was for every form of a word
    bool searched_ = false;                     // a search has been started since the window was made
    std::vector<SearchAllNearWord> nearWords_;  // offered by the last search
    std::vector<SearchAllRow> rows_;  // the last search's rows
    int goneTo_ = -1;                 // the row gone to last; -1: none since the search
    SearchAllRunner runner_;          // last: cancelled and joined first
};

}  // namespace behaviour
