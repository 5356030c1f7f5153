#include "memo.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QImage>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QRawFont>
#include <QScrollBar>
#include <QTextLayout>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <vector>

#include "cp1251.h"
#include "memo_accessible.h"

namespace platform {

using core::Fixed;
using core::kFixedOne;
using core::Offset;
using core::RowIndex;

namespace {

constexpr int kInset = 1;           // the client edge's inset of the text area, on every side
constexpr int kTabStopChars = 8;    // tab stops every 8 average character widths
constexpr int kAutoScrollMs = 100;  // row-by-row scrolling while a drag is outside the view
constexpr int kWheelNotch = 120;    // angleDelta of one wheel notch

bool isBlank(unsigned char c) { return c == ' ' || c == '\t'; }
bool isLineBreak(unsigned char c) { return c == '\r' || c == '\n'; }
// Bytes between words (double-click, Ctrl+Left/Right): a word is everything else.
bool isDelimiter(unsigned char c) { return isBlank(c) || isLineBreak(c); }

// What is shown for a byte: nothing for CR, LF and tab; U+FFFD for the
// control bytes and 0x98, which have no character to show.
QChar displayChar(unsigned char b) {
    if (isLineBreak(b) || b == '\t') return {};
    if (b < 0x20 || b == 0x7F || b == 0x98) return QChar(QChar::ReplacementCharacter);
    return QChar(core::cp1251::toUnicode(b));
}

// A position in 1/64 px (never negative here) to whole pixels, rounded.
int toPixels(Fixed x) { return (x + kFixedOne / 2) / kFixedOne; }

// One glyph of a byte's picture: the font that has it (a fallback font for
// U+FFFD, for instance), its index and its x inside the byte's cell.
struct GlyphPart {
    int font = 0;
    quint32 index = 0;
    qreal dx = 0;
};

// A font measured once: the advance of every byte and the glyphs that draw it.
struct FontTable {
    QFont font;
    bool valid = false;
    std::array<Fixed, 256> advance{};
    std::array<std::vector<GlyphPart>, 256> glyphs;
    std::vector<QRawFont> rawFonts;
    int averageWidth = 1;  // whole pixels: the mean of A-Z and a-z, as the Windows edit takes it
    int rowHeight = 1;
    int ascent = 0;

    void measure(const QFont& f, QPaintDevice* device);
    int fontIndex(const QRawFont& raw);
};

int FontTable::fontIndex(const QRawFont& raw) {
    const auto it = std::find(rawFonts.begin(), rawFonts.end(), raw);
    if (it != rawFonts.end()) return static_cast<int>(it - rawFonts.begin());
    rawFonts.push_back(raw);
    return static_cast<int>(rawFonts.size()) - 1;
}

void FontTable::measure(const QFont& f, QPaintDevice* device) {
    font = f;
    valid = true;
    rawFonts.clear();
    const QFontMetricsF fm(f, device);
    const QFontMetrics whole(f, device);
    qreal letters = 0;
    for (char c = 'A'; c <= 'Z'; ++c)
        letters += fm.horizontalAdvance(QLatin1Char(c)) + fm.horizontalAdvance(QLatin1Char(static_cast<char>(c - 'A' + 'a')));
    averageWidth = std::max(1, qRound(letters / 52));
    rowHeight = std::max(1, whole.height());
    ascent = whole.ascent();

    for (int b = 0; b < 256; ++b) {
        glyphs[b].clear();
        const QChar ch = displayChar(static_cast<unsigned char>(b));
        if (ch.isNull()) {
            advance[b] = 0;
            continue;
        }
        advance[b] = qRound(fm.horizontalAdvance(ch) * kFixedOne);
        // Shaping the character on its own finds the font that really draws it.
        QTextLayout layout(QString(ch), f, device);
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        for (const QGlyphRun& run : layout.glyphRuns()) {
            const int font = fontIndex(run.rawFont());
            const QList<quint32> indexes = run.glyphIndexes();
            const QList<QPointF> positions = run.positions();
            for (qsizetype i = 0; i < indexes.size(); ++i)
                glyphs[b].push_back({font, indexes[i], i < positions.size() ? positions[i].x() : 0.0});
        }
    }
}

}  // namespace

struct TMemo::Private {
    explicit Private(TMemo& memo) : q(memo), m(memo.model_) {}

    TMemo& q;
    core::TextModel& m;

    FontTable table;
    Offset topOffset = 0;        // start of the top row, kept when the text is wrapped anew
    bool caretAtRowEnd = false;  // a caret at a soft wrap point is drawn at the upper row's end
    Fixed goalX = -1;            // x kept across consecutive Up/Down/PageUp/PageDown
    bool caretOn = false;        // blink phase
    QTimer blink;
    bool selecting = false;  // left button held since a press in the view
    bool pressed = false;    // left button went down inside the view (for clicked())
    QPoint dragPos;
    QTimer autoScroll;
    int wheelDelta = 0;  // wheel angle not yet turned into whole notches

    struct Position {
        Offset offset;
        bool atRowEnd;
    };

    const unsigned char* bytes() const { return reinterpret_cast<const unsigned char*>(m.text().data()); }

    // Geometry, in viewport pixels and row-relative 1/64 px.
    int margin() const { return table.averageWidth / 2; }
    int textLeft() const { return kInset + margin(); }
    int rowTop(RowIndex row) const { return kInset + (row - q.topRow()) * table.rowHeight; }
    RowIndex rowAtY(int y) const;
    Fixed advanceAt(unsigned char c, Fixed x) const;
    Fixed xOf(RowIndex row, Offset offset) const;
    Offset nearestInRow(RowIndex row, Fixed x) const;
    Offset byteInRow(RowIndex row, Fixed x) const;
    bool endsSoft(RowIndex row) const;
    bool isSoftRowStart(Offset offset) const;
    RowIndex caretRow() const;
    Position positionAt(QPoint point) const;

    // Metrics and scrolling.
    void syncMetrics();
    void updateScrollBar();
    void scrollTo(RowIndex row) { q.verticalScrollBar()->setValue(row); }

    // Caret movement.
    void select(Offset anchor, Offset caret, bool atRowEnd = false, Fixed goal = -1);
    void moveCaret(Offset caret, bool extend, bool atRowEnd = false, Fixed goal = -1) {
        select(extend ? m.anchor() : caret, caret, atRowEnd, goal);
    }
    void moveVertically(int rows, bool extend, bool scroll);
    Offset nextChar(Offset p) const;
    Offset prevChar(Offset p) const;
    Offset nextWord(Offset p) const;
    Offset prevWord(Offset p) const;
    void selectWordAt(QPoint point);
    void dragTo(QPoint point);
    void autoScrollStep();
    void copy() const;
    void restartBlink();

    void drawRow(QPainter& painter, RowIndex row, Offset selFrom, Offset selTo) const;
};

// ---- geometry -------------------------------------------------------------

RowIndex TMemo::Private::rowAtY(int y) const {
    const int h = table.rowHeight;
    const int rel = y - kInset;
    const int rows = rel >= 0 ? rel / h : -((-rel + h - 1) / h);  // rounded down
    return std::clamp<RowIndex>(q.topRow() + rows, 0, m.rowCount() - 1);
}

// The advance of byte `c` standing at `x` in its row: tabs reach the next stop,
// exactly as the layout counts them.
Fixed TMemo::Private::advanceAt(unsigned char c, Fixed x) const {
    const core::Metrics& metrics = m.metrics();
    if (c == '\t' && metrics.tabStop > 0) return metrics.tabStop - x % metrics.tabStop;
    return metrics.advance[c];
}

Fixed TMemo::Private::xOf(RowIndex row, Offset offset) const {
    const Offset start = m.rowStart(row);
    const Offset end = std::clamp(offset, start, m.rowEnd(row));
    const unsigned char* t = bytes();
    Fixed x = 0;
    for (Offset i = start; i < end; ++i) x += advanceAt(t[i], x);
    return x;
}

// The caret position in `row` nearest to `x`.
Offset TMemo::Private::nearestInRow(RowIndex row, Fixed x) const {
    const Offset end = m.rowEnd(row);
    const unsigned char* t = bytes();
    Fixed cur = 0;
    for (Offset i = m.rowStart(row); i < end; ++i) {
        const Fixed a = advanceAt(t[i], cur);
        if (x < cur + a / 2) return i;
        cur += a;
    }
    return end;
}

// The byte of `row` whose cell holds `x`; the row's end when `x` is past it.
Offset TMemo::Private::byteInRow(RowIndex row, Fixed x) const {
    const Offset end = m.rowEnd(row);
    const unsigned char* t = bytes();
    Fixed cur = 0;
    for (Offset i = m.rowStart(row); i < end; ++i) {
        cur += advanceAt(t[i], cur);
        if (x < cur) return i;
    }
    return end;
}

// The row is wrapped (not ended by CR LF nor by the text's end).
bool TMemo::Private::endsSoft(RowIndex row) const { return row + 1 < m.rowCount() && m.rowEnd(row) == m.rowStart(row + 1); }

bool TMemo::Private::isSoftRowStart(Offset offset) const {
    const RowIndex row = m.rowOfOffset(offset);
    return row > 0 && m.rowStart(row) == offset && endsSoft(row - 1);
}

RowIndex TMemo::Private::caretRow() const {
    const RowIndex row = m.rowOfOffset(m.caret());
    return caretAtRowEnd && isSoftRowStart(m.caret()) ? row - 1 : row;
}

TMemo::Private::Position TMemo::Private::positionAt(QPoint point) const {
    const RowIndex row = rowAtY(point.y());
    const Offset offset = nearestInRow(row, (point.x() - textLeft()) * kFixedOne);
    return {offset, offset == m.rowEnd(row) && endsSoft(row)};
}

// ---- metrics and scrolling ------------------------------------------------

// Measures the font when it changed and gives the model the advance table and
// the row width; a new layout keeps the same text at the top of the view.
void TMemo::Private::syncMetrics() {
    QWidget* viewport = q.viewport();
    if (!table.valid || table.font != q.font()) table.measure(q.font(), viewport);
    core::Metrics metrics;
    metrics.advance = table.advance;
    metrics.tabStop = kTabStopChars * table.averageWidth * kFixedOne;
    metrics.width = std::max(1, viewport->width() - 2 * kInset - 2 * margin()) * kFixedOne;
    const core::Metrics& old = m.metrics();
    const bool same = metrics.width == old.width && metrics.tabStop == old.tabStop && metrics.advance == old.advance;
    const Offset keep = topOffset;
    m.setMetrics(metrics);
    updateScrollBar();
    if (!same) {
        scrollTo(m.rowOfOffset(keep));
        topOffset = m.rowStart(q.topRow());
    }
    viewport->update();
}

void TMemo::Private::updateScrollBar() {
    QScrollBar* bar = q.verticalScrollBar();
    const int visible = q.visibleRowCount();
    bar->setRange(0, std::max(0, m.rowCount() - visible));
    bar->setPageStep(visible);
    bar->setSingleStep(1);
}

// ---- caret movement -------------------------------------------------------

void TMemo::Private::select(Offset anchor, Offset caret, bool atRowEnd, Fixed goal) {
    m.setSelection(anchor, caret);  // the listener drops the row-end mark and the kept x
    caretAtRowEnd = atRowEnd;
    goalX = goal;
    q.ensureCaretVisible();
    q.viewport()->update();
}

// Up/Down (and PageUp/PageDown with `scroll`): the same x, `rows` rows away.
void TMemo::Private::moveVertically(int rows, bool extend, bool scroll) {
    const RowIndex from = caretRow();
    const Fixed x = goalX >= 0 ? goalX : xOf(from, m.caret());
    const RowIndex to = std::clamp<RowIndex>(from + rows, 0, m.rowCount() - 1);
    if (scroll) scrollTo(q.topRow() + rows);
    if (to == from) return;
    const Offset offset = nearestInRow(to, x);
    moveCaret(offset, extend, offset == m.rowEnd(to) && endsSoft(to), x);
}

// One character on: a CR LF pair is one step.
Offset TMemo::Private::nextChar(Offset p) const {
    const Offset n = m.length();
    if (p >= n) return n;
    const unsigned char* t = bytes();
    return t[p] == '\r' && p + 1 < n && t[p + 1] == '\n' ? p + 2 : p + 1;
}

Offset TMemo::Private::prevChar(Offset p) const {
    if (p <= 0) return 0;
    const unsigned char* t = bytes();
    return p >= 2 && t[p - 2] == '\r' && t[p - 1] == '\n' ? p - 2 : p - 1;
}

// Ctrl+Right: past the rest of the word and the blanks after it; a line's end
// is a stop of its own, from which the next step goes to the next line.
Offset TMemo::Private::nextWord(Offset p) const {
    const Offset n = m.length();
    const unsigned char* t = bytes();
    if (p >= n) return n;
    if (isLineBreak(t[p])) {
        p = nextChar(p);
    } else {
        while (p < n && !isDelimiter(t[p])) ++p;
    }
    while (p < n && isBlank(t[p])) ++p;
    return p;
}

// Ctrl+Left: to the start of the word before the caret; from a line's start
// to the end of the line before.
Offset TMemo::Private::prevWord(Offset p) const {
    const unsigned char* t = bytes();
    const Offset from = p;
    while (p > 0 && isBlank(t[p - 1])) --p;
    if (p > 0 && isLineBreak(t[p - 1])) return p == from ? prevChar(p) : p;
    while (p > 0 && !isDelimiter(t[p - 1])) --p;
    return p;
}

// Double-click: the word under the pointer; on blanks or past a row's end
// only the caret moves.
void TMemo::Private::selectWordAt(QPoint point) {
    const RowIndex row = rowAtY(point.y());
    const Offset i = byteInRow(row, (point.x() - textLeft()) * kFixedOne);
    const unsigned char* t = bytes();
    if (i >= m.rowEnd(row) || isDelimiter(t[i])) {
        const Position pos = positionAt(point);
        moveCaret(pos.offset, false, pos.atRowEnd);
        return;
    }
    const Offset n = m.length();
    Offset start = i, end = i;
    while (start > 0 && !isDelimiter(t[start - 1])) --start;
    while (end < n && !isDelimiter(t[end])) ++end;
    select(start, end, isSoftRowStart(end));
}

// Extends the selection to the pointer, held inside the shown rows (rows
// beyond them come by autoscroll).
void TMemo::Private::dragTo(QPoint point) {
    const int top = kInset;
    const int bottom = kInset + q.visibleRowCount() * table.rowHeight - 1;
    const Position pos = positionAt({point.x(), std::clamp(point.y(), top, bottom)});
    select(m.anchor(), pos.offset, pos.atRowEnd);
}

void TMemo::Private::autoScrollStep() {
    if (dragPos.y() < 0) {
        scrollTo(q.topRow() - 1);
    } else if (dragPos.y() >= q.viewport()->height()) {
        scrollTo(q.topRow() + 1);
    } else {
        autoScroll.stop();
    }
    dragTo(dragPos);
}

void TMemo::Private::copy() const {
    if (m.selLength() > 0) QApplication::clipboard()->setText(q.selectedUnicodeText());
}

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

// ---- painting -------------------------------------------------------------

namespace {

// Where painting lands on the screen's pixels. The view works in 96-dpi
// pixels; on a screen with more device pixels per pixel the painter scales
// and a row-relative x (1/64 px) can fall between device pixels. Glyphs,
// selection and caret are all placed at the device pixel their x rounds to,
// so they agree to the device pixel at any ratio and glyphs are spaced as
// finely as the screen allows. At a ratio of 1 this is toPixels().
class DeviceGrid {
public:
    explicit DeviceGrid(const QPainter& p) : t_(p.deviceTransform()) {}
    qreal x(qreal v) const { return snap(v, t_.m11(), t_.dx()); }
    qreal y(qreal v) const { return snap(v, t_.m22(), t_.dy()); }
    // The caret's width: a whole number of device pixels, one at 1x.
    qreal caretWidth() const { return std::max<qreal>(1, std::floor(t_.m11())) / t_.m11(); }

private:
    static qreal snap(qreal v, qreal scale, qreal offset) { return (std::floor(v * scale + offset + 0.5) - offset) / scale; }
    QTransform t_;
};

// The view's frame at a device pixel ratio above 1. The style draws it in
// 96-dpi pixels with a pen, whose one-pixel lines would cover only part of
// the device pixels (the window's picture showing through between frame and
// text). It is drawn as at 1x instead and blown up pixel by pixel, each of
// its pixels a block of device pixels, the inside in the text's background.
class FramePainter : public QObject {
public:
    FramePainter(QWidget& view, std::function<void(QPainter&)> drawFrame)
        : QObject(&view), view_(view), drawFrame_(std::move(drawFrame)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != &view_ || event->type() != QEvent::Paint || view_.devicePixelRatioF() == 1) return false;
        QImage plain(view_.size(), QImage::Format_ARGB32_Premultiplied);
        plain.fill(view_.palette().color(QPalette::Base));
        {
            QPainter p(&plain);
            drawFrame_(p);
        }
        QPainter p(&view_);
        p.drawImage(QRectF(view_.rect()), plain);  // not smoothed
        return true;
    }

private:
    QWidget& view_;
    std::function<void(QPainter&)> drawFrame_;
};

}  // namespace

// Draws one display row: each byte's glyphs at the x summed from the advance
// table, the selected part (selFrom..selTo) highlighted.
void TMemo::Private::drawRow(QPainter& painter, RowIndex row, Offset selFrom, Offset selTo) const {
    const Offset start = m.rowStart(row);
    const Offset end = m.rowEnd(row);
    const Offset a = std::clamp(selFrom, start, end);
    const Offset b = std::clamp(selTo, start, end);
    const int top = rowTop(row);
    const int left = textLeft();
    const DeviceGrid grid(painter);
    const qreal baseline = grid.y(top + table.ascent);
    const unsigned char* t = bytes();

    struct Batch {
        QList<quint32> indexes;
        QList<QPointF> positions;
    };
    std::vector<Batch> batches(table.rawFonts.size() * 2);  // per font: plain, selected
    Fixed x = 0, xa = 0, xb = 0;
    for (Offset i = start; i < end; ++i) {
        if (i == a) xa = x;
        if (i == b) xb = x;
        const unsigned char c = t[i];
        const qreal px = grid.x(left + qreal(x) / kFixedOne);
        const int selected = i >= a && i < b ? 1 : 0;
        for (const GlyphPart& g : table.glyphs[c]) {
            Batch& batch = batches[static_cast<std::size_t>(g.font) * 2 + selected];
            batch.indexes.append(g.index);
            batch.positions.append(QPointF(px + g.dx, baseline));
        }
        x += advanceAt(c, x);
    }
    if (a == end) xa = x;
    if (b == end) xb = x;

    const QPalette& pal = q.palette();
    if (a < b) {
        const QPointF topLeft(grid.x(left + qreal(xa) / kFixedOne), grid.y(top));
        const QPointF bottomRight(grid.x(left + qreal(xb) / kFixedOne), grid.y(top + table.rowHeight));
        painter.fillRect(QRectF(topLeft, bottomRight), pal.highlight());
    }
    for (std::size_t k = 0; k < batches.size(); ++k) {
        if (batches[k].indexes.isEmpty()) continue;
        QGlyphRun run;
        run.setRawFont(table.rawFonts[k / 2]);
        run.setGlyphIndexes(batches[k].indexes);
        run.setPositions(batches[k].positions);
        painter.setPen(pal.color(k % 2 ? QPalette::HighlightedText : QPalette::Text));
        painter.drawGlyphRun(QPointF(0, 0), run);
    }
}

// ---- TMemo ----------------------------------------------------------------

TMemo::TMemo(QWidget* parent) : QAbstractScrollArea(parent), d_(new Private(*this)) {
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
    installEventFilter(new FramePainter(*this, [this](QPainter& p) { drawFrame(&p); }));
    model_.setListener(this);
    d_->syncMetrics();
}

TMemo::~TMemo() {
    model_.setListener(nullptr);
    delete d_;
}

QString TMemo::selectedUnicodeText() const {
    // In one pass: QString::replace() moves the rest of the text once per
    // thousand line breaks, which made copying a 100 MB chapter take half a
    // minute.
    return QString::fromStdU16String(core::cp1251::decodeLines(model_.selectedText()));
}

core::RowIndex TMemo::topRow() const { return verticalScrollBar()->value(); }

int TMemo::visibleRowCount() const { return std::max(1, (viewport()->height() - 2 * kInset) / rowHeight()); }

int TMemo::rowHeight() const { return d_->table.rowHeight; }

QRect TMemo::offsetRect(core::Offset offset) const {
    const Offset o = std::clamp<Offset>(offset, 0, model_.length());
    const RowIndex row = model_.rowOfOffset(o);
    const Fixed x = d_->xOf(row, o);
    const Fixed width = o < model_.rowEnd(row) ? d_->advanceAt(d_->bytes()[o], x) : 0;
    const int left = d_->textLeft() + toPixels(x);
    const int right = d_->textLeft() + toPixels(x + width);
    return QRect(left, d_->rowTop(row), std::max(1, right - left), rowHeight());
}

QRect TMemo::caretRect() const {
    const RowIndex row = d_->caretRow();
    return QRect(d_->textLeft() + toPixels(d_->xOf(row, model_.caret())), d_->rowTop(row), 1, rowHeight());
}

core::Offset TMemo::offsetAt(QPoint point) const { return d_->positionAt(point).offset; }

void TMemo::ensureCaretVisible() {
    const RowIndex row = d_->caretRow();
    const RowIndex top = topRow();
    const int visible = visibleRowCount();
    if (row < top) {
        d_->scrollTo(row);
    } else if (row >= top + visible) {
        d_->scrollTo(row - visible + 1);
    }
}

void TMemo::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    painter.fillRect(event->rect(), palette().brush(QPalette::Base));
    // The selection shows only while the view has the keyboard focus.
    const bool focused = hasFocus();
    const Offset selFrom = focused ? model_.selStart() : 0;
    const Offset selTo = focused ? selFrom + model_.selLength() : 0;
    const RowIndex top = topRow();
    const RowIndex last = std::min<RowIndex>(model_.rowCount(), top + visibleRowCount());
    for (RowIndex row = top; row < last; ++row) {
        const QRect band(0, d_->rowTop(row), viewport()->width(), rowHeight());
        if (band.intersects(event->rect())) d_->drawRow(painter, row, selFrom, selTo);
    }
    const RowIndex caretRow = d_->caretRow();
    if (focused && d_->caretOn && caretRow >= top && caretRow < last) {
        // On the device pixel of the glyphs' x, as the selection's edges.
        const DeviceGrid grid(painter);
        const int rowY = d_->rowTop(caretRow);
        const qreal x = grid.x(d_->textLeft() + qreal(d_->xOf(caretRow, model_.caret())) / kFixedOne);
        painter.fillRect(QRectF(QPointF(x, grid.y(rowY)), QPointF(x + grid.caretWidth(), grid.y(rowY + rowHeight()))),
                         palette().text());
    }
}

void TMemo::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    d_->syncMetrics();
}

void TMemo::changeEvent(QEvent* event) {
    QAbstractScrollArea::changeEvent(event);
    switch (event->type()) {
    case QEvent::FontChange:
        d_->syncMetrics();
        break;
    case QEvent::PaletteChange:
    case QEvent::EnabledChange:
    case QEvent::ActivationChange:
        viewport()->update();
        break;
    default:
        break;
    }
}

void TMemo::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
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
    const bool extend = mods & Qt::ShiftModifier;
    const bool ctrl = mods & Qt::ControlModifier;
    if (event->matches(QKeySequence::Copy) || (event->key() == Qt::Key_Insert && mods == Qt::ControlModifier)) {
        d_->copy();
        return;
    }
    if (event->matches(QKeySequence::SelectAll)) {
        model_.selectAll();
        return;
    }
    const Offset caret = model_.caret();
    switch (event->key()) {
    case Qt::Key_Left:
        d_->moveCaret(ctrl ? d_->prevWord(caret) : d_->prevChar(caret), extend);
        return;
    case Qt::Key_Right:
        d_->moveCaret(ctrl ? d_->nextWord(caret) : d_->nextChar(caret), extend);
        return;
    case Qt::Key_Up:
        d_->moveVertically(-1, extend, false);
        return;
    case Qt::Key_Down:
        d_->moveVertically(1, extend, false);
        return;
    case Qt::Key_PageUp:
        d_->moveVertically(-visibleRowCount(), extend, true);
        return;
    case Qt::Key_PageDown:
        d_->moveVertically(visibleRowCount(), extend, true);
        return;
    case Qt::Key_Home:
        d_->moveCaret(ctrl ? 0 : model_.rowStart(d_->caretRow()), extend);
        return;
    case Qt::Key_End:
        if (ctrl) {
            d_->moveCaret(model_.length(), extend);
        } else {
            const RowIndex row = d_->caretRow();
            d_->moveCaret(model_.rowEnd(row), extend, d_->endsSoft(row));
        }
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // As in the read-only Windows edit: to the start of the next row.
        d_->moveCaret(model_.rowStart(std::min(d_->caretRow() + 1, model_.rowCount() - 1)), false);
        return;
    default:
        break;
    }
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
    const Private::Position at = d_->positionAt(pos);
    d_->moveCaret(at.offset, event->modifiers() & Qt::ShiftModifier, at.atRowEnd);
    d_->selecting = true;
    d_->pressed = true;
    d_->dragPos = pos;
}

void TMemo::mouseMoveEvent(QMouseEvent* event) {
    if (!d_->selecting || !(event->buttons() & Qt::LeftButton)) return;
    d_->dragPos = event->position().toPoint();
    d_->dragTo(d_->dragPos);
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
    d_->selectWordAt(event->position().toPoint());
    d_->selecting = false;
    d_->pressed = true;
}

void TMemo::wheelEvent(QWheelEvent* event) {
    d_->wheelDelta += event->angleDelta().y();
    const int notches = d_->wheelDelta / kWheelNotch;
    d_->wheelDelta -= notches * kWheelNotch;
    if (notches != 0) d_->scrollTo(topRow() - notches * QApplication::wheelScrollLines());
    event->accept();
}

void TMemo::contextMenuEvent(QContextMenuEvent* event) {
    setFocus(Qt::OtherFocusReason);
    QMenu menu(this);
    QAction* copy = menu.addAction(tr("&Copy"));
    copy->setEnabled(model_.selLength() > 0);
    connect(copy, &QAction::triggered, this, [this] { d_->copy(); });
    QAction* all = menu.addAction(tr("Select &All"));
    all->setEnabled(model_.selLength() < model_.length());
    connect(all, &QAction::triggered, this, [this] { model_.selectAll(); });
    menu.exec(event->globalPos());
}

void TMemo::scrollContentsBy(int, int) {
    d_->topOffset = model_.rowStart(topRow());
    viewport()->update();
}

void TMemo::textChanged(bool reset) {
    d_->updateScrollBar();
    if (reset) d_->scrollTo(0);
    d_->topOffset = model_.rowStart(topRow());
    viewport()->update();
    accessibleTextChanged(this);  // screen readers
}

void TMemo::selectionChanged() {
    d_->caretAtRowEnd = false;
    d_->goalX = -1;
    ensureCaretVisible();
    d_->restartBlink();
    viewport()->update();
    accessibleSelectionChanged(this);  // screen readers
}

}  // namespace platform
