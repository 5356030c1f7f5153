// TFindDialog: a small modeless find dialog with a find-what field (at most
// 255 characters), a match-case box, Find Next (default button, Enter) and
// Cancel (Escape). Like the Windows common find dialog, it keeps the last
// position set and, when it closes, takes the place where it then stood; a new
// position is applied only when it differs from the one kept.
#pragma once

#include <QDialog>
#include <QPoint>
#include <QString>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace platform {

class TFindDialog : public QDialog {
    Q_OBJECT
public:
    explicit TFindDialog(QWidget* owner);

    QString findText() const;          // the field's content while open, else the kept text
    void setFindText(const QString&);  // kept; shown when the dialog is next created/opened
    bool matchCase() const;

    QPoint position() const;            // kept position, screen coordinates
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

private:
    void findNext();

    QLineEdit* field_;
    QCheckBox* matchCase_;
    QPushButton* findNext_;
    QPushButton* cancel_;
    QString keptText_;
    QPoint keptPos_;
    bool hasPosition_ = false;  // until a position is set or taken, the dialog opens over its owner
};

}  // namespace platform
