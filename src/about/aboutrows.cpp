#include "aboutrows.h"

#include "cp1251.h"

namespace about {

std::string aboutRowText(int row) {
    if (row < 0 || row >= kAboutRowCount) return {};
    const AboutRow& r = AboutRows[static_cast<std::size_t>(row)];
    std::string text(static_cast<std::size_t>(r.leading), ' ');
    text += core::cp1251::encode(r.words).value_or(std::string());
    text.append(static_cast<std::size_t>(r.trailing), ' ');
    return text;
}

void writeAboutPage(core::TextModel& view) {
    core::TextModel::UpdateGuard oneRepaint(view);
    for (int row = 0; row < kAboutRowCount; ++row) view.writeRow(row, aboutRowText(row));
}

}  // namespace about
