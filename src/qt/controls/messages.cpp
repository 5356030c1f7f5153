/*
 * Builds each message box on the stack, runs it to its end and, for the question, turns the button
 * clicked into an answer. Both public functions go through run(), which enters the box's own modal
 * loop or, when a callback is set, shows the box and calls that instead. Either way the box is
 * closed when run() returns, and only then is the click read.
 */
#include "qt/controls/messages.h"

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
            QRect frame(QPoint(), frameGeometry().size());
            frame.moveCenter(screen->availableGeometry().center());
            move(frame.topLeft());
        }
    }
};

QString toQString(std::u16string_view text) {
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

BoxAnswerer& answerer() {
    static BoxAnswerer a;
    return a;
}

void run(QMessageBox& box) {
    if (!answerer()) {
        box.exec();
        return;
    }
    // exec() makes a box modal by itself but show() does not, and Qt applies a new modality only
    // when a window is next shown, so it is set first.
    box.setWindowModality(Qt::ApplicationModal);
    box.show();
    answerer()(box);
    if (box.isVisible()) box.close();
}

}  // namespace

BoxAnswerer setBoxAnswerer(BoxAnswerer a) {
    // After the swap `a` holds the callback set before, so the caller can put it back later.
    std::swap(answerer(), a);
    return a;
}

void showErrorBox(const QString& text) {
    const QString title = QCoreApplication::applicationName();
    QMessageBox box(QMessageBox::Critical, title, text, QMessageBox::Ok, QApplication::activeWindow());
    box.setAccessibleName(title);
    run(box);
}

behaviour::Answer askConfirm(const QString& text) {
    using behaviour::Answer;
    const QString title = toQString(behaviour::kConfirmTitle);
    ScreenCentredBox box(QMessageBox::Question, title, text, QMessageBox::NoButton, QApplication::activeWindow());
    box.setAccessibleName(title);
    QPushButton* yes = box.addButton(toQString(behaviour::kYesButton), QMessageBox::YesRole);
    QPushButton* no = box.addButton(toQString(behaviour::kNoButton), QMessageBox::NoRole);
    QPushButton* cancel = box.addButton(toQString(behaviour::kCancelButton), QMessageBox::RejectRole);
    box.setDefaultButton(yes);
    box.setEscapeButton(cancel);  // Escape and the close box
    run(box);

    // Whatever is neither Yes nor No, a null clickedButton() included, counts as Cancel.
    const QAbstractButton* clicked = box.clickedButton();
    if (clicked == yes) return Answer::Yes;
    if (clicked == no) return Answer::No;
    return Answer::Cancel;
}

}  // namespace platform
