#include "aboutrows.h"

#include "cp1251.h"
#include "textview.h"

namespace about {

namespace {
constexpr int kMaxPadding = 2048;

// Whether the text just written to display row `row` ends inside that row:
// the caret stands in it, and the row ends with the text itself or with a
// line break rather than by wrapping onto the next row.
bool endsInsideItsRow(const core::TextView& view, int row) {
    if (row >= view.rowCount()) return false;
    const core::Offset end = view.rowStart(row) + view.rowLength(row);
    if (view.selStart() + view.selLength() > end) return false;
    return end == view.length() || view.wholeText()[static_cast<std::size_t>(end)] == '\r';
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
        // caret until one of them wraps: the text runs over as the others do,
        // and the line break moves on after the next text. Spaces without
        // width never wrap, and no real view is wider than a few hundred
        // spaces: past that, nothing more is added.
        if (row + 1 < kAboutRowCount)
            for (int added = 0; added < kMaxPadding && endsInsideItsRow(view, row); ++added)
                view.replaceSelection(" ");
    }
}

}  // namespace about
