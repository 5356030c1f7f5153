// The text view's model: the only store of the shown text.
//
// Invariants:
//   - text_ is Windows-1251 bytes; the program only ever puts CR LF line
//     breaks into it, and its length never exceeds capacity_;
//   - 0 <= anchor_, caret_ <= length(); the selection is the range between
//     them, the caret being the active end;
//   - rows_ is either empty (stale) or the layout of text_ for metrics_.
// Out-of-range requests are clamped, never undefined.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "layout.h"
#include "textview.h"

namespace core {

// Told about changes: the view repaints, its accessibility tells screen
// readers. Calls are deferred while an UpdateGuard (beginUpdate) is alive and
// then delivered once.
class TextModelListener {
public:
    virtual ~TextModelListener() = default;
    // The text changed; `reset` when it was replaced whole (caret to the top).
    virtual void textChanged(bool reset) = 0;
    virtual void selectionChanged() = 0;
};

class TextModel final : public TextView {
public:
    // The largest text: every offset, and a search position one past the end
    // of a selection plus the text's length plus one, stay inside int32.
    static constexpr std::size_t kDefaultCapacity =
        (static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()) - 2) / 2;

    explicit TextModel(std::size_t capacity = kDefaultCapacity);
    TextModel(const TextModel&) = delete;  // the one store of the shown text is never duplicated
    TextModel& operator=(const TextModel&) = delete;

    std::size_t capacity() const override { return capacity_; }
    void setCapacity(std::size_t capacity) { capacity_ = capacity; }

    const std::string& text() const { return text_; }
    std::string_view wholeText() const override { return text_; }
    Offset length() const override { return static_cast<Offset>(text_.size()); }

    // Replaces the whole text; caret to 0, empty selection. Raises
    // core::Failure(kCapacityMessage) and changes nothing when the
    // text is larger than the capacity.
    void setText(std::string text) override;
    // Empties the text (one empty row), caret at 0.
    void clear() override;
    // Replaces the selection (or inserts at the caret) with `s`; afterwards the
    // caret stands right after the inserted text. Raises like setText.
    void replaceSelection(std::string_view s) override;

    // Selection, in offsets.
    Offset selStart() const override { return anchor_ < caret_ ? anchor_ : caret_; }
    Offset selLength() const override { return anchor_ < caret_ ? caret_ - anchor_ : anchor_ - caret_; }
    Offset anchor() const { return anchor_; }
    Offset caret() const { return caret_; }
    std::string selectedText() const override { return text_.substr(static_cast<std::size_t>(selStart()), static_cast<std::size_t>(selLength())); }
    // Empty selection at `start` (clamped to the text). A negative start only
    // drops the selection: it collapses onto the caret, which stays.
    void setSelStart(Offset start) override;
    // Selects `length` bytes from the selection start (clamped to the text).
    void setSelLength(Offset length) override;
    // Anchor and caret (active end), each clamped.
    void setSelection(Offset anchor, Offset caret);
    void selectAll() { setSelection(0, length()); }

    // Display rows for the current metrics; computed on demand.
    void setMetrics(const Metrics& metrics);
    const Metrics& metrics() const { return metrics_; }
    const std::vector<Offset>& rows() const;
    RowIndex rowCount() const override { return static_cast<RowIndex>(rows().size()); }
    Offset rowStart(RowIndex row) const override;
    // Offset just after the row's last character, not counting a CR LF that ends it.
    Offset rowEnd(RowIndex row) const;
    Offset rowLength(RowIndex row) const override { return rowEnd(row) - rowStart(row); }
    // The row holding `offset`; an offset at a wrap point belongs to the next row.
    RowIndex rowOfOffset(Offset offset) const;

    // Writes display row `row` (core::writeRow).
    void writeRow(RowIndex row, std::string_view s) { core::writeRow(*this, row, s); }

    // Listeners are told in the order they were added: every listener hears
    // of a text change before any hears of the selection that goes with it.
    // A listener is removed before it goes; adding one twice adds it once.
    void addListener(TextModelListener* listener);
    void removeListener(TextModelListener* listener);

    // The model has no focus of its own: focus() asks whoever shows it.
    void setFocusRequest(std::function<void()> request) { focusRequest_ = std::move(request); }
    void focus() override {
        if (focusRequest_) focusRequest_();
    }

    // The scroll position belongs to whoever shows the model: it answers
    // through these two. Without them the model keeps one itself, the start
    // of the row holding the offset last set (0 after a new text), as a view
    // one row tall would.
    void setScroller(std::function<Offset()> firstVisible, std::function<void(Offset)> setFirstVisible) {
        scrollGet_ = std::move(firstVisible);
        scrollSet_ = std::move(setFirstVisible);
    }
    Offset firstVisible() const override;
    void setFirstVisible(Offset offset) override;

    // Listener calls (the view's repaint) are held back in between; an
    // UpdateGuard pairs them.
    void beginUpdate() override { ++updateDepth_; }
    void endUpdate() override;

private:
    void checkCapacity(std::size_t size) const;
    void notifyText(bool reset);
    void notifySelection();
    // Delivers what is pending, unless an update holds it back.
    void deliver();

    std::string text_;
    std::size_t capacity_;
    Offset anchor_ = 0;
    Offset caret_ = 0;
    Metrics metrics_ = Metrics::uniform(kFixedOne, 100 * kFixedOne);
    mutable std::vector<Offset> rows_;
    std::vector<TextModelListener*> listeners_;
    std::function<void()> focusRequest_;
    std::function<Offset()> scrollGet_;
    std::function<void(Offset)> scrollSet_;
    Offset top_ = 0;  // the kept scroll position, without a scroller
    int updateDepth_ = 0;
    bool pendingText_ = false;
    bool pendingReset_ = false;
    bool pendingSelection_ = false;
};

}  // namespace core
