/*
 * Builds the two modal message boxes and runs each with exec(), which blocks the caller in a
 * nested event loop until the box closes, so timers and other events still run meanwhile. Both
 * boxes live on the stack and take the active window as parent. The error box only informs, while
 * the question turns the clicked button into an Answer.
 */
#include "messages.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>

namespace platform {

namespace {

// A message box that places itself in the middle of the primary screen's
// work area once it knows its size (QMessageBox settles its size when shown).
class ScreenCentredBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent* event) override {
        QMessageBox::showEvent(event);
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            // The frame counts, not just the contents: in a 1920 x 1040 work area at the origin, a
            // 400 x 200 frame lands at (760, 420).
            QRect frame(QPoint(), frameGeometry().size());
            frame.moveCenter(screen->availableGeometry().center());
            move(frame.topLeft());
        }
    }
};

}  // namespace

QString errorBoxText(const QString& message) {
    // The empty test must come first, as back() needs a character. "Failed" gains a stop, while
    // "Failed." and "Failed!" stay as they are, since '!' sorts before '.'.
    if (!message.isEmpty() && message.back() > u'.') return message + u'.';
    return message;
}

void showErrorBox(const QString& message) {
    const QString title = QCoreApplication::applicationName();
    QMessageBox box(QMessageBox::Critical, title, errorBoxText(message), QMessageBox::Ok,
                    QApplication::activeWindow());
    box.setAccessibleName(title);
    box.exec();
}

Answer askConfirm(const QString& text) {
    const QString title = QStringLiteral("Confirm");
    ScreenCentredBox box(QMessageBox::Question, title, text, QMessageBox::NoButton,
                         QApplication::activeWindow());
    box.setAccessibleName(title);
    QPushButton* yes = box.addButton(QStringLiteral("&Yes"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QStringLiteral("&No"), QMessageBox::NoRole);
    QPushButton* cancel = box.addButton(QStringLiteral("Cancel"), QMessageBox::RejectRole);
    box.setDefaultButton(yes);
    box.setEscapeButton(cancel);  // Escape and the close box
    box.exec();

    const QAbstractButton* clicked = box.clickedButton();
    if (clicked == yes) return Answer::Yes;
    if (clicked == no) return Answer::No;
    // Cancel is also the answer when clickedButton() is neither of the other two, null included.
    return Answer::Cancel;
}

}  // namespace platform
