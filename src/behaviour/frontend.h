// What a front-end gives the window's behaviour besides the text view: the
// find dialog, the two boxes, the timer and the two chapter pages. Each is
// implemented once per toolkit; the behaviour only decides what to do with
// them. Texts shown to the reader are UTF-16.
#pragma once

#include <string>
#include <string_view>

namespace behaviour {

// The modeless find dialog (`FindDialog1`): a find-what field of at most 255
// characters, a match-case box, Find Next and Cancel.
class FindDialog {
public:
    virtual ~FindDialog() = default;
    // The term: what the field shows while the dialog is open, else the term
    // it last had.
    virtual std::u16string findText() const = 0;
    virtual bool matchCase() const = 0;
    // Kept for the next opening; an open dialog's field keeps what it shows.
    virtual void setFindText(std::u16string_view text) = 0;
    // Makes `text` the term and `matchCase` the match-case choice, also in
    // the field and the box of an open dialog: the next Find Next (or F3)
    // searches for them.
    virtual void takeSearch(std::u16string_view text, bool matchCase) = 0;
    // Screen point of the dialog's top left corner. The dialog keeps the last
    // position set and, when it closes, the place where it then stood; a new
    // position is applied only when it differs from the one kept.
    virtual void setPosition(int x, int y) = 0;
    // Opens it modeless at its position, or only brings it to the front when
    // it is already open; returns at once.
    virtual void execute() = 0;
    // Closes it as its Cancel button does; nothing when it is closed.
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
};

enum class Answer { Yes, No, Cancel };

// The program's modal boxes.
class Boxes {
public:
    virtual ~Boxes() = default;
    // The confirmation box centred on the screen: question icon, title
    // "Confirm", buttons "&Yes" (default), "&No" and "Cancel"; Escape and the
    // close box answer Cancel.
    virtual Answer askConfirm(std::u16string_view text) = 0;
    // The error box: error icon, one OK button, the application's title.
    // `text` is shown as it is.
    virtual void showError(std::u16string_view text) = 0;
};

// `Timer1`: ticks every 10 ms while armed.
class Timer {
public:
    virtual ~Timer() = default;
    // Arms it; an armed timer keeps running unchanged. False when the system
    // has no timer left to give (the timer then stays disarmed).
    virtual bool arm() = 0;
    virtual void disarm() = 0;
    virtual bool armed() const = 0;
};

// The two chapter pages sharing one place: page 1 (`Panel1`) and page 2
// (`Panel2`), exactly one of them shown.
class Pages {
public:
    virtual ~Pages() = default;
    virtual int shownPage() const = 0;
    // Shows page `page` (1 or 2) and hides the other one.
    virtual void showPage(int page) = 0;
};

}  // namespace behaviour
