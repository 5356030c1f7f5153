/*
 * Builds the index window from a table of control descriptions and joins it to the behaviour that
 * drives it. Keys caught by the event filter and double-clicks on the lists become signals that
 * carry a row number; the feature's constructor passes these, with edits of the field and moves of
 * the current command, to the behaviour object. Answers come back through Control, which refills
 * the lists and the status text. The view is made before the behaviour, which takes a reference to
 * it, and the signals are connected last.
 */
#include "qt/window/commandindex.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

#include "behaviour/windowdescription.h"
#include "qt/controls/present.h"
#include "qt/window/finddialog.h"
#include "qt/window/toolwindow.h"

namespace {

using platform::qs;
using platform::toQString;

// Qt reports the main key as Key_Return and the keypad's as Key_Enter.
bool isEnter(const QKeyEvent* key) { return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter; }

}  // namespace

// The table must describe a field and two lists: the code after the loop uses their pointers
// without a test.
TCommandIndexWindow::TCommandIndexWindow(QWidget* owner)
    : platform::ToolWindow(owner, behaviour::CommandIndexDescription) {
    QLabel* label = nullptr;  // the field's caption, whose access key moves to the field
    for (const behaviour::DialogControlDescription& c : behaviour::CommandIndexControls) {
        QWidget* widget = nullptr;
        switch (c.kind) {
        case behaviour::DialogControlKind::Label: widget = label = new QLabel(qs(c.caption), this); break;
        // The find dialog's kind of field: read whole, announced after the window.
        case behaviour::DialogControlKind::Field: widget = field_ = platform::makeFindWhatField(this); break;
        // Order in the table tells the lists apart: the first one made goes to commands_, the next
        // finds commands_ set and goes to places_.
        case behaviour::DialogControlKind::List: {
            auto* list = new QListWidget(this);
            list->setAccessibleName(qs(c.caption));
            list->setSelectionMode(QAbstractItemView::SingleSelection);
            list->setUniformItemSizes(true);
            (commands_ ? places_ : commands_) = list;
            widget = list;
            break;
        }
        case behaviour::DialogControlKind::Status:
            widget = status_ = new QLabel(this);
            status_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            status_->setTextInteractionFlags(Qt::TextSelectableByMouse);
            break;
        // These kinds skip the rest of the loop body, where widget would still be null.
        case behaviour::DialogControlKind::CheckBox:
        case behaviour::DialogControlKind::FormsBox:
        case behaviour::DialogControlKind::NearWord:
        case behaviour::DialogControlKind::DefaultButton:
        case behaviour::DialogControlKind::Button: continue;  // the index has none
        }
        widget->setObjectName(qs(c.name));
        widget->setGeometry(c.place.left, c.place.top, c.place.width, c.place.height);
    }
    // Set after the loop, so the label may stand before the field in the table.
    if (label) label->setBuddy(field_);

    setKeyboardOrder({field_, commands_, places_}, status_);
    for (QWidget* w : {static_cast<QWidget*>(field_), static_cast<QWidget*>(commands_), static_cast<QWidget*>(places_)})
        w->installEventFilter(this);
    connect(commands_, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { emit commandEntered(commands_->row(item)); });
    connect(places_, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { emit placeEntered(places_->row(item)); });
}

// Returning true ends the key here: the control that has the focus does not see it.
bool TCommandIndexWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    if (watched == field_ && (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)) {
        // The field keeps the focus; the commands' current row moves.
        const int row = commands_->currentRow() + (key->key() == Qt::Key_Down ? 1 : -1);
        // With 5 rows and row 4 current, Down gives 5 and nothing moves; with none current (-1),
        // Down gives row 0. A move emits currentRowChanged, which reaches commandChosen().
        if (row >= 0 && row < commands_->count()) commands_->setCurrentRow(row);
        return true;
    }
    if (isEnter(key)) {
        // A held Enter acts on its first press only; repeats, and an Enter with no current row,
        // are still swallowed below.
        if (!key->isAutoRepeat()) {
            if (watched == places_) {
                if (places_->currentRow() >= 0) emit placeEntered(places_->currentRow());
            } else if (commands_->currentRow() >= 0) {
                emit commandEntered(commands_->currentRow());
            }
        }
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// The behaviour's view of the window.
class CommandIndexFeature::Control final : public behaviour::CommandIndexView {
public:
    explicit Control(TCommandIndexWindow& w) : w_(w) {}
    // The window first, its field once the window is active, so that a
    // screen reader announces the window, then the field.
    void show() override {
        if (platform::bringBack(w_, w_.field())) return;
        platform::presentWindow(&w_, [this] {
            // The field gets its own text again because filling also selects it whole, so typing
            // replaces the last term.
            platform::fillFindWhatField(w_.field(), w_.field()->text());
            w_.field()->setFocus(Qt::OtherFocusReason);
        });
    }
    bool isOpen() const override { return w_.isVisible(); }
    std::u16string typed() const override { return w_.field()->text().toStdU16String(); }
    void setCommands(const std::vector<std::u16string>& rows, int current) override {
        QListWidget* list = w_.commands();
        // Unblocked, clear() and setCurrentRow() could emit currentRowChanged and call
        // commandChosen() while the list is being refilled.
        const QSignalBlocker quiet(list);
        list->clear();
        for (const std::u16string& row : rows) list->addItem(toQString(row));
        list->setCurrentRow(current);
    }
    void setPlaces(const std::vector<behaviour::SearchAllRow>& rows) override {
        QListWidget* list = w_.places();
        list->clear();
        for (const behaviour::SearchAllRow& row : rows) list->addItem(toQString(row.text));
        // No place is current after a refill, and eventFilter() ignores Enter while the row is
        // negative.
        list->setCurrentRow(-1);
    }
    void setStatus(std::u16string_view status) override {
        w_.status()->setText(toQString(status));
        w_.commands()->setAccessibleDescription(toQString(status));
    }

private:
    TCommandIndexWindow& w_;
};

CommandIndexFeature::CommandIndexFeature(QWidget* owner, behaviour::Form& form, core::TextView& memo,
                                         behaviour::FindDialog& findDialog)
    : ToolFeature(new TCommandIndexWindow(owner)) {
    view_ = std::make_unique<Control>(*window_);
    behaviour_ =
        std::make_unique<behaviour::CommandIndexing>(form, memo, findDialog, *view_, platform::postTo(window_));
    // The lambdas hold a bare pointer. With window_ as context the connections end with the
    // window, not with the behaviour, so the behaviour must stay alive while they can fire.
    behaviour::CommandIndexing* indexing = behaviour_.get();
    connections_ = {
        QObject::connect(window_->field(), &QLineEdit::textChanged, window_, [indexing] { indexing->typedChanged(); }),
        QObject::connect(window_->commands(), &QListWidget::currentRowChanged, window_,
                         [indexing](int row) { indexing->commandChosen(row); }),
        QObject::connect(window_, &TCommandIndexWindow::commandEntered, window_,
                         [indexing](int row) { indexing->enterOnCommand(row); }),
        QObject::connect(window_, &TCommandIndexWindow::placeEntered, window_,
                         [indexing](int row) { indexing->enterOnPlace(row); }),
    };
}
