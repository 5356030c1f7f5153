/*
 * Builds the search window from a table of control descriptions and ties it to
 * behaviour::SearchAll, which decides what the controls do. What the reader does leaves the window
 * as signals, which SearchAllFeature connects to the behaviour; rows, status and near words come
 * back through Control into the widgets. Each row carries the place of its occurrence as item
 * data, which the delegate reads when it paints. A term set while the window is hidden or not yet
 * active waits in Control and is put into the field once the window is presented.
 */
#include "qt/window/searchall.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTimer>

#include <optional>

#include "behaviour/searchallcolours.h"
#include "behaviour/searchallplace.h"
#include "behaviour/searchallrowdraw.h"
#include "behaviour/windowdescription.h"
#include "qt/controls/accessible.h"
#include "qt/controls/present.h"
#include "qt/textview/memo.h"
#include "qt/window/finddialog.h"
#include "qt/window/toolwindow.h"

namespace {

// Written by setRows() and read by the delegate, counted in UTF-16 units of the row's text. An
// item without them reads as 0 and 0, which marks nothing.
constexpr int kMarkStartRole = Qt::UserRole;
constexpr int kMarkLengthRole = Qt::UserRole + 1;

using platform::qs;
using platform::toQString;

// Draws a row with the occurrence in bold on the highlight colour; the row's
// text itself stays one plain string (what screen readers read).
class MarkedRowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Paints in two passes: the style draws the row without its text (background, selection,
    // focus), then the text is drawn piece by piece on top. Painter state is saved and restored,
    // as the same painter goes on to other rows.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        const QString text = opt.text;
        // Emptied so that the style does not draw the plain text beneath the pieces; `text` keeps
        // the copy used below.
        opt.text.clear();
        QStyle* style = opt.widget ? opt.widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);

        // Keeps the mark inside the row, whatever the item holds: in a row of 20 units, a start of
        // 18 with a length of 5 becomes a length of 2. The start is clamped first, so the upper
        // limit for the length cannot fall below 0.
        const int markStart = std::clamp(index.data(kMarkStartRole).toInt(), 0, static_cast<int>(text.size()));
        const int markLength =
            std::clamp(index.data(kMarkLengthRole).toInt(), 0, static_cast<int>(text.size()) - markStart);
        // Two pixels are taken off each side; sizeHint() adds the same 4 to the width.
        const QRect area = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, opt.widget).adjusted(2, 0, -2, 0);
        const bool selected = opt.state & QStyle::State_Selected;
        const QPalette::ColorRole textRole = selected ? QPalette::HighlightedText : QPalette::Text;

        painter->save();
        painter->setClipRect(area);
        QFont bold = opt.font;
        bold.setBold(true);
        const QFontMetrics plainMetrics(opt.font), boldMetrics(bold);
        // Centres a line of the plain font and gives both fonts its baseline, so bold and plain
        // pieces stand level. With a top of 0, a height of 20, a line of 16 and an ascent of 12,
        // the baseline is 2 + 12 = 14.
        const int baseline = area.top() + (area.height() - plainMetrics.height()) / 2 + plainMetrics.ascent();
        // The occurrence on a tint of the selection colour that keeps 4.5:1
        // against its text in every scheme.
        const auto rgb = [](const QColor& c) {
            return core::Rgb{static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()),
                             static_cast<std::uint8_t>(c.blue())};
        };
        const QColor rowBackground =
            opt.palette.color(QPalette::Normal, selected ? QPalette::Highlight : QPalette::Base);
        const QColor rowText = opt.palette.color(QPalette::Normal, textRole);
        const behaviour::MarkColours mark = behaviour::searchAllMarkColours(
            rgb(rowBackground), rgb(rowText), rgb(opt.palette.color(QPalette::Normal, QPalette::Highlight)), selected);
        const std::u16string row = text.toStdU16String();
        // The layout knows no fonts and asks for widths through this. It has to measure with the
        // same two fonts the loop draws with, or the pieces would overlap or leave gaps.
        const auto measure = [&](std::u16string_view part, bool isBold) {
            const QString q = QString::fromUtf16(part.data(), static_cast<qsizetype>(part.size()));
            return (isBold ? boldMetrics : plainMetrics).horizontalAdvance(q);
        };
        // Each piece comes with its text, its weight and an x counted from the left edge of the
        // text area.
        for (const behaviour::RowPiece& piece :
             behaviour::layOutRow(row, static_cast<std::size_t>(markStart), static_cast<std::size_t>(markLength),
                                  area.width(), measure)) {
            const QString part = toQString(piece.text);
            const int x = area.left() + piece.x;
            if (piece.bold) {
                // The tint leaves one pixel free above and below, so that marks in neighbouring
                // rows do not run together.
                painter->fillRect(QRect(x, area.top() + 1, boldMetrics.horizontalAdvance(part), area.height() - 2),
                                  QColor(mark.background.r, mark.background.g, mark.background.b));
                painter->setPen(QColor(mark.text.r, mark.text.g, mark.text.b));
            } else {
                painter->setPen(rowText);
            }
            painter->setFont(piece.bold ? bold : opt.font);
            painter->drawText(x, baseline, part);
        }
        painter->restore();
    }

    // Starts from the size for plain text and adds what bold lettering costs. If the mark is 40
    // pixels wide in plain and 44 in bold, the row grows by 8: 4 for the weight and 4 for the
    // insets paint() takes off.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        QFont bold = option.font;
        bold.setBold(true);
        // The marked part is drawn bold: a little wider than the plain text.
        const QString text = index.data(Qt::DisplayRole).toString();
        const QString mark = text.mid(index.data(kMarkStartRole).toInt(), index.data(kMarkLengthRole).toInt());
        size.rwidth() +=
            QFontMetrics(bold).horizontalAdvance(mark) - QFontMetrics(option.font).horizontalAdvance(mark) + 4;
        return size;
    }
};

}  // namespace

// Creates the controls in a first pass over the description and wires them afterwards. The code
// after the loop uses the field, the boxes, the buttons, the list and the status line without
// checking them, so the description has to contain each of these kinds, and no more near-word
// entries than the three slots of near_.
TSearchAllWindow::TSearchAllWindow(QWidget* owner) : platform::ToolWindow(owner, behaviour::SearchAllDescription) {
    // The description's controls at their places, in its order.
    QLabel* label = nullptr;  // the field's caption, whose access key moves to the field
    int nearCount = 0;
    for (const behaviour::DialogControlDescription& c : behaviour::SearchAllControls) {
        QWidget* widget = nullptr;
        switch (c.kind) {
        case behaviour::DialogControlKind::Label: widget = label = new QLabel(qs(c.caption), this); break;
        case behaviour::DialogControlKind::Field: widget = field_ = platform::makeFindWhatField(this); break;
        case behaviour::DialogControlKind::CheckBox: widget = matchCase_ = new QCheckBox(qs(c.caption), this); break;
        case behaviour::DialogControlKind::FormsBox: widget = wordForms_ = new QCheckBox(qs(c.caption), this); break;
        case behaviour::DialogControlKind::NearWord: {
            auto* button = new QPushButton(this);
            // Push buttons in a dialog are auto-default unless told otherwise, and would take
            // Enter over from the default button when focused.
            button->setAutoDefault(false);
            button->setAccessibleDescription(qs(behaviour::kNearWordDescription));
            // Stays hidden and without a caption until setNearWords() has a word for it.
            button->hide();
            // Captured by value below, so each button reports its own position, which is also the
            // position of its word in the list given to setNearWords().
            const int index = nearCount++;
            near_[static_cast<std::size_t>(index)] = button;
            connect(button, &QPushButton::clicked, this, [this, index] { emit nearWordChosen(index); });
            widget = button;
            break;
        }
        case behaviour::DialogControlKind::DefaultButton: widget = find_ = new QPushButton(qs(c.caption), this); break;
        case behaviour::DialogControlKind::Button: widget = close_ = new QPushButton(qs(c.caption), this); break;
        case behaviour::DialogControlKind::List:
            widget = list_ = new QListWidget(this);
            list_->setAccessibleName(qs(c.caption));
            break;
        case behaviour::DialogControlKind::Status:
            widget = status_ = new QLabel(this);
            status_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            break;
        }
        widget->setObjectName(qs(c.name));
        widget->setGeometry(c.place.left, c.place.top, c.place.width, c.place.height);
    }

    // The buddy makes the caption's access key focus the field. It is set after the loop because
    // the description may list the label before the field exists.
    if (label) label->setBuddy(field_);
    field_->setMaxLength(static_cast<int>(behaviour::kFindTextMax));
    find_->setDefault(true);
    // Find stays the default button wherever the focus is, since no button here is auto-default.
    find_->setAutoDefault(false);
    close_->setAutoDefault(false);

    // The view does not take ownership of a delegate; the list is made its parent so that the two
    // are deleted together.
    list_->setItemDelegate(new MarkedRowDelegate(list_));
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Lets the view take one item's size for all of them, which spares measuring every row of a
    // long result.
    list_->setUniformItemSizes(true);
    status_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    // Every form of a word, ticked at start; the match-case box greyed meanwhile.
    wordForms_->setChecked(true);
    matchCase_->setEnabled(false);
    typingPause_ = new QTimer(this);
    // Fires once per start; Control starts it anew through startTypingPause().
    typingPause_->setSingleShot(true);

    setKeyboardOrder({field_, wordForms_, matchCase_, find_, list_, near_[0], near_[1], near_[2], close_}, status_);
    list_->installEventFilter(this);

    connect(find_, &QPushButton::clicked, this, &TSearchAllWindow::findPressed);
    // The button takes the same way out as Escape: reject() leads to finished(), which is passed
    // on as closedByReader().
    connect(close_, &QPushButton::clicked, this, &QDialog::reject);
    connect(this, &QDialog::finished, this, &TSearchAllWindow::closedByReader);
    connect(list_, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { emit rowChosen(list_->row(item)); });
    // textEdited() comes only from the reader's typing, not from setText(), so a term set by the
    // program does not come back as an edit. toggled() on the next line makes no such difference
    // and also reports changes made in code.
    connect(field_, &QLineEdit::textEdited, this, &TSearchAllWindow::termEdited);
    connect(wordForms_, &QCheckBox::toggled, this, &TSearchAllWindow::wordFormsToggled);
    connect(typingPause_, &QTimer::timeout, this, &TSearchAllWindow::typingPaused);
}

// Word i goes on button i. Words beyond the third are ignored, and an empty list hides all the
// buttons.
void TSearchAllWindow::setNearWords(const std::vector<behaviour::SearchAllNearWord>& words) {
    for (std::size_t i = 0; i < near_.size(); ++i) {
        QPushButton* button = near_[i];
        if (i < words.size()) {
            // "&" would make an access key of the next letter.
            button->setText(toQString(words[i].word).replace(QLatin1Char('&'), QStringLiteral("&&")));
            button->show();
        } else {
            // The focus does not go down with the button: it goes to the field.
            if (button->hasFocus()) field_->setFocus(Qt::OtherFocusReason);
            button->hide();
        }
    }
}

// Watches the list only: announces its current row when it gets the focus and keeps Enter for
// itself. Other events go on as usual.
bool TSearchAllWindow::eventFilter(QObject* watched, QEvent* event) {
    // A screen reader is told which row has the focus when the list gets it,
    // not only when the row changes.
    if (watched == list_ && event->type() == QEvent::FocusIn) {
        // The filter runs before the list has handled the event, so the announcement is queued
        // until that is done. The focus or the row may have changed by then, hence the checks
        // inside. With `this` as context the call is dropped if the window is destroyed first.
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (!list_->hasFocus() || list_->currentRow() < 0 || !platform::accessibleEventsWanted()) return;
                QAccessibleEvent focus(list_, QAccessible::Focus);
                // The child is named by its index from 0, here the same number as the row.
                focus.setChild(list_->currentRow());
                platform::sendAccessibleEvent(&focus);
            },
            Qt::QueuedConnection);
    }
    // Enter on a row goes there; it must not reach the default button.
    if (watched == list_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // A held key repeats, but only the first press goes to the row. The repeats, and Enter
            // with no current row, are swallowed all the same, or they would start a new search
            // through the default button.
            if (!key->isAutoRepeat() && list_->currentRow() >= 0) emit rowChosen(list_->currentRow());
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Replaces the whole list. The marks are stored before the item is added, so the list never shows
// a row without its mark, and the list owns the items from then on.
void TSearchAllWindow::setRows(const std::vector<behaviour::SearchAllRow>& rows) {
    list_->clear();
    for (const behaviour::SearchAllRow& row : rows) {
        auto* item = new QListWidgetItem(toQString(row.text));
        item->setData(kMarkStartRole, static_cast<int>(row.markStart));
        item->setData(kMarkLengthRole, static_cast<int>(row.markLength));
        list_->addItem(item);
    }
    // No row is current after a refill, so Enter does nothing until one is chosen by the reader or
    // through setCurrentRow().
    list_->setCurrentRow(-1);
}

void TSearchAllWindow::setStatus(const QString& status) {
    status_->setText(status);
    // Read with the list too, when it gets the focus.
    list_->setAccessibleDescription(status);
}

// The behaviour's view of the window.
class SearchAllFeature::Control final : public behaviour::SearchAllView {
public:
    Control(TSearchAllWindow& w, QWidget* owner, platform::TMemo* view) : w_(w), owner_(owner), view_(view) {}
    // The window first, its field once the window is active, so that a
    // screen reader announces the window, then the field with its label and
    // text: a term set meanwhile waits, and goes in unannounced.
    void show() override {
        // When this reports success, show() goes no further: the window keeps its position, and a
        // waiting term is not put in here.
        if (platform::bringBack(w_, w_.field())) return;
        if (!placed_) {
            // Beside the reader's window where the screen has room, so that
            // it covers no part of the text.
            placed_ = true;
            // Placing is tried only at the first showing, so a position the reader has since given
            // the window is kept.
            if (const QScreen* screen = owner_->screen()) {
                // The available geometry leaves out the task bar and the like, and frame
                // rectangles are used because move() places the frame's corner, not the client
                // area's.
                const QRect o = owner_->frameGeometry(), work = screen->availableGeometry();
                const QRect self = w_.frameGeometry();
                const behaviour::ScreenRect place = behaviour::placeSearchWindow(
                    {o.x(), o.y(), o.width(), o.height()}, {self.x(), self.y(), self.width(), self.height()},
                    {work.x(), work.y(), work.width(), work.height()});
                w_.move(place.x, place.y);
            }
        }
        platform::presentWindow(&w_, [this] {
            // Without a waiting term the field is filled with the text it already has, so both
            // cases take the same path. pending_ is cleared afterwards, which makes term() read
            // the field again.
            platform::fillFindWhatField(w_.field(), pending_.value_or(w_.field()->text()));
            pending_.reset();
            w_.field()->setFocus(Qt::OtherFocusReason);
        });
    }
    bool isOpen() const override { return w_.isVisible(); }
    // The waiting term comes first: after setTerm() on a hidden window the field still holds the
    // old text, but callers must get back what they set.
    std::u16string term() const override { return pending_.value_or(w_.field()->text()).toStdU16String(); }
    void setTerm(std::u16string_view term) override {
        if (waiting())
            pending_ = toQString(term);
        else
            w_.field()->setText(toQString(term));
    }
    // (A waiting term is selected whole when it goes in.)
    void selectTerm() override {
        if (!waiting()) w_.field()->selectAll();
    }
    bool matchCase() const override { return w_.matchCaseBox()->isChecked(); }
    void setRows(const std::vector<behaviour::SearchAllRow>& rows) override { w_.setRows(rows); }
    void setCurrentRow(int row) override { w_.list()->setCurrentRow(row); }
    void setStatus(std::u16string_view status) override { w_.setStatus(toQString(status)); }
    bool wordForms() const override { return w_.wordFormsBox()->isChecked(); }
    void setMatchCaseEnabled(bool enabled) override { w_.matchCaseBox()->setEnabled(enabled); }
    void startTypingPause(std::chrono::milliseconds pause) override {
        // Starting a running timer begins the wait afresh, so only a pause after the last change
        // counts. With a pause of 300 ms and changes at 0 and 200 ms, it fires at 500 ms.
        w_.typingPause()->start(static_cast<int>(pause.count()));
    }
    void cancelTypingPause() override { w_.typingPause()->stop(); }
    void setNearWords(const std::vector<behaviour::SearchAllNearWord>& words) override { w_.setNearWords(words); }
    // Turns the text offset into a row and scrolls so that the row is in sight. The scroll bar's
    // value is the number of the top row, so the result is set directly. Without a view nothing
    // happens.
    void revealInView(std::int64_t offset) override {
        if (!view_) return;
        const core::TextModel& model = view_->model();
        const int row = model.rowOfOffset(static_cast<core::Offset>(offset));
        view_->verticalScrollBar()->setValue(
            behaviour::topRowForOccurrence(row, view_->visibleRowCount(), model.rowCount()));
    }

private:
    // Whether the field is not to be touched yet: the window is hidden, or
    // shown and not yet active.
    bool waiting() const { return !w_.isVisible() || platform::presentationPending(&w_); }

    // None of these three is owned. The view may be null, which revealInView() checks; the owner
    // is used without a check when the window is first placed.
    TSearchAllWindow& w_;
    QWidget* owner_;
    platform::TMemo* view_;
    bool placed_ = false;             // placed beside the owner the first time it shows
    std::optional<QString> pending_;  // the term set while waiting
};

// The order of construction matters: the window comes first, Control wraps it, and the behaviour
// is given a reference to Control.
SearchAllFeature::SearchAllFeature(QWidget* owner, behaviour::Form& form, core::TextView& memo,
                                   behaviour::FindDialog& findDialog, platform::TMemo* view)
    : ToolFeature(new TSearchAllWindow(owner)) {
    view_ = std::make_unique<Control>(*window_, owner, view);
    behaviour_ = std::make_unique<behaviour::SearchAll>(form, memo, findDialog, *view_, platform::postTo(window_));
    // The handlers hold this plain pointer, so they must not run once the behaviour is gone.
    // Having window_ as context ends the connections with the window, and the handles kept in
    // connections_ allow them to be cut earlier.
    behaviour::SearchAll* searchAll = behaviour_.get();
    connections_ = {
        QObject::connect(window_, &TSearchAllWindow::findPressed, window_, [searchAll] { searchAll->find(); }),
        QObject::connect(window_, &TSearchAllWindow::rowChosen, window_,
                         [searchAll](int row) { searchAll->goToRow(row); }),
        QObject::connect(window_, &TSearchAllWindow::closedByReader, window_,
                         [searchAll] { searchAll->windowClosed(); }),
        QObject::connect(window_, &TSearchAllWindow::termEdited, window_, [searchAll] { searchAll->termEdited(); }),
        QObject::connect(window_, &TSearchAllWindow::typingPaused, window_, [searchAll] { searchAll->typingPaused(); }),
        QObject::connect(window_, &TSearchAllWindow::wordFormsToggled, window_,
                         [searchAll] { searchAll->wordFormsToggled(); }),
        QObject::connect(window_, &TSearchAllWindow::nearWordChosen, window_,
                         [searchAll](int index) { searchAll->chooseNearWord(index); }),
    };
}
