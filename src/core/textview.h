// What the program needs of its text view, whatever shows it: reading and
// replacing the text, the selection, the display rows and the focus. The Qt
// front-end's view keeps its text in a core::TextModel, which implements this
// directly; the Windows front-end's multi-line edit control keeps the text
// itself and is reached through an adapter of its own. Chapter loading, the
// about page and the search step are written against this interface only.
//
// Measures, as everywhere in the program: an Offset is a byte offset into the
// Windows-1251 text, in which every line break is CR LF (two bytes); a
// RowIndex counts display rows (after wrapping) from 0.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "layout.h"

namespace core {

class TextView {
public:
    virtual ~TextView() = default;

    // The whole text; valid until the next change of the view.
    virtual std::string_view wholeText() const = 0;
    virtual Offset length() const = 0;
    // The largest text the view takes, in bytes.
    virtual std::size_t capacity() const = 0;

    // Replaces the whole text: caret at 0, empty selection, scrolled to the
    // top. Raises core::Failure(kCapacityMessage) and changes
    // nothing when the text is longer than the capacity.
    virtual void setText(std::string text) = 0;
    // Empties the view: no text, one empty row, caret at 0.
    virtual void clear() = 0;

    // The selection: its lower end and its length.
    virtual Offset selStart() const = 0;
    virtual Offset selLength() const = 0;
    // Empty selection at `start`, clamped to the text. A negative start only
    // drops the selection: it collapses onto the caret, which stays.
    virtual void setSelStart(Offset start) = 0;
    // Selects `length` bytes from the selection start (clamped to the text).
    virtual void setSelLength(Offset length) = 0;
    virtual std::string selectedText() const = 0;
    // Replaces the selection (or inserts at the caret) with `s`; afterwards
    // the caret stands right after the inserted text. Raises like setText.
    virtual void replaceSelection(std::string_view s) = 0;

    // Display rows: at least one. rowStart and rowLength take
    // 0 <= row < rowCount(); a row's length leaves out the CR LF ending it.
    virtual RowIndex rowCount() const = 0;
    virtual Offset rowStart(RowIndex row) const = 0;
    virtual Offset rowLength(RowIndex row) const = 0;

    // Gives the view the keyboard focus (it shows its selection only then).
    virtual void focus() = 0;

    // The scroll position, as the first character of the top display row:
    // an offset, so that it holds across a change of the text size. A view
    // that cannot scroll answers 0.
    virtual Offset firstVisible() const { return 0; }
    // Scrolls so that the display row holding `offset` (clamped to the text)
    // is the top row, as far as the text allows; the caret stays.
    virtual void setFirstVisible(Offset offset) { static_cast<void>(offset); }

    // Redrawing is held back between beginUpdate() and the matching
    // endUpdate(), which repaints once; the calls nest.
    virtual void beginUpdate() = 0;
    virtual void endUpdate() = 0;

    // Holds back redrawing for its lifetime, also when a failure passes.
    class UpdateGuard {
    public:
        explicit UpdateGuard(TextView& view) : view_(view) { view_.beginUpdate(); }
        ~UpdateGuard() { view_.endUpdate(); }
        UpdateGuard(const UpdateGuard&) = delete;
        UpdateGuard& operator=(const UpdateGuard&) = delete;

    private:
        TextView& view_;
    };
};

// Writes display row `row`: selects it from its first character to its last
// (without the line break) and replaces that with `s`. The view re-wraps at
// once and leaves the caret right after `s`. Nothing happens when the row
// does not exist.
void writeRow(TextView& view, RowIndex row, std::string_view s);

}  // namespace core
