/*
 * Passes the behaviour's calls on to the find dialog, the message boxes and the two pages, turning
 * UTF-16 strings into QString and back on the way; apart from the references it is given, it keeps
 * no state.
 */
#include "qt/window/formcontrols.h"

#include <QPoint>
#include <QString>

#include "qt/controls/messages.h"

namespace {
// The size goes along because a string view need not end in a null character.
QString toQString(std::u16string_view s) { return QString::fromUtf16(s.data(), static_cast<qsizetype>(s.size())); }
}  // namespace

std::u16string FindDialogControl::findText() const { return dialog_.findText().toStdU16String(); }
bool FindDialogControl::matchCase() const { return dialog_.matchCase(); }
void FindDialogControl::setFindText(std::u16string_view text) { dialog_.setFindText(toQString(text)); }
void FindDialogControl::takeSearch(std::u16string_view text, bool matchCase) {
    dialog_.takeSearch(toQString(text), matchCase);
}
void FindDialogControl::setPosition(int x, int y) { dialog_.setPosition(QPoint(x, y)); }
void FindDialogControl::execute() { dialog_.execute(); }
void FindDialogControl::close() { dialog_.closeDialog(); }
bool FindDialogControl::isOpen() const { return dialog_.isOpen(); }

behaviour::Answer BoxesControl::askConfirm(std::u16string_view text) { return platform::askConfirm(toQString(text)); }

void BoxesControl::showError(std::u16string_view text) { platform::showErrorBox(toQString(text)); }

void PagesControl::showPage(int page) {
    // Page 1 is hidden before page 2 shows, and shown before page 2 hides.
    if (page == 2) {
        page1_.hide();
        page2_.show();
    } else {
        // Any number but 2 lands here. shownPage() looks at page1_ alone, so both pages have to
        // change together.
        page1_.show();
        page2_.hide();
    }
}
