// The text view as screen readers see it: an editable-text object that is
// read-only and multi-line, with the text interface (text, caret, selection,
// text by character, word, line, sentence and paragraph, character geometry)
// and the events that tell of changes.
//
// Offsets are characters (core::CharacterMap: a CR LF pair is one "\n").
// Text items, by boundary type (core/textunits.h has the rules):
//   CharBoundary      one character;
//   WordBoundary      a word with the blanks after it, as Ctrl+Right steps;
//                     blanks at a line's start and each line break are items
//                     of their own;
//   SentenceBoundary  a sentence;
//   LineBoundary      a display row, as the view wraps it (what Up and Down
//                     step over), with the line break that ends it;
//   ParagraphBoundary a document line, between CR LF pairs, with its break.
// At the end of the text the line and paragraph items are the last ones;
// the other kinds give an empty item there.
#pragma once

#include <QString>

#include <string>

#include "core/charactermap.h"
#include "core/textmodel.h"

class QAbstractScrollArea;
class QAccessibleInterface;

namespace platform {

class ViewGeometry;

// The characters [from, to) of `text` (clamped), CR LF as "\n".
QString charactersText(const core::CharacterMap& map, const std::string& text, int from, int to);

// One view's accessibility: it listens to the view's model and, while
// anyone listens for accessibility events (accessible.h), tells of each new
// text, caret and selection; it also makes the interface clients read.
class MemoAccessibility : private core::TextModelListener {
public:
    MemoAccessibility(QAbstractScrollArea& view, core::TextModel& model, ViewGeometry& geometry);
    ~MemoAccessibility() override;
    MemoAccessibility(const MemoAccessibility&) = delete;  // listens to one model, for one view
    MemoAccessibility& operator=(const MemoAccessibility&) = delete;

    // The interface for the view, when Qt first asks for one.
    QAccessibleInterface* makeInterface();

private:
    class Interface;

    void textChanged(bool reset) override;
    void selectionChanged() override;

    QAbstractScrollArea& view_;
    core::TextModel& model_;
    ViewGeometry& geometry_;
    core::CharacterMap map_;
    // What the clients were last told of the caret and the selection.
    bool told_ = false;
    int caret_ = 0;
    int selFrom_ = 0;
    int selTo_ = 0;
};

}  // namespace platform
