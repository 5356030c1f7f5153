// TFindDialog: a small modeless find dialog with a find-what field (at most
// kFindTextMax characters), a match-case box, Find Next (default button) and
// Cancel. What it keeps between openings, its term and its place, follows
// behaviour::FindDialogMemory.
//
// Its texts are Russian, as the system's find dialog is on a Russian system:
// title "Найти", "&Что:", "С &учётом регистра", "Найти &далее", "Отмена".
//
// Keyboard: Tab and Shift+Tab go round the field, the match-case box, Find
// Next and Cancel; Alt with the underlined letter reaches the field, the box
// and Find Next; Enter presses the focused button, or Find Next when the focus
// is in the field or on the box; Escape is Cancel. The dialog keeps this order
// whatever its owner does to the focus policies of its descendants: it sets
// them again each time it is shown.
//
// Screen readers read the field through a text interface of its own: one
// attribute run over the whole text, carrying the language of the program.
// Opening, the dialog is shown and activated before its field is filled and
// focused (presentWindow()), so that a reader announces the dialog first.
#pragma once

#include <QDialog>
#include <QPoint>
#include <QString>

#include "behaviour/findmemory.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace platform {

// A find-what field as the find dialog has it: a line edit that screen
// readers read in full, in the program's language.
QLineEdit* makeFindWhatField(QWidget* parent);
// Puts `text` in such a field, all of it selected, without telling screen
// readers of the edit (they read the field whole when it takes the focus).
void fillFindWhatField(QLineEdit* field, const QString& text);

class TFindDialog : public QDialog {
    Q_OBJECT
public:
    explicit TFindDialog(QWidget* owner);

    QString findText() const;          // the field's content while open, else the kept text
    void setFindText(const QString&);  // kept; shown when the dialog is next created/opened
    bool matchCase() const;
    // Makes `text` the term and `matchCase` the box's state, in the field
    // and the box of an open dialog too.
    void takeSearch(const QString& text, bool matchCase);

    QPoint position() const;  // kept position, screen coordinates
    void setPosition(QPoint screenPos);

    // Opens the dialog modeless at the kept position, or, when it is already
    // open, only brings it to the front (its field keeps what it shows).
    void execute();
    // Closes the dialog (as Cancel does).
    void closeDialog();
    bool isOpen() const;

signals:
    // Find Next pressed (or Enter in the field).
    void find();

public slots:
    // Every way of closing (Cancel, Escape, the close box, closeDialog())
    // ends here: the dialog keeps the place where it stood.
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void findNext();
    void takeKeyboardOrder();

    QLineEdit* field_;
    QCheckBox* matchCase_;
    QPushButton* findNext_;
    QPushButton* cancel_;
    behaviour::FindDialogMemory memory_;  // until a position is set or taken, the dialog opens over its owner
};

}  // namespace platform
