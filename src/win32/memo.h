// Memo1: the system's multi-line edit control, read-only, wrapping words at
// its right edge, with a vertical scroll bar. It holds the shown text as
// UTF-16 converted from Windows-1251 one byte to one code unit, so its
// character offsets are the byte offsets of the text as loaded, and it is the
// only store of that text: wholeText() reads it back from the control into a
// snapshot that lives until the view changes or the window drops it at the
// end of the event it handled.
//
// A long text goes into the control a piece at a time. The control lays out
// every row of what it is given before it returns, which for a chapter of
// some megabytes takes seconds; so it is given the text up to a screenful
// past what is shown, the window answers and draws at once, and the rest is
// appended a piece at a time while the window is otherwise idle. Meanwhile
// the whole text is kept here: the view's text, length, search and copying
// are the whole chapter's from the start, a place asked for further down is
// brought in first, and a selection or caret at the end of what has come so
// far (Ctrl+A, Ctrl+End) stays at the end as the rest comes.
//
// A new font far down a long text needs the text above the place laid out
// again before the place can be shown. That is done in a second control,
// hidden, which takes the text in the new font a piece at a time while the
// window is idle; the view keeps its font until the new control has the
// text up to the place the view then shows, and the new control takes the
// view's place, focus, selection and top row.
#pragma once

#include <windows.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "core/textview.h"

namespace win {

// What the edit control reports to the window.
class MemoEvents {
public:
    virtual ~MemoEvents() = default;
    // Left button pressed and released inside the view, after the view has
    // moved its caret.
    virtual void memoClicked() = 0;
    // A key pressed or released while the view had the focus, after the view
    // has handled it.
    virtual void memoKeyDown(UINT key) = 0;
    virtual void memoKeyUp(UINT key) = 0;
    // Tab or Shift+Tab in the view: the window moves the focus.
    virtual void memoTab() = 0;
    // The context menu is asked for (it replaces the control's own): by a
    // right-click at `screen`, or by Shift+F10 or the Menu key (`atCaret`).
    // Neither moves the caret.
    virtual void memoContextMenu(POINT screen, bool atCaret) = 0;
    // The wheel turned with Ctrl held over the view (WM_MOUSEWHEEL's delta);
    // the view does not scroll then.
    virtual void memoSizeWheel(int delta) = 0;
};

class Memo final : public core::TextView {
public:
    Memo() = default;
    Memo(const Memo&) = delete;  // one control, one store of the text
    Memo& operator=(const Memo&) = delete;

    // Creates the control (place in 96-dpi pixels), empty.
    void create(HWND parent, int id, RECT place, HFONT font, MemoEvents* events);
    // The control that shows the view; another one takes its place once a
    // new font far down a long text is ready (see above).
    HWND handle() const { return edit_; }
    // Forgets the text read back from the control.
    void dropSnapshot() { snapshot_.reset(); }

    std::string_view wholeText() const override;
    core::Offset length() const override;
    std::size_t capacity() const override;
    void setText(std::string text) override;
    void clear() override;
    core::Offset selStart() const override;
    core::Offset selLength() const override;
    void setSelStart(core::Offset start) override;
    void setSelLength(core::Offset length) override;
    std::string selectedText() const override;
    void replaceSelection(std::string_view s) override;
    core::RowIndex rowCount() const override;
    core::Offset rowStart(core::RowIndex row) const override;
    core::Offset rowLength(core::RowIndex row) const override;
    void focus() override;
    // The first visible row's first character (EM_GETFIRSTVISIBLELINE); a
    // row set on top is scrolled to by EM_LINESCROLL, as far as the text allows.
    core::Offset firstVisible() const override;
    void setFirstVisible(core::Offset offset) override;
    void beginUpdate() override;
    void endUpdate() override;

    // Changes the font: the text is wrapped again, the row that held the first
    // visible character is put back at the top, the selection is kept and a
    // caret that was in view is brought back into view. Far down a long text
    // this happens once the control in the new font has come that far.
    void setFont(HFONT font);
    // Part of the text is still to come into the control.
    bool loading() const { return loading_; }
    // A control in a new font is on its way to taking the view's place.
    bool changingFont() const { return coming_.edit != nullptr; }
    // Puts the rest of the text into the control at once.
    void finishLoading() const;

private:
    static LRESULT CALLBACK subclassProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                         DWORD_PTR self);

    struct Selection {
        core::Offset anchor = 0, caret = 0;
    };
    // The selection's fixed end and the end the caret is at.
    Selection selection() const;
    bool caretInView() const;
    // Appends the text up to `end` to the control (the selection, the top row
    // and a followed end kept), taking no further step once `budget`
    // milliseconds have passed; or up to a piece past `offset`.
    void appendUpTo(core::Offset end, DWORD budget = INFINITE) const;
    void bringIn(core::Offset offset) const;
    void stopLoading() const;
    void startLoading(std::string text, core::Offset shownUpTo, Selection keep, core::Offset followTo);
    bool copyWhileLoading() const;
    HWND createControl(HWND parent, DWORD visible, RECT place, int id, HFONT font) const;
    // How far a text must be in a control for the place `shownFrom` to be
    // shown with whole rows below it.
    static core::Offset shownEnd(std::string_view text, core::Offset shownFrom);
    // The first character the view shows, or its selection's start if that
    // is further down: the place a new font keeps in view.
    core::Offset place() const;
    bool startFontChange(HFONT font);
    void continueFontChange(DWORD budget);
    void takeNewControl();
    void dropFontChange();
    void takeFontNow(bool keepText);
    void putBackIn(HFONT font, std::string_view text, core::Offset topChar);
    // The window timer: the next piece of the text, for the new control
    // first.
    void tick();

    HWND edit_ = nullptr;
    MemoEvents* events_ = nullptr;
    mutable std::optional<std::string> snapshot_;
    // While loading: the whole text, how much of it the control holds and how
    // far a selection end that reaches the held part's end is carried along.
    // Bringing more in changes what the control holds, never the view's text.
    mutable std::string whole_;
    mutable core::Offset held_ = 0;
    mutable core::Offset followTo_ = 0;
    mutable bool loading_ = false;
    // The control that takes a new font far down a long text, hidden until
    // it holds the text up to the view's place; the text, and how much of it
    // it holds.
    struct Coming {
        HWND edit = nullptr;
        std::string text;
        core::Offset held = 0;
    };
    Coming coming_;
    int updateDepth_ = 0;
    bool pressed_ = false;  // left button went down in the view
};

}  // namespace win
