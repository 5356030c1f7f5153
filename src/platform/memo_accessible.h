// The text view as screen readers see it: an editable-text object that is
// read-only and multi-line, with the text interface (text, caret, selection,
// text by character, word, line, sentence and paragraph, character geometry).
//
// Offsets. Accessibility clients count the characters of the text as they
// read it: the view's Windows-1251 bytes decoded one byte to one Unicode
// character, except that each CR LF pair is one "\n". An accessible offset is
// therefore the view's byte offset less the number of CR LF pairs before it;
// a byte offset between the CR and the LF of a pair maps to that "\n". A lone
// CR or LF (the program never makes one) stays a character of its own.
//
// Text items, by boundary type:
//   CharBoundary      one character (a CR LF pair is one "\n");
//   WordBoundary      a word - a run of characters other than space, tab and
//                     line breaks - with the blanks after it, as Ctrl+Right
//                     steps; blanks at a line's start and each line break
//                     are items of their own;
//   SentenceBoundary  up to and including the blanks and line breaks after
//                     '.', '!', '?' or '…' (closing quotes and brackets may
//                     follow the mark), or after an empty line;
//   LineBoundary      a display row, as the view wraps it (what Up and Down
//                     step over), with the line break that ends it;
//   ParagraphBoundary a document line, between CR LF pairs, with its break.
// At the end of the text the line and paragraph items are the last ones;
// the other kinds give an empty item there.
#pragma once

#include <QString>

#include <utility>
#include <vector>

#include "textmodel.h"

class QAccessibleInterface;

namespace platform {

class TMemo;

// Accessible offsets <-> byte offsets of a model's text. The CR LF pairs are
// found once, on first use after a change (linear in the text), and kept;
// every conversion is then a binary search over them. The owner calls
// invalidate() whenever the text changes.
class AccessibleTextMap {
public:
    explicit AccessibleTextMap(const core::TextModel& model) : model_(model) {}

    int characterCount() const;
    // Clamped to the text: offsets below 0 give 0, past the end the count.
    int toCharacter(core::Offset offset) const;
    core::Offset toOffset(int character) const;
    // The characters [from, to) (clamped), CR LF as "\n".
    QString text(int from, int to) const;

    void invalidate() { built_ = false; }
    // The character count the map was last built for, or -1 when it is stale.
    int builtCount() const;

    // The document line holding byte `offset` (not inside a CR LF pair), with
    // the pair that ends it: [first, second) in bytes.
    std::pair<core::Offset, core::Offset> documentLine(core::Offset offset) const;

private:
    void build() const;

    const core::TextModel& model_;
    mutable std::vector<core::Offset> pairs_;  // byte offset of the CR of each CR LF pair, ascending
    mutable core::Offset builtLength_ = 0;
    mutable bool built_ = false;
};

// The map of a view's text: made on first use, kept by the view.
const AccessibleTextMap& accessibleTextMap(TMemo* memo);

// Told by the view after its model changed: the map is renewed and, when
// anyone listens, the text, caret and selection events are sent.
void accessibleTextChanged(TMemo* memo);
void accessibleSelectionChanged(TMemo* memo);

// The interface installAccessibility() gives a TMemo.
QAccessibleInterface* makeMemoAccessible(TMemo* memo);

}  // namespace platform
