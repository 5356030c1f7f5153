#include "aboutrows.h"

#include "cp1251.h"
#include "textview.h"

namespace about {

namespace {
constexpr int kMaxPadding = 2048;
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
        // let them end inside the row, more spaces are added at the caret
        // until one of them wraps, so that the next text still starts a row.
        // No real view is wider than a few hundred spaces: past that (spaces
        // without width never wrap), nothing more is added.
        if (row + 1 < kAboutRowCount)
            for (int added = 0; added < kMaxPadding && view.rowCount() <= row + 1 &&
                                view.rowStart(row) + view.rowLength(row) == view.length();
                 ++added)
                view.replaceSelection(" ");
    }
}

}  // namespace about
