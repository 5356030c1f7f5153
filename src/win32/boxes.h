// The program's two kinds of message box, both the system's own MessageBoxW:
// the error box that shows a failure, and the search's not-found question.
// Either is modal for every window of the program (the find dialog too).
#pragma once

#include <windows.h>

#include <string>

#include "behaviour/vocabulary.h"

namespace win {

// The application title: the program's file name without its extension.
std::wstring applicationTitle();

// Error icon, one OK button, title = applicationTitle(). `text` is shown as
// given.
void showErrorBox(HWND owner, const std::wstring& text);

// Question-mark icon, the title and buttons of behaviour's vocabulary
// whatever the system's language, Yes the default, centred on the screen;
// Escape and the close box answer Cancel.
behaviour::Answer askConfirm(HWND owner, const std::wstring& text);

}  // namespace win
