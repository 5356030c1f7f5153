// TMemo: the read-only, word-wrapping multi-line text view.
//
// The text lives in a core::TextModel (Windows-1251 bytes, CR LF breaks); all
// positions the program uses are byte offsets into it. The widget measures the
// 256 bytes of its font once (fonttable.h), hands the advance table and its
// row width to the model, paints only the visible display rows (painting.h;
// bytes converted to Unicode for display only) and turns mouse and keys into
// caret and selection changes (navigation.h). Where rows, cells and the caret
// are is geometry.h's; what screen readers get, memo_accessible.h's: both
// the view and its accessibility listen to the model.
#pragma once

#include <QAbstractScrollArea>
#include <QRect>
#include <QString>

#include <memory>

#include "core/textmodel.h"

class QAccessibleInterface;

namespace platform {

class TMemo : public QAbstractScrollArea, private core::TextModelListener {
    Q_OBJECT
public:
    explicit TMemo(QWidget* parent = nullptr);
    ~TMemo() override;

    core::TextModel& model() { return model_; }
    const core::TextModel& model() const { return model_; }

    // Shorthands over the model, in byte offsets.
    core::Offset selStart() const { return model_.selStart(); }
    core::Offset selLength() const { return model_.selLength(); }
    void setSelStart(core::Offset start) { model_.setSelStart(start); }
    void setSelLength(core::Offset length) { model_.setSelLength(length); }
    std::string selText() const { return model_.selectedText(); }
    // The selection as Unicode (what Copy puts on the clipboard; CR LF -> "\n").
    QString selectedUnicodeText() const;

    // First visible display row (the vertical scroll position).
    core::RowIndex topRow() const;
    // Whole display rows that fit in the view (at least one).
    int visibleRowCount() const;
    // Height of a display row in pixels.
    int rowHeight() const;
    // Where the byte at `offset` is drawn, in viewport coordinates: its cell,
    // one row tall and as wide as its advance (at least 1 px, the width of the
    // caret standing before it). Rows outside the view give rectangles
    // outside the viewport.
    QRect offsetRect(core::Offset offset) const;
    // Where the caret is drawn (1 px wide, one row tall). At a soft wrap point
    // reached with End or by clicking past a row's end, this is the end of the
    // upper row, as in the Windows edit.
    QRect caretRect() const;
    // The offset whose caret position is nearest to `point` (viewport coordinates).
    core::Offset offsetAt(QPoint point) const;

    // Brings the caret's row into view.
    void ensureCaretVisible();
    // Puts the selection on the clipboard (nothing without a selection).
    void copy() const;

    // Shows the selection while the view has no keyboard focus, until it gets
    // the focus again: for a focus asked for but not granted (a Wayland
    // compositor that refuses to activate the window), so that the reader
    // still sees what was selected.
    void showSelectionUntilFocused();

signals:
    // Left mouse button pressed and released inside the view (after the caret moved).
    void clicked();
    // A key released while the view has the keyboard focus (auto-repeat excluded).
    void keyReleased(int key, Qt::KeyboardModifiers modifiers);
    // The context menu is asked for: by a right-click at the pointer, by
    // Shift+F10 or the Menu key at the caret (screen coordinates). The view
    // has the focus by then; neither the caret nor the selection moved.
    void contextMenuRequested(QPoint globalPos);
    // The wheel turned with Ctrl held over the text: whole notches, away
    // from the reader positive. The view does not scroll then.
    void sizeWheelTurned(int notches);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void textChanged(bool reset) override;
    void selectionChanged() override;
    // The accessibility interface of a view, for installAccessibility().
    static QAccessibleInterface* accessibleInterface(QWidget* memo);

    core::TextModel model_;
    struct Private;
    std::unique_ptr<Private> d_;  // font table, geometry, caret movement, accessibility, drag state, caret blink
};

}  // namespace platform
