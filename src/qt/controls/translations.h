// Qt's own texts in Russian: the print dialog, the standard dialogs, menus
// and buttons Qt draws itself speak the program's language. The
// translations come from Debian's qt6-translations-l10n; without them Qt
// keeps its English.
#pragma once

namespace platform {

// Installs Qt's Russian translations in the running application (once;
// loading them costs nothing measurable at start-up). Returns whether they
// were found.
bool installQtTranslations();

}  // namespace platform
