// The program's message boxes: the error box that shows a failure and the
// not-found question of the search.
#pragma once

#include <functional>

#include <QString>

#include "behaviour/vocabulary.h"

class QMessageBox;

namespace platform {

// Modal error box: error icon, one OK button, title = the application title;
// `text` is shown as it is.
void showErrorBox(const QString& text);

// Modal confirmation box centred on the screen: question icon, the title and
// buttons of behaviour's vocabulary, Yes the default; Escape and the close
// box answer Cancel.
behaviour::Answer askConfirm(const QString& text);

// Where a box is answered. Normally nobody is set: a box runs its own modal
// loop until the reader closes it. With an answerer set, each box is shown
// (modal, in its place) and handed to it instead; the answerer closes it as
// a reader would (a button, a key, the close box) and the box's answer is
// read as usual. A box left open is closed as the close box does. Returns
// the answerer set before.
using BoxAnswerer = std::function<void(QMessageBox& box)>;
BoxAnswerer setBoxAnswerer(BoxAnswerer answerer);

}  // namespace platform
