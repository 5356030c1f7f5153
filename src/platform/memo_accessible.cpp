#include "memo_accessible.h"

#include <QAccessibleWidget>
#include <QScrollBar>

#include <algorithm>
#include <cstring>

#include "accessible.h"
#include "cp1251.h"
#include "memo.h"

namespace platform {

using core::Offset;
using core::RowIndex;

// ---- AccessibleTextMap ----------------------------------------------------

void AccessibleTextMap::build() const {
    // Also rebuilt when the length shows a change nobody reported.
    if (built_ && builtLength_ == model_.length()) return;
    pairs_.clear();
    const std::string& text = model_.text();
    const char* data = text.data();
    const char* end = data + text.size();
    for (const char* p = data; (p = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)))); ++p) {
        if (p > data && p[-1] == '\r') pairs_.push_back(static_cast<Offset>(p - 1 - data));
    }
    builtLength_ = model_.length();
    built_ = true;
}

int AccessibleTextMap::characterCount() const {
    build();
    return builtLength_ - static_cast<int>(pairs_.size());
}

int AccessibleTextMap::builtCount() const {
    return built_ ? builtLength_ - static_cast<int>(pairs_.size()) : -1;
}

int AccessibleTextMap::toCharacter(Offset offset) const {
    build();
    offset = std::clamp<Offset>(offset, 0, builtLength_);
    // Every pair starting before the offset counts one byte less; a pair the
    // offset splits counts too, which puts the offset on the pair's "\n".
    const auto before = std::lower_bound(pairs_.begin(), pairs_.end(), offset) - pairs_.begin();
    return offset - static_cast<int>(before);
}

Offset AccessibleTextMap::toOffset(int character) const {
    const int count = characterCount();
    character = std::clamp(character, 0, count);
    // Pair j is the character pairs_[j] - j; those before `character` each
    // add a byte. That position rises with j, so a binary search finds them.
    std::size_t lo = 0, hi = pairs_.size();
    while (lo < hi) {
        const std::size_t mid = lo + (hi - lo) / 2;
        if (pairs_[mid] - static_cast<Offset>(mid) < character) {
            lo = mid + 1;
        } else {
            hi = mid;
        }
    }
    return character + static_cast<Offset>(lo);
}

QString AccessibleTextMap::text(int from, int to) const {
    const int count = characterCount();
    from = std::clamp(from, 0, count);
    to = std::clamp(to, from, count);
    const Offset a = toOffset(from);
    const Offset b = toOffset(to);
    const auto* t = reinterpret_cast<const unsigned char*>(model_.text().data());
    QString out(to - from, Qt::Uninitialized);
    QChar* o = out.data();
    for (Offset i = a; i < b; ++i, ++o) {
        if (t[i] == '\r' && i + 1 < b && t[i + 1] == '\n') {
            *o = QLatin1Char('\n');
            ++i;
        } else {
            *o = QChar(core::cp1251::toUnicode(t[i]));
        }
    }
    return out;
}

std::pair<Offset, Offset> AccessibleTextMap::documentLine(Offset offset) const {
    build();
    const auto next = std::lower_bound(pairs_.begin(), pairs_.end(), offset);
    const Offset from = next == pairs_.begin() ? 0 : *(next - 1) + 2;
    const Offset to = next == pairs_.end() ? builtLength_ : *next + 2;
    return {from, to};
}

namespace {

// ---- text items, in bytes -------------------------------------------------

struct Range {
    Offset from, to;
};

// The view's bytes with the questions the item rules ask of them.
struct Bytes {
    const unsigned char* t;
    Offset n;

    explicit Bytes(const core::TextModel& m)
        : t(reinterpret_cast<const unsigned char*>(m.text().data())), n(m.length()) {}

    bool pairStart(Offset p) const { return p + 1 < n && t[p] == '\r' && t[p + 1] == '\n'; }
    bool pairEnd(Offset p) const { return p > 0 && p < n && t[p] == '\n' && t[p - 1] == '\r'; }
    bool isBreak(Offset p) const { return pairStart(p) || pairEnd(p); }
    // Space, tab, or a CR or LF standing alone.
    bool isBlank(Offset p) const {
        const unsigned char c = t[p];
        return c == ' ' || c == '\t' || ((c == '\r' || c == '\n') && !isBreak(p));
    }
    bool isSpace(Offset p) const { return isBlank(p) || isBreak(p); }
};

// The word item holding byte b (b < n, not inside a pair).
Range wordAt(const Bytes& s, Offset b) {
    if (s.pairStart(b)) return {b, b + 2};
    Offset from = b;
    if (s.isBlank(b)) {
        while (from > 0 && s.isBlank(from - 1)) --from;
        if (from == 0 || s.isBreak(from - 1)) {  // blanks opening a line
            Offset to = b;
            while (to < s.n && s.isBlank(to)) ++to;
            return {from, to};
        }
    }
    while (from > 0 && !s.isSpace(from - 1)) --from;  // back to the word's start
    Offset to = from;
    while (to < s.n && !s.isSpace(to)) ++to;
    while (to < s.n && s.isBlank(to)) ++to;
    return {from, to};
}

bool isSentenceMark(unsigned char c) { return c == '.' || c == '!' || c == '?' || c == 0x85; }  // 0x85: '…'
// Quotes and brackets that may close a sentence after its mark: " ' ) ] » ” ’
bool isCloser(unsigned char c) { return c == '"' || c == '\'' || c == ')' || c == ']' || c == 0xBB || c == 0x94 || c == 0x92; }

// Whether a sentence starts at q: the text's start, or a character after
// spaces that follow a sentence mark or hold an empty line.
bool sentenceStartsAt(const Bytes& s, Offset q) {
    if (q == 0) return true;
    if (q >= s.n || s.isSpace(q) || !s.isSpace(q - 1)) return false;
    Offset p = q;
    int breaks = 0;
    while (p > 0 && s.isSpace(p - 1)) {
        if (s.pairStart(p - 1)) ++breaks;
        --p;
    }
    if (p == 0) return false;  // only spaces before it: the first sentence goes on
    if (breaks >= 2) return true;
    while (p > 0 && isCloser(s.t[p - 1])) --p;
    return p > 0 && isSentenceMark(s.t[p - 1]);
}

// The sentence holding byte b (b < n). Linear in the sentence's length.
Range sentenceAt(const Bytes& s, Offset b) {
    Offset from = b;
    while (!sentenceStartsAt(s, from)) --from;
    Offset to = b + 1;
    while (to < s.n && !sentenceStartsAt(s, to)) ++to;
    return {from, to};
}

// ---- per-view state ---------------------------------------------------------

// Kept as a child object of the view: the offset map and what the clients
// were last told about the caret and the selection.
class MemoAccessState : public QObject {
public:
    explicit MemoAccessState(TMemo* memo) : QObject(memo), map(memo->model()) {}

    AccessibleTextMap map;
    bool told = false;
    int caret = 0;
    int selFrom = 0;
    int selTo = 0;
};

MemoAccessState* findState(TMemo* memo) {
    for (QObject* child : memo->children())
        if (auto* state = dynamic_cast<MemoAccessState*>(child)) return state;
    return nullptr;
}

MemoAccessState& state(TMemo* memo) {
    MemoAccessState* s = findState(memo);
    return s ? *s : *new MemoAccessState(memo);
}

// ---- the interface ------------------------------------------------------------

struct Item {
    int from, to;
};

class MemoAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit MemoAccessible(TMemo* memo) : QAccessibleWidget(memo, QAccessible::EditableText) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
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
        if (type == QAccessible::Value) return map().text(0, map().characterCount());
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
        const core::TextModel& m = model();
        *startOffset = *endOffset = 0;
        if (index != 0 || m.selLength() == 0) return;
        *startOffset = map().toCharacter(m.selStart());
        *endOffset = map().toCharacter(m.selStart() + m.selLength());
    }
    int selectionCount() const override { return model().selLength() > 0 ? 1 : 0; }
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
    void removeSelection(int index) override {
        if (index == 0 && model().selLength() > 0) memo()->model().setSelStart(-1);
    }
    // The start is the anchor, the end the caret.
    void setSelection(int index, int startOffset, int endOffset) override {
        if (index != 0) return;
        memo()->model().setSelection(map().toOffset(startOffset), map().toOffset(endOffset));
    }

    // Caret.
    int cursorPosition() const override { return map().toCharacter(model().caret()); }
    void setCursorPosition(int position) override {
        const Offset at = map().toOffset(position);
        memo()->model().setSelection(at, at);
    }

    // Text.
    int characterCount() const override { return map().characterCount(); }
    QString text(int startOffset, int endOffset) const override { return map().text(startOffset, endOffset); }

    QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset, int* endOffset) const override {
        if (offset < 0 || offset > characterCount()) return invalid(startOffset, endOffset);
        return give(itemAt(offset, type), startOffset, endOffset);
    }

    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset, int* endOffset) const override {
        if (offset < 0 || offset > characterCount()) return invalid(startOffset, endOffset);
        const Item here = itemAt(offset, type);
        if (here.from <= 0) return give({0, 0}, startOffset, endOffset);
        return give(itemAt(here.from - 1, type), startOffset, endOffset);
    }

    QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset, int* endOffset) const override {
        const int count = characterCount();
        if (offset < 0 || offset > count) return invalid(startOffset, endOffset);
        const Item here = itemAt(offset, type);
        if (here.to >= count) return give({count, count}, startOffset, endOffset);
        return give(itemAt(here.to, type), startOffset, endOffset);
    }

    // Geometry, in screen coordinates.
    QRect characterRect(int offset) const override {
        if (offset < 0 || offset > characterCount()) return {};
        const QRect cell = memo()->offsetRect(map().toOffset(offset));
        return QRect(memo()->viewport()->mapToGlobal(cell.topLeft()), cell.size());
    }

    // The character whose cell holds the point; -1 outside the text area.
    int offsetAtPoint(const QPoint& point) const override {
        const QPoint at = memo()->viewport()->mapFromGlobal(point);
        if (!memo()->viewport()->rect().contains(at)) return -1;
        Offset offset = memo()->offsetAt(at);  // the nearest caret place
        if (offset > 0 && !memo()->offsetRect(offset).contains(at)) {
            const Bytes s(model());
            const Offset before = offset >= 2 && s.pairStart(offset - 2) ? offset - 2 : offset - 1;
            if (memo()->offsetRect(before).contains(at)) offset = before;
        }
        return map().toCharacter(offset);
    }

    // Scrolls as little as needed to show the rows from startIndex to endIndex
    // (the first of them when they do not all fit).
    void scrollToSubstring(int startIndex, int endIndex) override {
        const core::TextModel& m = model();
        const RowIndex first = m.rowOfOffset(map().toOffset(startIndex));
        const RowIndex last = std::max(first, m.rowOfOffset(map().toOffset(endIndex)));
        const int visible = memo()->visibleRowCount();
        RowIndex top = memo()->topRow();
        if (last >= top + visible) top = last - visible + 1;
        if (first < top) top = first;
        memo()->verticalScrollBar()->setValue(top);
    }

    // Plain text: one run without attributes.
    QString attributes(int offset, int* startOffset, int* endOffset) const override {
        const int count = characterCount();
        if (offset < 0 || offset > count) return invalid(startOffset, endOffset);
        *startOffset = 0;
        *endOffset = count;
        return {};
    }

private:
    TMemo* memo() const { return static_cast<TMemo*>(widget()); }
    const core::TextModel& model() const { return memo()->model(); }
    const AccessibleTextMap& map() const { return accessibleTextMap(memo()); }

    static QString invalid(int* startOffset, int* endOffset) {
        *startOffset = *endOffset = -1;
        return {};
    }

    QString give(Item item, int* startOffset, int* endOffset) const {
        *startOffset = item.from;
        *endOffset = item.to;
        return map().text(item.from, item.to);
    }

    // The item of `type` holding character `offset` (0 <= offset <= count).
    Item itemAt(int offset, QAccessible::TextBoundaryType type) const {
        const AccessibleTextMap& m = map();
        const int count = m.characterCount();
        const core::TextModel& model = this->model();
        const Bytes s(model);
        const Offset at = m.toOffset(offset);  // never inside a CR LF pair
        Range r{0, model.length()};
        switch (type) {
        case QAccessible::CharBoundary:
            return offset < count ? Item{offset, offset + 1} : Item{count, count};
        case QAccessible::WordBoundary:
            if (at >= s.n) return {count, count};
            r = wordAt(s, at);
            break;
        case QAccessible::SentenceBoundary:
            if (at >= s.n) return {count, count};
            r = sentenceAt(s, at);
            break;
        case QAccessible::LineBoundary: {
            const RowIndex row = model.rowOfOffset(at);
            r = {model.rowStart(row), row + 1 < model.rowCount() ? model.rowStart(row + 1) : model.length()};
            break;
        }
        case QAccessible::ParagraphBoundary: {
            const auto line = m.documentLine(at);
            r = {line.first, line.second};
            break;
        }
        case QAccessible::NoBoundary:
            break;
        }
        return {m.toCharacter(r.from), m.toCharacter(r.to)};
    }
};

}  // namespace

const AccessibleTextMap& accessibleTextMap(TMemo* memo) { return state(memo).map; }

void accessibleTextChanged(TMemo* memo) {
    MemoAccessState* s = findState(memo);
    const int before = s ? s->map.builtCount() : -1;  // what the clients last read, when known
    if (s) s->map.invalidate();
    if (!accessibleEventsWanted()) return;
    if (!s) s = &state(memo);
    // One update for the whole text. The old text is gone: as Qt's own text
    // widgets do, it is reported as that many spaces.
    const QString now = s->map.text(0, s->map.characterCount());
    QAccessibleTextUpdateEvent event(memo, 0, QString(std::max(before, 0), QLatin1Char(' ')), now);
    sendAccessibleEvent(&event);
}

void accessibleSelectionChanged(TMemo* memo) {
    if (!accessibleEventsWanted()) {
        if (MemoAccessState* s = findState(memo)) s->told = false;
        return;
    }
    MemoAccessState& s = state(memo);
    const core::TextModel& m = memo->model();
    const int caret = s.map.toCharacter(m.caret());
    const int from = s.map.toCharacter(m.selStart());
    const int to = s.map.toCharacter(m.selStart() + m.selLength());
    const bool selectionMoved = !s.told || from != s.selFrom || to != s.selTo;
    const bool selectionShown = from != to || (s.told && s.selFrom != s.selTo);
    if (selectionMoved && selectionShown) {
        QAccessibleTextSelectionEvent event(memo, from, to);
        event.setCursorPosition(caret);
        sendAccessibleEvent(&event);
    }
    if (!s.told || caret != s.caret) {
        QAccessibleTextCursorEvent event(memo, caret);
        sendAccessibleEvent(&event);
    }
    s.told = true;
    s.caret = caret;
    s.selFrom = from;
    s.selTo = to;
}

QAccessibleInterface* makeMemoAccessible(TMemo* memo) { return new MemoAccessible(memo); }

}  // namespace platform
