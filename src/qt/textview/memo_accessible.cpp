/*
 * Turns a text model held in bytes into the character-based answers and events that Qt's
 * accessibility layer works with. Queries arrive at an interface object that keeps no text of its
 * own: it converts character offsets to byte offsets through the owner's character map, asks the
 * model or the view geometry, and converts the result back. Changes flow the other way, from the
 * model's listener calls to accessible events sent for the view. Both directions share the one
 * map, which has to be invalidated at each text change before anything is converted with it.
 */
#include "qt/textview/memo_accessible.h"

#include <QAbstractScrollArea>
#include <QAccessibleWidget>

#include <algorithm>

#include "core/cp1251.h"
#include "core/textunits.h"
#include "qt/controls/accessible.h"
#include "qt/controls/window_accessible.h"
#include "qt/textview/geometry.h"

namespace platform {

using core::Offset;
using core::RowIndex;

// Walks the bytes once and writes one QChar per character, so the map must match the text. For
// "ab", CR LF, "cd" and the range 1 to 4, the bytes run from 1 to 5 and give "b", "\n", "c".
QString charactersText(const core::CharacterMap& map, const std::string& text, int from, int to) {
    const int count = map.characterCount();
    from = std::clamp(from, 0, count);
    // The lower bound is the clamped start, so a reversed range gives an empty string rather than
    // a negative length.
    to = std::clamp(to, from, count);
    const Offset a = map.toOffset(from);
    const Offset b = map.toOffset(to);
    // Read as unsigned, bytes from 128 up stay positive where plain char is signed.
    const auto* t = reinterpret_cast<const unsigned char*>(text.data());
    // The buffer starts uninitialised: the loop has to fill exactly this many places, which holds
    // because the map also counts CR LF as one character.
    QString out(to - from, Qt::Uninitialized);
    QChar* o = out.data();
    for (Offset i = a; i < b; ++i, ++o) {
        if (core::lineBreakAt(text, i) && i + 1 < b) {
            *o = QLatin1Char('\n');
            // Steps over the LF; the loop's own increment then passes to the next character.
            ++i;
        } else {
            *o = QChar(core::cp1251::toUnicode(t[i]));
        }
    }
    return out;
}

class MemoAccessibility::Interface : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit Interface(MemoAccessibility& owner)
        : QAccessibleWidget(&owner.view_, QAccessible::EditableText), a_(owner) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        // The cast matters because the result is a void pointer: with two base classes, the text
        // interface lies at its own address within the object, and a bare "this" would point to
        // the wrong part.
        if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = true;
        s.multiLine = true;
        s.selectableText = true;
        return s;
    }

    QString text(QAccessible::Text type) const override {
        if (type == QAccessible::Value) return text(0, characterCount());
        return QAccessibleWidget::text(type);
    }

    // The scroll bar and the viewport are no objects of their own for a
    // reader: the text interface tells everything.
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    // Selection.
    void selection(int index, int* startOffset, int* endOffset) const override {
        const core::TextModel& m = a_.model_;
        *startOffset = *endOffset = 0;
        // There is one selection at most, so index 0 is the only valid one; otherwise the caller
        // gets the empty range set above.
        if (index != 0 || m.selLength() == 0) return;
        *startOffset = a_.map_.toCharacter(m.selStart());
        *endOffset = a_.map_.toCharacter(m.selStart() + m.selLength());
    }
    int selectionCount() const override { return a_.model_.selLength() > 0 ? 1 : 0; }
    // With a single selection to hold, adding one replaces whatever was selected.
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
    void removeSelection(int index) override {
        if (index == 0 && a_.model_.selLength() > 0) a_.model_.setSelStart(-1);
    }
    // The start is the anchor, the end the caret.
    void setSelection(int index, int startOffset, int endOffset) override {
        if (index != 0) return;
        a_.model_.setSelection(a_.map_.toOffset(startOffset), a_.map_.toOffset(endOffset));
    }

    // Caret.
    int cursorPosition() const override { return a_.map_.toCharacter(a_.model_.caret()); }
    void setCursorPosition(int position) override {
        const Offset at = a_.map_.toOffset(position);
        a_.model_.setSelection(at, at);
    }

    // Text.
    int characterCount() const override { return a_.map_.characterCount(); }
    QString text(int startOffset, int endOffset) const override {
        return charactersText(a_.map_, a_.model_.text(), startOffset, endOffset);
    }

    QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                         int* endOffset) const override {
        // An offset equal to the count is valid: it is the caret's place after the last character.
        if (offset < 0 || offset > characterCount()) return invalid(startOffset, endOffset);
        return give(itemAt(offset, type), startOffset, endOffset);
    }

    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                             int* endOffset) const override {
        if (offset < 0 || offset > characterCount()) return invalid(startOffset, endOffset);
        const Item here = itemAt(offset, type);
        if (here.from <= 0) return give({0, 0}, startOffset, endOffset);
        // Items are half-open, so the character just before this one's start belongs to the
        // preceding item. In "ab cd" with word items 0 to 3 and 3 to 5, offset 4 looks up
        // character 2 and gives "ab ".
        return give(itemAt(here.from - 1, type), startOffset, endOffset);
    }

    QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                            int* endOffset) const override {
        const int count = characterCount();
        if (offset < 0 || offset > count) return invalid(startOffset, endOffset);
        const Item here = itemAt(offset, type);
        // An item that reaches the end has no successor, so the answer is an empty item at the
        // end, not the invalid -1 pair.
        if (here.to >= count) return give({count, count}, startOffset, endOffset);
        return give(itemAt(here.to, type), startOffset, endOffset);
    }

    // Geometry, in screen coordinates.
    QRect characterRect(int offset) const override {
        if (offset < 0 || offset > characterCount()) return {};
        const QRect cell = a_.geometry_.offsetRect(a_.map_.toOffset(offset));
        return QRect(a_.geometry_.viewport()->mapToGlobal(cell.topLeft()), cell.size());
    }

    // The character whose cell holds the point; -1 outside the text area.
    int offsetAtPoint(const QPoint& point) const override {
        const ViewGeometry& g = a_.geometry_;
        const QPoint at = g.viewport()->mapFromGlobal(point);
        if (!g.viewport()->rect().contains(at)) return -1;
        Offset offset = g.positionAt(at).offset;  // the nearest caret place
        // A point in the right half of a cell is nearest to the caret place after it. For a cell
        // covering x 20 to 29, a point at 27 yields the next offset, so the character before is
        // tried. If neither cell holds the point, the nearest place stands.
        if (offset > 0 && !g.offsetRect(offset).contains(at)) {
            const Offset before = core::previousCharacter(a_.model_.text(), offset);
            if (g.offsetRect(before).contains(at)) offset = before;
        }
        return a_.map_.toCharacter(offset);
    }

    // Scrolls as little as needed to show the rows from startIndex to endIndex
    // (the first of them when they do not all fit).
    void scrollToSubstring(int startIndex, int endIndex) override {
        const core::TextModel& m = a_.model_;
        ViewGeometry& g = a_.geometry_;
        const RowIndex first = m.rowOfOffset(a_.map_.toOffset(startIndex));
        // Keeps the range at least one row long when the end index lies before the start.
        const RowIndex last = std::max(first, m.rowOfOffset(a_.map_.toOffset(endIndex)));
        const int visible = g.visibleRowCount();
        RowIndex top = g.topRow();
        // The order of these two tests decides which end wins. With 10 rows visible from row 0,
        // rows 12 to 14 give top 5; rows 12 to 30 first give 21, then the second test brings it
        // back to 12. Rows already in view leave the top unchanged.
        if (last >= top + visible) top = last - visible + 1;
        if (first < top) top = first;
        g.scrollTo(top);
    }

    // Plain text: one run, in the program's language.
    QString attributes(int offset, int* startOffset, int* endOffset) const override {
        const int count = characterCount();
        if (offset < 0 || offset > count) return invalid(startOffset, endOffset);
        *startOffset = 0;
        *endOffset = count;
        return languageAttribute();
    }

private:
    struct Item {
        int from, to;
    };

    // Marks an offset outside the text; -1 sets it apart from an empty item, whose two ends are
    // equal but not negative.
    static QString invalid(int* startOffset, int* endOffset) {
        *startOffset = *endOffset = -1;
        return {};
    }

    QString give(Item item, int* startOffset, int* endOffset) const {
        *startOffset = item.from;
        *endOffset = item.to;
        return text(item.from, item.to);
    }

    // The item of `type` holding character `offset` (0 <= offset <= count).
    Item itemAt(int offset, QAccessible::TextBoundaryType type) const {
        // The character offset becomes a byte offset, the boundary rules work on bytes, and the
        // range found is mapped back to characters at the end.
        const core::CharacterMap& map = a_.map_;
        const core::TextModel& model = a_.model_;
        const int count = map.characterCount();
        const Offset at = map.toOffset(offset);  // never inside a CR LF pair
        // The whole text is the default, and NoBoundary returns it unchanged.
        core::TextRange r{0, model.length()};
        switch (type) {
        // Answered in characters directly, so a line break counts as one item without a look at
        // its two bytes.
        case QAccessible::CharBoundary: return offset < count ? Item{offset, offset + 1} : Item{count, count};
        case QAccessible::WordBoundary:
            if (at >= model.length()) return {count, count};
            r = core::wordItemAt(model.text(), at);
            break;
        case QAccessible::SentenceBoundary:
            if (at >= model.length()) return {count, count};
            r = core::sentenceAt(model.text(), at);
            break;
        case QAccessible::LineBoundary: {
            const RowIndex row = model.rowOfOffset(at);
            // The last row has no following row to end it, so it runs to the end of the text.
            r = {model.rowStart(row), row + 1 < model.rowCount() ? model.rowStart(row + 1) : model.length()};
            break;
        }
        case QAccessible::ParagraphBoundary: r = map.paragraphAt(at); break;
        case QAccessible::NoBoundary: break;
        }
        return {map.toCharacter(r.from), map.toCharacter(r.to)};
    }

    MemoAccessibility& a_;
};

MemoAccessibility::MemoAccessibility(QAbstractScrollArea& view, core::TextModel& model, ViewGeometry& geometry)
    : view_(view), model_(model), geometry_(geometry), map_(model.text()) {
    model_.addListener(this);
}

// The model must still exist here, so it has to outlive this object.
MemoAccessibility::~MemoAccessibility() { model_.removeListener(this); }

// Each call creates a new object and keeps no pointer to it; it refers back to this one and must
// not be used after it is gone.
QAccessibleInterface* MemoAccessibility::makeInterface() { return new Interface(*this); }

void MemoAccessibility::textChanged(bool) {
    // The count has to be read before the map is invalidated, and the map is invalidated even when
    // nobody wants events, since clients may still query the text later.
    const int before = map_.builtCount();  // what the clients last read, when known
    map_.invalidate();
    if (!accessibleEventsWanted()) return;
    // One update for the whole text. The old text is gone: as Qt's own text
    // widgets do, it is reported as that many spaces.
    const QString now = charactersText(map_, model_.text(), 0, map_.characterCount());
    // A count below zero is reported as an empty old text.
    QAccessibleTextUpdateEvent event(&view_, 0, QString(std::max(before, 0), QLatin1Char(' ')), now);
    sendAccessibleEvent(&event);
}

void MemoAccessibility::selectionChanged() {
    if (!accessibleEventsWanted()) {
        // The stored positions go stale while nobody listens, so the next report must not be
        // compared with them.
        told_ = false;
        return;
    }
    const int caret = map_.toCharacter(model_.caret());
    const int from = map_.toCharacter(model_.selStart());
    const int to = map_.toCharacter(model_.selStart() + model_.selLength());
    const bool selectionMoved = !told_ || from != selFrom_ || to != selTo_;
    // A selection event is due when there is a selection or when one has just vanished. Going from
    // 3..7 to a caret at 7 reports 7..7 as a selection change and no caret move; going on to 8
    // sends only the caret event.
    const bool selectionShown = from != to || (told_ && selFrom_ != selTo_);
    if (selectionMoved && selectionShown) {
        QAccessibleTextSelectionEvent event(&view_, from, to);
        event.setCursorPosition(caret);
        sendAccessibleEvent(&event);
    }
    if (!told_ || caret != caret_) {
        QAccessibleTextCursorEvent event(&view_, caret);
        sendAccessibleEvent(&event);
    }
    // Recorded last, because the tests above compare with the previous report.
    told_ = true;
    caret_ = caret;
    selFrom_ = from;
    selTo_ = to;
}

}  // namespace platform
