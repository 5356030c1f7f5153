// Printing on Windows: the system's print dialog (PrintDlgEx) for what the
// view shows, then the job drawn with GDI on the printer's device context
// (StartDoc, StartPage ...), a page at a time, with a small window that
// shows its progress and a Cancel that stops at once. Which rows go on which
// page, and what the header and footer say, is the behaviour's page rule
// (printpages.h); this measures the printer's font and draws.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

namespace win {

class PrintControl {
public:
    // What the view shows (printsource.h): its text, whole or the selection;
    // the caption over its pages; whether there is a selection.
    struct Source {
        std::function<std::string(bool selectionOnly)> text;
        std::function<std::u16string()> header;
        std::function<bool()> hasSelection;
        // The face the pages are set in: empty for the printer's form of
        // the view's own font; the monospace choice's face while the view
        // shows it, so that tables keep their columns on paper too.
        std::function<std::wstring()> face;
    };

    // `owner` is the main window: the dialog's and the boxes' owner,
    // disabled while a job prints.
    PrintControl(HWND owner, Source source);

    // Ctrl+P, "&Печать…": the print dialog, its page count given, then the
    // job. Nothing while a job runs.
    void print();

private:
    HWND owner_;
    Source source_;
    bool busy_ = false;
};

}  // namespace win
