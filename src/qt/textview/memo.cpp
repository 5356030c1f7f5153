#include "qt/textview/memo.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>

#include "core/cp1251.h"
#include "qt/controls/accessible.h"
#include "qt/textview/fonttable.h"
#include "qt/textview/geometry.h"
#include "qt/textview/memo_accessible.h"
#include "qt/textview/navigation.h"
#include "qt/textview/painting.h"

namespace platform {

using core::Offset;
using core::RowIndex;

namespace {

constexpr int kAutoScrollMs = 100;  // row-by-row scrolling while a drag is outside the view
constexpr int kWheelNotch = 120;    // angleDelta of one wheel notch

}  // namespace

struct TMemo::Private {
    explicit Private(TMemo& memo) : q(memo), geometry(memo, memo.model_, table), navigator(memo.model_, geometry) {}

    TMemo& q;
    FontTable table;
    ViewGeometry geometry;
    Navigator navigator;
    Offset topOffset = 0;                  // start of the top row, kept when the text is wrapped anew
    bool caretOn = false;                  // blink phase
    bool selectionShownUnfocused = false;  // see showSelectionUntilFocused()
    QTimer blink;
    bool selecting = false;  // left button held since a press in the view
    bool pressed = false;    // left button went down inside the view (for clicked())
    QPoint dragPos;
    QTimer autoScroll;
    int wheelDelta = 0;      // wheel angle not yet turned into whole notches
    int sizeWheelDelta = 0;  // the same with Ctrl held
    // Listens to the model after the view does: made once the view listens.
    std::unique_ptr<MemoAccessibility> accessibility;

    void syncMetrics();
    void updateScrollBar();
    void autoScrollStep();
    void copy() const;
    void restartBlink();
};

// Measures the font when it changed and gives the model the advance table and
// the row width; a new layout keeps the same text at the top of the view.
void TMemo::Private::syncMetrics() {
    QWidget* viewport = q.viewport();
    if (!table.measures(q.font())) table.measure(q.font(), viewport);
    const core::Metrics metrics = geometry.metrics();
    const core::TextModel& m = q.model_;
    const core::Metrics& old = m.metrics();
    const bool same = metrics.width == old.width && metrics.tabStop == old.tabStop && metrics.advance == old.advance;
    const Offset keep = topOffset;
    const RowIndex caretRow = navigator.caretRow();
    const bool caretShown = caretRow >= q.topRow() && caretRow < q.topRow() + q.visibleRowCount();
    q.model_.setMetrics(metrics);
    updateScrollBar();
    if (!same) {
        // The row holding the first character shown stays at the top; a
        // caret that was in view stays in view.
        geometry.scrollTo(m.rowOfOffset(keep));
        if (caretShown) navigator.ensureCaretVisible();
        topOffset = m.rowStart(q.topRow());
    }
    viewport->update();
}

void TMemo::Private::updateScrollBar() {
    QScrollBar* bar = q.verticalScrollBar();
    const int visible = q.visibleRowCount();
    bar->setRange(0, std::max(0, q.model_.rowCount() - visible));
    bar->setPageStep(visible);
    bar->setSingleStep(1);
}

void TMemo::Private::autoScrollStep() {
    if (dragPos.y() < 0) {
        geometry.scrollTo(q.topRow() - 1);
    } else if (dragPos.y() >= q.viewport()->height()) {
        geometry.scrollTo(q.topRow() + 1);
    } else {
        autoScroll.stop();
    }
    navigator.dragTo(dragPos);
}

void TMemo::Private::copy() const { q.copy(); }

void TMemo::Private::restartBlink() {
    if (!q.hasFocus()) {
        blink.stop();
        caretOn = false;
        return;
    }
    caretOn = true;
    const int flash = QApplication::cursorFlashTime();
    if (flash > 0) {
        blink.start(flash / 2);
    } else {
        blink.stop();
    }
}

// ---- TMemo ----------------------------------------------------------------

TMemo::TMemo(QWidget* parent) : QAbstractScrollArea(parent), d_(std::make_unique<Private>(*this)) {
    [[maybe_unused]] static const bool registered =
        (registerAccessible(staticMetaObject, &TMemo::accessibleInterface), true);
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setCursor(Qt::IBeamCursor);
    d_->autoScroll.setInterval(kAutoScrollMs);
    connect(&d_->autoScroll, &QTimer::timeout, this, [this] { d_->autoScrollStep(); });
    connect(&d_->blink, &QTimer::timeout, this, [this] {
        d_->caretOn = !d_->caretOn;
        viewport()->update(caretRect().adjusted(-1, 0, 1, 0));  // the painted caret may stray half a pixel
    });
    installFramePainter(*this, [this](QPainter& p) { drawFrame(&p); });
    model_.addListener(this);
    // The scroll position is the scroll bar's: the first visible character
    // is its top row's first, and a row set on top is clamped by its range.
    model_.setScroller([this] { return model_.rowStart(topRow()); },
                       [this](core::Offset offset) { d_->geometry.scrollTo(model_.rowOfOffset(offset)); });
    d_->accessibility = std::make_unique<MemoAccessibility>(*this, model_, d_->geometry);
    d_->syncMetrics();
}

TMemo::~TMemo() {
    model_.removeListener(this);
    d_.reset();  // the accessibility stops listening before the model goes
}

QAccessibleInterface* TMemo::accessibleInterface(QWidget* memo) {
    return static_cast<TMemo*>(memo)->d_->accessibility->makeInterface();
}

QString TMemo::selectedUnicodeText() const {
    // In one pass: QString::replace() moves the rest of the text once per
    // thousand line breaks, which made copying a 100 MB chapter take half a
    // minute.
    return QString::fromStdU16String(core::cp1251::decodeLines(model_.selectedText()));
}

core::RowIndex TMemo::topRow() const { return d_->geometry.topRow(); }

int TMemo::visibleRowCount() const { return d_->geometry.visibleRowCount(); }

int TMemo::rowHeight() const { return d_->geometry.rowHeight(); }

QRect TMemo::offsetRect(core::Offset offset) const { return d_->geometry.offsetRect(offset); }

QRect TMemo::caretRect() const { return d_->geometry.caretRect(d_->navigator.caretRow(), model_.caret()); }

core::Offset TMemo::offsetAt(QPoint point) const { return d_->geometry.positionAt(point).offset; }

void TMemo::ensureCaretVisible() { d_->navigator.ensureCaretVisible(); }

void TMemo::copy() const {
    if (model_.selLength() > 0) QApplication::clipboard()->setText(selectedUnicodeText());
}

void TMemo::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    painter.fillRect(event->rect(), palette().brush(QPalette::Base));
    // The selection shows only while the view has the keyboard focus (or
    // once asked to until it gets it).
    const bool focused = hasFocus();
    const bool shown = focused || d_->selectionShownUnfocused;
    const Offset selFrom = shown ? model_.selStart() : 0;
    const Offset selTo = shown ? selFrom + model_.selLength() : 0;
    paintRows(painter, d_->geometry, model_, d_->table, palette(), event->rect(), selFrom, selTo);
    if (focused && d_->caretOn)
        paintCaret(painter, d_->geometry, model_, d_->navigator.caretRow(), model_.caret(), palette());
}

void TMemo::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    d_->syncMetrics();
}

void TMemo::changeEvent(QEvent* event) {
    QAbstractScrollArea::changeEvent(event);
    switch (event->type()) {
    case QEvent::FontChange: d_->syncMetrics(); break;
    case QEvent::PaletteChange:
    case QEvent::EnabledChange:
    case QEvent::ActivationChange: viewport()->update(); break;
    default: break;
    }
}

void TMemo::showSelectionUntilFocused() {
    d_->selectionShownUnfocused = true;
    viewport()->update();
}

void TMemo::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    d_->selectionShownUnfocused = false;
    d_->restartBlink();
    viewport()->update();
}

void TMemo::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    d_->restartBlink();  // stops it: no focus
    d_->autoScroll.stop();
    d_->selecting = false;
    viewport()->update();
}

void TMemo::keyPressEvent(QKeyEvent* event) {
    const Qt::KeyboardModifiers mods = event->modifiers();
    if (event->matches(QKeySequence::Copy) || (event->key() == Qt::Key_Insert && mods == Qt::ControlModifier)) {
        d_->copy();
        return;
    }
    if (event->matches(QKeySequence::SelectAll)) {
        model_.selectAll();
        return;
    }
    // The context menu from the keyboard opens at the caret.
    if ((event->key() == Qt::Key_Menu && mods == Qt::NoModifier) ||
        (event->key() == Qt::Key_F10 && mods == Qt::ShiftModifier)) {
        if (!event->isAutoRepeat()) emit contextMenuRequested(viewport()->mapToGlobal(caretRect().bottomLeft()));
        return;
    }
    if (d_->navigator.moveByKey(event->key(), mods & Qt::ControlModifier, mods & Qt::ShiftModifier)) return;
    // Read-only: whatever would change the text is swallowed; other keys
    // (function keys, shortcuts) go on to the window.
    const bool typing = !event->text().isEmpty() && event->text().at(0).isPrint() &&
                        !(mods & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    const bool editing = event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete ||
                         event->matches(QKeySequence::Paste) || event->matches(QKeySequence::Cut) ||
                         event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo);
    if (typing || editing) {
        event->accept();
    } else {
        event->ignore();
    }
}

void TMemo::keyReleaseEvent(QKeyEvent* event) {
    if (!event->isAutoRepeat()) emit keyReleased(event->key(), event->modifiers());
    QAbstractScrollArea::keyReleaseEvent(event);
}

void TMemo::mousePressEvent(QMouseEvent* event) {
    event->accept();
    if (event->button() != Qt::LeftButton) return;
    const QPoint pos = event->position().toPoint();
    d_->navigator.pressAt(pos, event->modifiers() & Qt::ShiftModifier);
    d_->selecting = true;
    d_->pressed = true;
    d_->dragPos = pos;
}

void TMemo::mouseMoveEvent(QMouseEvent* event) {
    if (!d_->selecting || !(event->buttons() & Qt::LeftButton)) return;
    d_->dragPos = event->position().toPoint();
    d_->navigator.dragTo(d_->dragPos);
    const bool outside = d_->dragPos.y() < 0 || d_->dragPos.y() >= viewport()->height();
    if (!outside) {
        d_->autoScroll.stop();
    } else if (!d_->autoScroll.isActive()) {
        d_->autoScroll.start();
    }
}

void TMemo::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    d_->autoScroll.stop();
    d_->selecting = false;
    const bool click = d_->pressed && viewport()->rect().contains(event->position().toPoint());
    d_->pressed = false;
    if (click) emit clicked();
}

void TMemo::mouseDoubleClickEvent(QMouseEvent* event) {
    event->accept();
    if (event->button() != Qt::LeftButton) return;
    d_->navigator.selectWordAt(event->position().toPoint());
    d_->selecting = false;
    d_->pressed = true;
}

void TMemo::wheelEvent(QWheelEvent* event) {
    event->accept();
    if (event->modifiers() & Qt::ControlModifier) {
        d_->sizeWheelDelta += event->angleDelta().y();
        const int notches = d_->sizeWheelDelta / kWheelNotch;
        d_->sizeWheelDelta -= notches * kWheelNotch;
        if (notches != 0) emit sizeWheelTurned(notches);
        return;
    }
    d_->wheelDelta += event->angleDelta().y();
    const int notches = d_->wheelDelta / kWheelNotch;
    d_->wheelDelta -= notches * kWheelNotch;
    if (notches != 0) d_->geometry.scrollTo(topRow() - notches * QApplication::wheelScrollLines());
    event->accept();
}

void TMemo::contextMenuEvent(QContextMenuEvent* event) {
    event->accept();
    // The keys are taken as they are pressed (keyPressEvent), on every
    // platform; a platform's own menu event for the Menu key would open a
    // second menu.
    if (event->reason() == QContextMenuEvent::Keyboard) return;
    setFocus(Qt::OtherFocusReason);
    emit contextMenuRequested(event->globalPos());
}

void TMemo::scrollContentsBy(int, int) {
    d_->topOffset = model_.rowStart(topRow());
    viewport()->update();
}

void TMemo::textChanged(bool reset) {
    d_->updateScrollBar();
    if (reset) d_->geometry.scrollTo(0);
    d_->topOffset = model_.rowStart(topRow());
    viewport()->update();
}

void TMemo::selectionChanged() {
    d_->navigator.selectionChanged();
    ensureCaretVisible();
    d_->restartBlink();
    viewport()->update();
}

}  // namespace platform
