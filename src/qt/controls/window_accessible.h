// What screen readers see of the program's windows as a whole:
//
// - a top-level window made of a plain widget (the main window) is a frame
//   named by its caption, not an anonymous filler, so a reader can say which
//   window it is in;
// - the program's language is Russian (its captions, entries and chapters),
//   which the accessibility bridge reports as the application's locale, and
//   which the text interfaces give as the language of their text;
// - when the program shows or hides part of a window (a page of entries), a
//   reader that already knows the controls there learns that they became
//   visible or invisible: Qt's Linux bridge reports only that they started or
//   stopped "showing", and a reader keeps the "visible" state it first saw.
//
// installWindowAccessibility() sets all three up; the program calls it once,
// right after creating the application object and before any window exists.
#pragma once

class QAccessibleInterface;
class QObject;
class QString;

namespace platform {

void installWindowAccessibility();

// The interface of a top-level plain widget: role Window (a frame on AT-SPI),
// named by the window's caption. Null for anything else.
QAccessibleInterface* windowInterface(const QString& className, QObject* object);

// The program's language as a text attribute, in the form text interfaces
// return their attributes in ("language:ru;").
QString languageAttribute();

}  // namespace platform
