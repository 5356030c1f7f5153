#include "qt/window/finddialog.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

#include "behaviour/vocabulary.h"
#include "qt/controls/accessible.h"
#include "qt/controls/placement.h"
#include "qt/controls/present.h"
#include "qt/controls/window_accessible.h"

namespace platform {

namespace {

QString utf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }
constexpr int kFieldWidth = 192;  // about 128 dialog units at the default font

QString toQString(std::u16string_view text) {
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}
}  // namespace

// The find-what field: a line edit whose class screen readers get their own
// text interface for (FindWhatAccessible below).
class FindWhatField : public QLineEdit {
    Q_OBJECT
public:
    using QLineEdit::QLineEdit;

    // Where the caret stands, in the field's coordinates: the middle of the
    // rectangle the line edit repaints for it.
    int caretX() const {
        const QRect r = cursorRect();
        return (r.left() + r.right() + 1) / 2;
    }

    // Puts `text` in the field, all of it selected, without screen readers
    // being told of the edit and the caret's moves: they read the field's
    // text and selection whole when it takes the focus. Told of them, a
    // reader takes the caret's move for the focus and announces the text
    // alone, without the field's label.
    void fill(const QString& text) {
        filling_ = true;
        setText(text);
        selectAll();
        filling_ = false;
    }
    bool filling() const { return filling_; }

private:
    bool filling_ = false;
};

namespace {

// What screen readers see of the find-what field. Qt's own interface for line
// edits gives zero-length attribute runs, and a reader that rebuilds the line
// from the runs loses its last character; here the whole text is one run,
// with the language of the program, so the field is read in full and with
// the right voice.
class FindWhatAccessible : public QAccessibleWidget,
                           public QAccessibleTextInterface,
                           public QAccessibleEditableTextInterface {
public:
    explicit FindWhatAccessible(FindWhatField* field) : QAccessibleWidget(field, QAccessible::EditableText) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        // While the field is filled it offers no text: the accessibility
        // bridge sends no text or caret event for an object without one.
        if (field()->filling() && (type == QAccessible::TextInterface || type == QAccessible::EditableTextInterface))
            return nullptr;
        if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        if (type == QAccessible::EditableTextInterface) return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) return field()->text();
        return QAccessibleWidget::text(t);  // the name comes from the label "&Что:"
    }

    void setText(QAccessible::Text t, const QString& text) override {
        if (t == QAccessible::Value) {
            field()->setText(text);
        } else {
            QAccessibleWidget::setText(t, text);
        }
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.editable = true;
        s.selectableText = true;
        return s;
    }

    // ---- selection and caret ----

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = 0;
        if (selectionIndex != 0 || !field()->hasSelectedText()) return;
        *startOffset = field()->selectionStart();
        *endOffset = field()->selectionEnd();
    }

    int selectionCount() const override { return field()->hasSelectedText() ? 1 : 0; }

    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }

    void removeSelection(int selectionIndex) override {
        if (selectionIndex == 0) field()->deselect();
    }

    void setSelection(int selectionIndex, int startOffset, int endOffset) override {
        if (selectionIndex != 0) return;
        const int from = clampOffset(startOffset);
        field()->setSelection(from, clampOffset(endOffset) - from);
    }

    int cursorPosition() const override { return field()->cursorPosition(); }

    void setCursorPosition(int position) override { field()->setCursorPosition(clampOffset(position)); }

    // ---- text ----

    QString text(int startOffset, int endOffset) const override {
        const int from = clampOffset(startOffset);
        const int to = std::max(from, clampOffset(endOffset));
        return field()->text().mid(from, to - from);
    }

    int characterCount() const override { return static_cast<int>(field()->text().size()); }

    // One run from the first character to the end, for every offset in the
    // text, the end included; none outside it.
    QString attributes(int offset, int* startOffset, int* endOffset) const override {
        const int count = characterCount();
        if (offset < 0 || offset > count) {
            *startOffset = *endOffset = -1;
            return {};
        }
        *startOffset = 0;
        *endOffset = count;
        return languageAttribute();
    }

    // ---- geometry, screen coordinates ----

    QRect characterRect(int offset) const override {
        const QString t = field()->text();
        if (offset < 0 || offset >= t.size()) return {};
        // The field shows one line: a character stands as far from the caret
        // as the text between them is wide.
        const QFontMetrics metrics(field()->font());
        const int caret = field()->cursorPosition();
        const int x =
            field()->caretX() + metrics.horizontalAdvance(t.left(offset)) - metrics.horizontalAdvance(t.left(caret));
        const int top = (field()->height() - metrics.height()) / 2;
        const QRect local(x, top, metrics.horizontalAdvance(t.at(offset)), metrics.height());
        return QRect(field()->mapToGlobal(local.topLeft()), local.size());
    }

    int offsetAtPoint(const QPoint& point) const override {
        const QPoint local = field()->mapFromGlobal(point);
        if (!field()->rect().contains(local)) return -1;
        return field()->cursorPositionAt(local);
    }

    void scrollToSubstring(int startIndex, int endIndex) override {
        // A line edit scrolls to its caret only: show the end, then the start.
        setCursorPosition(endIndex);
        setCursorPosition(startIndex);
    }

    // ---- editing, as typing would ----

    void deleteText(int startOffset, int endOffset) override { replaceText(startOffset, endOffset, QString()); }

    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }

    void replaceText(int startOffset, int endOffset, const QString& text) override {
        if (field()->isReadOnly()) return;
        setSelection(0, startOffset, endOffset);
        if (text.isEmpty() && field()->hasSelectedText()) {
            field()->del();
        } else {
            field()->insert(text);
        }
    }

private:
    FindWhatField* field() const { return static_cast<FindWhatField*>(widget()); }
    int clampOffset(int offset) const { return std::clamp(offset, 0, characterCount()); }
};

}  // namespace

// Qt keeps the first interface it made for a widget: the field's class has
// its interface registered before the first field exists.
QLineEdit* makeFindWhatField(QWidget* parent) {
    static const bool registered =
        (registerAccessible(FindWhatField::staticMetaObject,
                            [](QWidget* w) -> QAccessibleInterface* {
                                return new FindWhatAccessible(static_cast<FindWhatField*>(w));
                            }),
         true);
    (void)registered;
    return new FindWhatField(parent);
}

void fillFindWhatField(QLineEdit* field, const QString& text) { static_cast<FindWhatField*>(field)->fill(text); }

TFindDialog::TFindDialog(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                         Qt::MSWindowsFixedSizeDialogHint),
      field_(makeFindWhatField(this)),
      matchCase_(new QCheckBox(utf8(behaviour::kMatchCaseBox), this)),
      findNext_(new QPushButton(utf8(behaviour::kFindNextButton), this)),
      cancel_(new QPushButton(utf8(behaviour::kFindCancelButton), this)) {
    setWindowTitle(utf8(behaviour::kFindTitle));
    setModal(false);

    auto* label = new QLabel(utf8(behaviour::kFindWhatLabel), this);
    label->setBuddy(field_);
    field_->setMaxLength(static_cast<int>(behaviour::kFindTextMax));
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

    takeKeyboardOrder();

    connect(findNext_, &QPushButton::clicked, this, &TFindDialog::findNext);
    connect(cancel_, &QPushButton::clicked, this, &TFindDialog::reject);
}

void TFindDialog::takeKeyboardOrder() {
    // The field, the box and the buttons take the focus by Tab and by click;
    // the label and the dialog itself do not.
    setFocusPolicy(Qt::NoFocus);
    for (QWidget* w : {static_cast<QWidget*>(field_), static_cast<QWidget*>(matchCase_),
                       static_cast<QWidget*>(findNext_), static_cast<QWidget*>(cancel_)})
        w->setFocusPolicy(Qt::StrongFocus);
    setTabOrder(field_, matchCase_);
    setTabOrder(matchCase_, findNext_);
    setTabOrder(findNext_, cancel_);
}

QString TFindDialog::findText() const {
    // Until the open dialog is filled, its field shows nothing of its own.
    return toQString(memory_.findText(isOpen() && !presentationPending(this), field_->text().toStdU16String()));
}

void TFindDialog::setFindText(const QString& text) { memory_.keepText(text.toStdU16String()); }

bool TFindDialog::matchCase() const { return matchCase_->isChecked(); }

void TFindDialog::takeSearch(const QString& text, bool matchCase) {
    memory_.keepText(text.toStdU16String());
    if (isOpen() && !presentationPending(this)) field_->setText(toQString(memory_.keptText()));
    matchCase_->setChecked(matchCase);
}

QPoint TFindDialog::position() const { return QPoint(memory_.x(), memory_.y()); }

void TFindDialog::setPosition(QPoint screenPos) {
    if (memory_.setPosition(screenPos.x(), screenPos.y()) && isOpen()) placeFrameAt(this, position());
}

void TFindDialog::execute() {
    if (isOpen()) {
        raise();
        activateWindow();
        return;
    }
    if (memory_.hasPosition()) placeFrameAt(this, position());  // top-left corner of the frame
    // The dialog first, its field once the dialog is active: a screen reader
    // announces the dialog, then the field with its label and text.
    presentWindow(this, [this] {
        fillFindWhatField(field_, toQString(memory_.keptText()));
        field_->setFocus(Qt::OtherFocusReason);
    });
}

void TFindDialog::closeDialog() {
    if (isOpen()) reject();
}

bool TFindDialog::isOpen() const { return isVisible(); }

void TFindDialog::done(int result) {
    if (isOpen()) memory_.closedAt(pos().x(), pos().y());  // frame position, the same coordinates move() takes
    QDialog::done(result);
}

void TFindDialog::showEvent(QShowEvent* event) {
    // The owner window may have taken the focus from all its descendants,
    // this dialog's controls among them; the dialog's own order comes back.
    takeKeyboardOrder();
    QDialog::showEvent(event);
}

void TFindDialog::findNext() {
    // An unfilled field holds nothing of its own.
    if (!presentationPending(this)) memory_.keepText(field_->text().toStdU16String());
    emit find();
}

}  // namespace platform

#include "finddialog.moc"
