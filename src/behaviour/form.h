// What the reader's window does when something happens: every decision of
// `Form1`'s handlers, with no toolkit. A front-end creates the controls, wires
// each event to the method named beside its handler below and draws; both the
// Qt and the Windows front-end use this one class.
//
// Every method runs guarded (failureguard.h): a failure it raises is shown in
// the error box and the window carries on.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "chaptertable.h"
#include "frontend.h"
#include "history.h"
#include "sections.h"
#include "textsize.h"
#include "textview.h"
#include "windowdescription.h"

namespace behaviour {

// Where the find dialog opens, in screen coordinates: the left of `Memo1`
// plus 129 and its top plus 124, taken as a point on the screen wherever the
// window stands.
inline constexpr int kFindDialogX = control("Memo1").place.left + 129;
inline constexpr int kFindDialogY = control("Memo1").place.top + 124;

// The not-found question for `term`, as typed.
std::u16string notFoundQuestion(std::u16string_view term);

class Form : private PlaceShower {
public:
    // The controls live as long as the form. A new form is a new start of the
    // reader: the search position `SearchPos` starts at 0.
    Form(core::TextView& memo, FindDialog& findDialog, Boxes& boxes, Timer& timer, Pages& pages);
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    // The window has been built: the view shows one empty line and `Timer1`
    // is armed, so that its first tick writes the about page. When no timer
    // is left, the error box says so and the view keeps the empty line.
    void start();

    // The 25 chapter entries (`Label1Click` ... `Label28Click`): the entry's
    // file into the view (reader::LoadChapter). Returns whether the view now
    // shows the entry's text (false after the error box).
    bool chapterClick(const reader::ChapterEntry& entry);
    // `Timer1Timer`: writes the about page and disarms the timer.
    void timerTick();
    // `Label42Click`: arms the timer, then clears the view; the tick writes
    // the page.
    void aboutClick();
    // `UpDown1Click`: shows the other page.
    void upDownClick();
    // `Button2Click` (also Ctrl+F): the search starts at the selection, the
    // dialog gets the selected text (at most kFindTextMax characters) and opens at
    // its place.
    void searchClick();
    // `FindDialog1Find`: one search step with the dialog's term; when nothing
    // is left, the not-found question (any answer but Yes closes the dialog).
    // The focus then goes to the text view.
    void findNext();
    // `Memo1Click`: the search starts at the selection.
    void textClick();

    // Keys in the text view. `key` is the front-end's own code of the key
    // (what matters is only that press and release of a key agree).
    // A key pressed while the view has the focus.
    void textKeyDown(int key);
    // `Memo1KeyUp`: a key released while the view has the focus. The search
    // starts at the selection, but only when the view also received that
    // key's press: the release of a key pressed elsewhere (Enter in the find
    // dialog, which gives the focus back to the view; a shortcut the window
    // took) leaves the search position alone.
    void textKeyUp(int key);
    // The view lost the focus: keys held now are released elsewhere.
    void textFocusLost();

    // Ctrl+PageDown / Ctrl+PageUp: the next / previous chapter in the order of
    // the pages (page 1 top to bottom, then page 2), counted from the entry
    // opened last (by click or key, also when its file failed to open);
    // shows the page holding it and opens it as its click does.
    // With no entry opened yet or after the about entry, the next chapter is
    // the first one of page 1 and there is no previous one. At either end
    // nothing happens.
    void nextChapter();
    void previousChapter();
    // F3: Find Next with the dialog's term and match-case choice, also while
    // the dialog is closed (with the term it last had); with no term yet it
    // opens the dialog as the Search button does.
    void findAgain();

    // The text view's size (Ctrl+Plus, Ctrl+Minus, Ctrl+0, Ctrl+wheel). A
    // chapter shows at the chosen size, the about page at 100 %.
    TextSize& textSize() { return textSize_; }
    // Shows the page holding the entry at ChapterTable index `index` and
    // opens it as its click does; returns what chapterClick returns.
    bool openEntry(int index);
    // The ChapterTable index of the entry whose chapter the view shows; -1
    // when it shows none (at start, from the about entry on).
    int shownEntry() const { return shownEntry_; }

    // Back and forward (Alt+Left, Alt+Right, the mouse's buttons): the
    // places left, kept as history.h says.
    History& history() { return history_; }
    void goBack() { history_.goBack(*this); }
    void goForward() { history_.goForward(*this); }

    // Ctrl+T: the headings the sections menu lists for the chapter shown,
    // found on first use; nothing on the about page.
    std::optional<Headings> headings();
    // The heading at `index` of headings(): the caret on its first character,
    // its line at the top, the place left kept, the focus in the text.
    void goToHeading(std::size_t index);
    // Alt+Down / Alt+Up: the next / previous heading from the caret, placed
    // the same way; nothing at either end.
    void nextHeading();
    void previousHeading();

private:
    void searchStep();
    void goToHeading(const Heading& heading);
    // PlaceShower: how going back or forward shows a place's text.
    bool showChapter(int entry) override;
    void showAboutPage() override;

    core::TextView& memo_;
    FindDialog& findDialog_;
    Boxes& boxes_;
    Timer& timer_;
    Pages& pages_;
    int lastEntry_ = -1;               // ChapterTable index of the entry opened last; -1: none
    int shownEntry_ = -1;              // the one whose chapter the view shows; -1: none
    std::vector<int> keysDownInText_;  // keys whose press the text view received
    TextSize textSize_;
    History history_{memo_};
    Place aboutLeft_;  // the place the about entry left, kept once the page is written
    Sections sections_{memo_};
};

}  // namespace behaviour
