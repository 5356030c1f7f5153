// The program's message boxes: the error box that shows a failure and the
// not-found question of the search.
#pragma once

#include <QString>

class QWidget;

namespace platform {

// Text of the error box: the message, with a full stop appended when it is not
// empty and its last character sorts after '.'.
QString errorBoxText(const QString& message);

// Modal error box: error icon, one OK button, title = the application title.
void showErrorBox(const QString& message);

enum class Answer { Yes, No, Cancel };

// Modal confirmation box centred on the screen: question icon, title
// "Confirm", buttons "&Yes" (default), "&No", "Cancel"; Escape and the close
// box answer Cancel.
Answer askConfirm(const QString& text);

}  // namespace platform
