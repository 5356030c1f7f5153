/*
 * Selects a display row, start first because the length counts from it, then replaces it.
 */
#include "textview.h"

namespace core {

void writeRow(TextView& view, RowIndex row, std::string_view s) {
    if (row < 0 || row >= view.rowCount()) return;
    TextView::UpdateGuard oneRepaint(view);
    view.setSelStart(view.rowStart(row));
    view.setSelLength(view.rowLength(row));
    view.replaceSelection(s);
}

}  // namespace core
