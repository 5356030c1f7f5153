// Printing on Qt: Qt's print dialog (QPrintDialog) for what the view shows,
// then the job drawn with QPainter on the QPrinter chosen, a page at a time
// between events, with its progress and a Cancel that stops at once. Which
// rows go on which page, and what the header and footer say, is the
// behaviour's page rule (printpages.h); this measures the printer's font and
// draws.
#pragma once

#include <QObject>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "behaviour/printjob.h"

class QPrinter;
class QProgressDialog;
class QTimer;
class QWidget;

namespace behaviour {
class Boxes;
}

class PrintControl final : public QObject {
    Q_OBJECT
public:
    // What the view shows (printsource.h): its text, whole or the selection;
    // the caption over its pages; whether there is a selection.
    struct Source {
        std::function<std::string(bool selectionOnly)> text;
        std::function<std::u16string()> header;
        std::function<bool()> hasSelection;
        // The font family the pages are set in: the view's own, or the
        // monospace choice's while the view shows it, so that tables keep
        // their columns on paper too.
        std::function<QString()> family;
    };

    // `window` owns the dialogs; failures go to `boxes`.
    PrintControl(QWidget& window, behaviour::Boxes& boxes, Source source);
    ~PrintControl() override;

    // Ctrl+P, "&Печать…": the print dialog, its page count given, then the
    // job. Nothing while a job runs.
    void print();
    // The job on `printer` as the dialog left it: the selection or the
    // pages in `spans` (every page when empty). Returns at once; the job
    // runs between events, and finished() comes when it has ended.
    void start(std::unique_ptr<QPrinter> printer, bool selectionOnly, std::vector<behaviour::print::PageSpan> spans);
    bool busy() const { return job_ != nullptr; }
    // The pages the job has, once started.
    int pageCount() const;
    // The pages the dialog left chosen on `printer`: none for every page.
    static std::vector<behaviour::print::PageSpan> chosenPages(const QPrinter& printer);

signals:
    void finished();

private:
    struct Setup;
    std::unique_ptr<Setup> measure(QPrinter& printer) const;
    std::unique_ptr<behaviour::print::Pagination> paginate(const Setup& setup, std::string text) const;
    void printSome();
    void end();

    QWidget& window_;
    behaviour::Boxes& boxes_;
    Source source_;

    std::unique_ptr<QPrinter> printer_;
    std::unique_ptr<Setup> setup_;
    std::unique_ptr<behaviour::print::Pagination> pages_;
    std::unique_ptr<behaviour::print::PrintTarget> target_;
    std::unique_ptr<behaviour::print::PrintJob> job_;
    QProgressDialog* progress_ = nullptr;
    QTimer* pump_ = nullptr;
};
