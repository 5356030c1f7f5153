#include "aboutrows.h"

#include <algorithm>

#include "cp1251.h"
#include "textview.h"

namespace about {

namespace {
// More spaces than any row of a real view holds: where spaces never wrap
// (they have no width, or the view lets them hang past its edge), padding
// stops there.
constexpr int kMaxPadding = 1024;

// Whether the text just written to display row `row` ends inside that row:
// the caret stands in it, and the row ends with the text or with a line break
// rather than by wrapping onto the next row.
bool endsInsideItsRow(const core::TextView& view, int row) {
    const core::Offset end = view.rowStart(row) + view.rowLength(row);
    if (view.selStart() > end) return false;
    return row + 1 >= view.rowCount() || view.rowStart(row + 1) != end;
}
}  // namespace

std::string aboutRowText(int row) {
    if (row < 0 || row >= kAboutRowCount) return {};
    const AboutRow& r = AboutRows[static_cast<std::size_t>(row)];
    std::string text(static_cast<std::size_t>(r.leading), ' ');
    text += core::cp1251::encode(r.words).value_or(std::string());
    text.append(static_cast<std::size_t>(r.trailing), ' ');
    return text;
}

void writeAboutPage(core::TextView& view) {
    core::TextView::UpdateGuard oneRepaint(view);
    for (int row = 0; row < kAboutRowCount; ++row) {
        core::writeRow(view, row, aboutRowText(row));
        // Each text's trailing spaces are meant to run over onto the next row,
        // which the next text then replaces. Where this view's font and width
        // let a text end inside its row, the next row would exist only
        // through the line break after it (or not at all), and that line break
        // would stay between two texts of the page. So spaces are added at the
        // caret until one wraps: the text runs over as the others do, and the
        // line break moves on after the next text. They are added 1, 2, 4 ...
        // at a time, so that a view that lays its text out again on every
        // change does so a few times only; the spaces that went over stand at
        // the start of the next row, which the next text replaces whole.
        if (row + 1 < kAboutRowCount)
            for (int added = 0, batch = 1; added < kMaxPadding && endsInsideItsRow(view, row); batch *= 2) {
                batch = std::min(batch, kMaxPadding - added);
                view.replaceSelection(std::string(static_cast<std::size_t>(batch), ' '));
                added += batch;
            }
    }
}

}  // namespace about
