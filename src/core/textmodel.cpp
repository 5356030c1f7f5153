/*
 * Holds the view's text with its selection, scroll position and wrapped row starts, and tells
 * listeners when text or selection changes. Text edits and new metrics only empty the row cache;
 * the next row query lays the text out again. Edits set pending flags and then try to deliver
 * them, so changes made inside an update block reach listeners merged, once the outermost block
 * ends.
 */
#include "textmodel.h"

#include <algorithm>

#include "failure.h"
#include "textunits.h"

namespace core {

TextModel::TextModel(std::size_t capacity) : capacity_(std::min(capacity, kDefaultCapacity)) {}

void TextModel::checkCapacity(std::size_t size) const {
    if (size > capacity_) throw Failure(kCapacityMessage);
}

void TextModel::setText(std::string text) {
    // Checked before anything is touched, so a text that is too long throws and leaves the old
    // text and selection as they were.
    checkCapacity(text.size());
    text_ = std::move(text);
    rows_.clear();
    anchor_ = caret_ = 0;
    top_ = 0;
    notifyText(true);
}

void TextModel::clear() {
    text_.clear();
    text_.shrink_to_fit();
    rows_.clear();
    anchor_ = caret_ = 0;
    top_ = 0;
    notifyText(true);
}

void TextModel::replaceSelection(std::string_view s) {
    const Offset start = selStart();
    const Offset len = selLength();
    // The size after the edit: the selected bytes go and the new ones come, so a full text still
    // takes a replacement no longer than its selection.
    checkCapacity(text_.size() - static_cast<std::size_t>(len) + s.size());
    text_.replace(static_cast<std::size_t>(start), static_cast<std::size_t>(len), s);
    rows_.clear();
    anchor_ = caret_ = start + static_cast<Offset>(s.size());
    notifyText(false);
}

void TextModel::setSelStart(Offset start) {
    if (start < 0) {
        anchor_ = caret_;
    } else {
        anchor_ = caret_ = std::min(start, length());
    }
    notifySelection();
}

void TextModel::setSelLength(Offset len) {
    const Offset start = selStart();
    // Added in 64 bits, because start plus a very large length would overflow Offset before the
    // clamp to the text's end.
    const Offset end = len <= 0 ? start : static_cast<Offset>(std::min<std::int64_t>(std::int64_t{start} + len, length()));
    anchor_ = start;
    caret_ = end;
    notifySelection();
}

void TextModel::setSelection(Offset anchor, Offset caret) {
    anchor_ = std::clamp<Offset>(anchor, 0, length());
    caret_ = std::clamp<Offset>(caret, 0, length());
    notifySelection();
}

void TextModel::setMetrics(const Metrics& metrics) {
    if (metrics.width == metrics_.width && metrics.tabStop == metrics_.tabStop && metrics.advance == metrics_.advance)
        return;
    metrics_ = metrics;
    rows_.clear();
}

const std::vector<Offset>& TextModel::rows() const {
    // Empty means stale: layoutRows gives at least one row even for an empty text, so a finished
    // layout is never mistaken for a missing one.
    if (rows_.empty()) rows_ = layoutRows(text_, metrics_);
    return rows_;
}

Offset TextModel::rowStart(RowIndex row) const {
    const auto& r = rows();
    if (row < 0) return 0;
    if (row >= static_cast<RowIndex>(r.size())) return length();
    return r[static_cast<std::size_t>(row)];
}

Offset TextModel::rowEnd(RowIndex row) const {
    const auto& r = rows();
    if (row < 0) return rowEnd(0);
    if (row + 1 >= static_cast<RowIndex>(r.size())) return length();
    const Offset end = r[static_cast<std::size_t>(row) + 1];
    // A row ended by CR LF stops before the pair, a wrapped row at the next row's start. For
    // "ab\r\ncd" with rows 0 and 4, row 0 ends at 2.
    return lineBreakAt(text_, end - 2) ? end - 2 : end;
}

RowIndex TextModel::rowOfOffset(Offset offset) const {
    const auto& r = rows();
    if (offset <= 0) return 0;
    // Finds the last row starting at or before the offset: with rows 0 and 4, offset 3 gives row 0
    // and offset 4 gives row 1.
    const auto it = std::upper_bound(r.begin(), r.end(), std::min(offset, length()));
    return std::max<RowIndex>(0, static_cast<RowIndex>(it - r.begin()) - 1);
}

Offset TextModel::firstVisible() const {
    if (scrollGet_) return scrollGet_();
    return rowStart(rowOfOffset(top_));
}

void TextModel::setFirstVisible(Offset offset) {
    offset = std::clamp<Offset>(offset, 0, length());
    if (scrollSet_) {
        scrollSet_(offset);
        return;
    }
    top_ = offset;
}

void TextModel::addListener(TextModelListener* listener) {
    if (listener && std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end())
        listeners_.push_back(listener);
}

void TextModel::removeListener(TextModelListener* listener) {
    listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), listener), listeners_.end());
}

void TextModel::notifyText(bool reset) {
    pendingText_ = true;
    // Once set, a reset survives later plain edits until it is delivered.
    pendingReset_ = pendingReset_ || reset;
    pendingSelection_ = true;
    deliver();
}

void TextModel::notifySelection() {
    pendingSelection_ = true;
    deliver();
}

// Indexes, not iterators: a listener may remove itself while it is told.
void TextModel::deliver() {
    if (updateDepth_ > 0 || listeners_.empty()) return;
    const bool text = pendingText_, reset = pendingReset_, selection = pendingSelection_ || pendingText_;
    // Cleared before the calls, so a change made by a listener is recorded afresh and not wiped
    // afterwards.
    pendingText_ = pendingReset_ = pendingSelection_ = false;
    if (text)
        for (std::size_t i = 0; i < listeners_.size(); ++i) listeners_[i]->textChanged(reset);
    if (selection)
        for (std::size_t i = 0; i < listeners_.size(); ++i) listeners_[i]->selectionChanged();
}

void TextModel::endUpdate() {
    --updateDepth_;
    deliver();
}

}  // namespace core
