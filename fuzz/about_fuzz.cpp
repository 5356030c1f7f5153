// The text view's model under random edits, and the about page's 23 row
// writes on random metrics and starting texts. After every step the model
// must hold together: caret and anchor inside the text, the cached rows equal
// to a fresh layout, rows consistent with their starts and ends, listeners
// told only once a guard is gone. Each edit must do what it promises, and a
// refused edit (capacity) must change nothing.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "aboutrows.h"
#include "failure.h"
#include "fuzzsupport.h"
#include "normalise.h"
#include "textmodel.h"

namespace {

using core::Offset;
using core::RowIndex;
using core::TextModel;

bool onlyCrLfPairs(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n')) return false;
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) return false;
    }
    return true;
}

void checkModel(const TextModel& view) {
    const Offset length = view.length();
    FUZZ_CHECK(static_cast<std::size_t>(length) == view.text().size());
    FUZZ_CHECK(view.anchor() >= 0 && view.anchor() <= length);
    FUZZ_CHECK(view.caret() >= 0 && view.caret() <= length);
    FUZZ_CHECK(view.selStart() + view.selLength() <= length);

    const auto& rows = view.rows();
    FUZZ_CHECK(rows == core::layoutRows(view.text(), view.metrics()));  // the cache is never stale
    const RowIndex count = view.rowCount();
    FUZZ_CHECK(count >= 1 && view.rowStart(0) == 0);
    for (RowIndex r = 0; r < count; ++r) {
        const Offset start = view.rowStart(r), end = view.rowEnd(r);
        FUZZ_CHECK(start <= end && end <= length);
        if (r + 1 < count) {
            const Offset next = view.rowStart(r + 1);
            FUZZ_CHECK(end <= next && next - end <= 2);
            FUZZ_CHECK(view.rowOfOffset(next - 1) == r);
        }
        FUZZ_CHECK(view.rowOfOffset(start) == r);
    }
    FUZZ_CHECK(view.rowOfOffset(-1) == 0 && view.rowOfOffset(length + 1) == count - 1);
    FUZZ_CHECK(view.rowStart(-1) == 0 && view.rowStart(count) == length && view.rowEnd(count) == length);
}

// Counts the calls, and checks the model each time it is told.
struct Listener : core::TextModelListener {
    const TextModel* view = nullptr;
    bool guarded = false;
    int texts = 0, selections = 0;
    void textChanged(bool) override {
        FUZZ_CHECK(!guarded);
        ++texts;
        checkModel(*view);
    }
    void selectionChanged() override {
        FUZZ_CHECK(!guarded);
        ++selections;
        checkModel(*view);
    }
};

std::string pickInsert(FuzzedDataProvider& in) {
    return core::normaliseLineBreaks(fuzz::pickText(in, in.ConsumeIntegralInRange<std::size_t>(0, 24)));
}

// One random edit or selection change, checked against what it promises.
void step(FuzzedDataProvider& in, TextModel& view) {
    const std::string before = view.text();
    const Offset anchor = view.anchor(), caret = view.caret(), start = view.selStart(), len = view.selLength();
    switch (in.ConsumeIntegralInRange(0, 7)) {
    case 0: {  // write a row, as the about page does
        const RowIndex row = in.ConsumeIntegralInRange<RowIndex>(-1, view.rowCount());
        const std::string s = pickInsert(in);
        const bool exists = row >= 0 && row < view.rowCount();
        const Offset rs = view.rowStart(row), re = view.rowEnd(row);
        try {
            view.writeRow(row, s);
        } catch (const core::Failure&) {
            FUZZ_CHECK(exists && view.text() == before && before.size() - static_cast<std::size_t>(re - rs) + s.size() > view.capacity());
            break;
        }
        if (!exists) {
            FUZZ_CHECK(view.text() == before && view.anchor() == anchor && view.caret() == caret);
            break;
        }
        FUZZ_CHECK(view.text() == before.substr(0, static_cast<std::size_t>(rs)) + s + before.substr(static_cast<std::size_t>(re)));
        FUZZ_CHECK(view.anchor() == rs + static_cast<Offset>(s.size()) && view.caret() == view.anchor());
        if (onlyCrLfPairs(before)) FUZZ_CHECK(onlyCrLfPairs(view.text()));  // a row write never splits a pair
        break;
    }
    case 1: {
        const std::string s = pickInsert(in);
        try {
            view.replaceSelection(s);
        } catch (const core::Failure&) {
            FUZZ_CHECK(view.text() == before && view.anchor() == anchor && view.caret() == caret);
            break;
        }
        FUZZ_CHECK(view.text() == before.substr(0, static_cast<std::size_t>(start)) + s +
                                      before.substr(static_cast<std::size_t>(start + len)));
        FUZZ_CHECK(view.caret() == start + static_cast<Offset>(s.size()) && view.anchor() == view.caret());
        break;
    }
    case 2: {
        const Offset a = in.ConsumeIntegral<Offset>(), c = in.ConsumeIntegralInRange<Offset>(-2, view.length() + 2);
        view.setSelection(a, c);
        FUZZ_CHECK(view.anchor() == std::clamp<Offset>(a, 0, view.length()));
        FUZZ_CHECK(view.caret() == std::clamp<Offset>(c, 0, view.length()));
        break;
    }
    case 3: {
        const Offset at = in.ConsumeIntegralInRange<Offset>(-2, view.length() + 2);
        view.setSelStart(at);
        const Offset expected = at < 0 ? caret : std::min(at, view.length());
        FUZZ_CHECK(view.anchor() == expected && view.caret() == expected);
        break;
    }
    case 4: {
        const Offset n = in.ConsumeIntegral<Offset>();
        view.setSelLength(n);
        FUZZ_CHECK(view.anchor() == start);
        FUZZ_CHECK(view.caret() == (n <= 0 ? start : static_cast<Offset>(std::min<std::int64_t>(std::int64_t{start} + n, view.length()))));
        break;
    }
    case 5: view.setMetrics(fuzz::pickMetrics(in)); break;
    case 6: {
        std::string s = pickInsert(in);
        const std::string copy = s;
        try {
            view.setText(std::move(s));
        } catch (const core::Failure&) {
            FUZZ_CHECK(view.text() == before && copy.size() > view.capacity());
            break;
        }
        FUZZ_CHECK(view.text() == copy && view.caret() == 0 && view.anchor() == 0);
        break;
    }
    default: view.setCapacity(in.ConsumeIntegralInRange<std::size_t>(0, 4096)); break;
    }
}

// Written into an empty view or its one empty line, with spaces that take
// room and every text's leading spaces and words fitting in a row: each text
// begins its own display row, the caret ends after the last one, and the one
// empty line's line break, if the view held it, stands right there.
void checkAboutPage(const TextModel& view, bool heldLineBreak) {
    const core::Metrics& m = view.metrics();
    if (m.advance[' '] <= 0 || view.capacity() < TextModel::kDefaultCapacity) return;
    std::int64_t widest = 0;
    for (int row = 0; row < about::kAboutRowCount; ++row) {
        const std::string text = about::aboutRowText(row);
        std::int64_t w = 0;
        for (std::size_t i = 0; i <= text.find_last_not_of(' ') && i < text.size(); ++i)
            w += m.advance[static_cast<unsigned char>(text[i])];
        widest = std::max(widest, w);
    }
    if (widest > m.width) return;
    for (int row = 0; row < about::kAboutRowCount; ++row) {
        const std::string text = about::aboutRowText(row);
        const std::string words = text.substr(0, text.find_last_not_of(' ') + 1);
        FUZZ_CHECK(view.text().compare(static_cast<std::size_t>(view.rowStart(row)), words.size(), words) == 0);
    }
    FUZZ_CHECK(view.caret() == view.rowStart(22) + static_cast<Offset>(about::aboutRowText(22).size()));
    const auto caret = static_cast<std::size_t>(view.caret());
    FUZZ_CHECK(view.text().find("\r\n") == (heldLineBreak ? caret : std::string::npos));
    if (heldLineBreak) FUZZ_CHECK(view.text().find("\r\n", caret + 2) == std::string::npos);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    TextModel view;
    Listener listener;
    listener.view = &view;
    view.addListener(&listener);
    view.setMetrics(fuzz::pickMetrics(in));
    // The program writes the page into its one empty line at start-up, or
    // into the emptied view; any other text is a test of robustness only.
    switch (in.ConsumeIntegralInRange(0, 2)) {
    case 0: view.setText("\r\n"); break;
    case 1: view.clear(); break;
    default:
        view.setText(core::normaliseLineBreaks(fuzz::pickText(in, in.ConsumeIntegralInRange<std::size_t>(0, 256))));
        break;
    }
    checkModel(view);

    const int edits = in.ConsumeBool() ? 0 : in.ConsumeIntegralInRange(1, 16);
    for (int i = 0; i < edits && in.remaining_bytes() > 0; ++i) {
        const bool guard = in.ConsumeBool();
        const int texts = listener.texts;
        if (guard) {
            TextModel::UpdateGuard hold(view);
            listener.guarded = true;
            step(in, view);
            listener.guarded = false;
        } else {
            step(in, view);
        }
        if (guard) FUZZ_CHECK(listener.texts - texts <= 1);  // one repaint for the whole guarded step
        checkModel(view);
    }

    // Padding adds a space at a time, each laid out again; a view more than
    // 512 spaces wide is no view, and would only make the run slow.
    const core::Metrics& m = view.metrics();
    if (m.advance[' '] > 0 && m.width / m.advance[' '] > 512) return 0;
    const bool heldLineBreak = view.text() == "\r\n";
    const bool programStart = view.text().empty() || heldLineBreak;
    try {
        about::writeAboutPage(view);
    } catch (const core::Failure&) {
        // Only a view too small for the page refuses it.
        FUZZ_CHECK(view.capacity() < TextModel::kDefaultCapacity);
        checkModel(view);
        return 0;
    }
    checkModel(view);
    if (programStart) checkAboutPage(view, heldLineBreak);
    return 0;
}
