#include "finddialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "placement.h"

namespace platform {

namespace {
constexpr int kMaxFindLength = 255;  // the find-what buffer holds 255 characters
constexpr int kFieldWidth = 192;     // about 128 dialog units at the default font
}  // namespace

TFindDialog::TFindDialog(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      field_(new QLineEdit(this)),
      matchCase_(new QCheckBox(tr("Match &case"), this)),
      findNext_(new QPushButton(tr("&Find Next"), this)),
      cancel_(new QPushButton(tr("Cancel"), this)) {
    setWindowTitle(tr("Find"));
    setModal(false);

    auto* label = new QLabel(tr("Fi&nd what:"), this);
    label->setBuddy(field_);
    field_->setMaxLength(kMaxFindLength);
    field_->setMinimumWidth(kFieldWidth);
    // Find Next stays enabled with an empty field: the program answers an
    // empty term with its not-found question.
    findNext_->setDefault(true);

    auto* grid = new QGridLayout(this);
    grid->addWidget(label, 0, 0);
    grid->addWidget(field_, 0, 1);
    grid->addWidget(findNext_, 0, 2);
    grid->addWidget(matchCase_, 1, 0, 1, 2);
    grid->addWidget(cancel_, 1, 2);
    grid->setRowStretch(2, 1);
    grid->setSizeConstraint(QLayout::SetFixedSize);  // a fixed-size dialog

    connect(findNext_, &QPushButton::clicked, this, &TFindDialog::findNext);
    connect(cancel_, &QPushButton::clicked, this, &TFindDialog::reject);
}

QString TFindDialog::findText() const {
    return isOpen() ? field_->text() : keptText_;
}

void TFindDialog::setFindText(const QString& text) {
    keptText_ = text;  // an open dialog's field keeps what it shows
}

bool TFindDialog::matchCase() const {
    return matchCase_->isChecked();
}

QPoint TFindDialog::position() const {
    return keptPos_;
}

void TFindDialog::setPosition(QPoint screenPos) {
    if (hasPosition_ && screenPos == keptPos_) return;  // same as kept: the dialog stays where it is
    keptPos_ = screenPos;
    hasPosition_ = true;
    if (isOpen()) placeFrameAt(this, keptPos_);
}

void TFindDialog::execute() {
    if (!isOpen()) {
        field_->setText(keptText_);
        field_->selectAll();
        if (hasPosition_) placeFrameAt(this, keptPos_);  // top-left corner of the frame
        show();
        field_->setFocus(Qt::OtherFocusReason);
    }
    raise();
    activateWindow();
}

void TFindDialog::closeDialog() {
    if (isOpen()) reject();
}

bool TFindDialog::isOpen() const {
    return isVisible();
}

void TFindDialog::done(int result) {
    if (isOpen()) {
        keptPos_ = pos();  // frame position, the same coordinates move() takes
        hasPosition_ = true;
    }
    QDialog::done(result);
}

void TFindDialog::findNext() {
    keptText_ = field_->text();
    emit find();
}

}  // namespace platform
