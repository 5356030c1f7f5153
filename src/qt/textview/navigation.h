// Caret movement of the text view: keys, clicks, double-clicks and drags
// turned into the model's selection, as in the read-only Windows edit.
#pragma once

#include <QPoint>

#include "core/textmodel.h"
#include "qt/textview/geometry.h"

namespace platform {

class Navigator {
public:
    Navigator(core::TextModel& model, ViewGeometry& geometry) : model_(model), geometry_(geometry) {}

    // The row the caret is drawn in: at a soft wrap point reached with End
    // or by clicking past a row's end, the upper row.
    core::RowIndex caretRow() const;
    // Brings the caret's row into view.
    void ensureCaretVisible() { geometry_.showRow(caretRow()); }

    // Any change of the selection puts the caret back where its offset is
    // drawn and forgets the x kept across vertical moves; a move made here
    // sets both again after the change.
    void selectionChanged() {
        caretAtRowEnd_ = false;
        goalX_ = -1;
    }

    // Arrows (Ctrl: by words), Home, End (Ctrl: the text's ends), Up, Down,
    // PageUp, PageDown (by a view, scrolling with it) and Enter (to the next
    // row's start). Shift extends the selection. False for other keys.
    bool moveByKey(int key, bool ctrl, bool extend);

    // A press at `point`: the caret there (Shift: the selection extended).
    void pressAt(QPoint point, bool extend);
    // Double-click: the word under the pointer; on blanks or past a row's
    // end only the caret moves.
    void selectWordAt(QPoint point);
    // Extends the selection to the pointer, held inside the shown rows (rows
    // beyond them come by scrolling).
    void dragTo(QPoint point);

private:
    void select(core::Offset anchor, core::Offset caret, bool atRowEnd = false, core::Fixed goal = -1);
    void moveCaret(core::Offset caret, bool extend, bool atRowEnd = false, core::Fixed goal = -1) {
        select(extend ? model_.anchor() : caret, caret, atRowEnd, goal);
    }
    // Up/Down (and PageUp/PageDown with `scroll`): the same x, `rows` rows away.
    void moveVertically(int rows, bool extend, bool scroll);

    core::TextModel& model_;
    ViewGeometry& geometry_;
    bool caretAtRowEnd_ = false;  // a caret at a soft wrap point is drawn at the upper row's end
    core::Fixed goalX_ = -1;      // x kept across consecutive Up/Down/PageUp/PageDown
};

}  // namespace platform
