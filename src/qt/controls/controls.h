// Small stand-ins for the Windows component library's plain controls: the
// panel with its sunken edge and raised bevel, the clickable label, the
// stretched picture, the push button and the one-shot-style timer.
#pragma once

#include <QAbstractButton>
#include <QByteArray>
#include <QIcon>
#include <QPushButton>
#include <QRegion>
#include <QTimer>
#include <QWidget>

#include <memory>

namespace platform {

// A panel with a single border: a sunken two-pixel edge with a raised
// one-pixel bevel inside it. Children go on client(), whose origin is inside
// the edge, as on the platform whose layout the window follows.
class TPanel : public QWidget {
    Q_OBJECT
public:
    explicit TPanel(QWidget* parent = nullptr);
    QWidget* client() const { return client_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* client_;
};

// A plain label, sized to its caption and drawn as a QLabel draws one line
// of plain text, transparent over its parent; underneath a button: it emits
// clicked() when a left button press is released inside it. It never takes
// the focus and never looks pressed.
//
// Screen readers meet a label marked pressable (setPressable, a chapter
// entry) as a push button named by its caption without leading spaces, whose
// press action clicks it a moment later (Qt's own, as for any button); like
// the mouse, such a press does nothing to a label that is hidden, disabled or
// behind a modal window. Other labels are static text.
//
// The caption is one line, never wrapped, so its size is the caption's
// bounding box and its smallest size the same: measured once for a caption
// and font.
class TLabel : public QAbstractButton {
    Q_OBJECT
public:
    explicit TLabel(const QString& caption, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    // The last size measured, and what it was measured for.
    mutable QString measuredText_;
    mutable QFont measuredFont_;
    mutable QSize measuredSize_;
};

// Marks a label as one that acts when clicked.
void setPressable(TLabel* label, bool pressable = true);
bool isPressable(const TLabel* label);

// Whether a mouse could click `widget` now: it is visible, enabled and not
// behind a modal window.
bool takesClicks(const QWidget* widget);

// A JPEG picture stretched to the widget's whole size; draws nothing without
// one, or when the file cannot be decoded.
//
// Only the file is kept. The stretched pixels are made for the parts of the
// widget that get painted, at its size and device pixel ratio, and only those
// parts are kept: a picture under other controls shows through a few margins,
// and that is all it holds. Setting the picture starts the work at once on a
// thread of its own, for the part inside the parent that the controls stacked
// above it leave uncovered (those that paint all their pixels: filling their
// background or saying so with Qt::WA_OpaquePaintEvent); set it once they are
// in place. When the widget is shown, the work is cut down to what is then
// uncovered. A paint that needs pixels not at hand (a new size or ratio, a
// control moved away) decodes the file again for them.
class TImage : public QWidget {
    Q_OBJECT
public:
    explicit TImage(QWidget* parent = nullptr);
    ~TImage() override;
    // `jpeg` is the encoded file (QByteArray::fromRawData over a resource
    // makes no copy). Place the widget first: its size and ratio then decide
    // what is worked out ahead.
    void setPicture(const QByteArray& jpeg);

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QRegion uncovered() const;
    struct Private;
    std::unique_ptr<Private> d_;
};

// A timer that is armed or disarmed, ticking at its interval while armed.
class TTimer : public QTimer {
    Q_OBJECT
public:
    explicit TTimer(int intervalMs, QObject* parent = nullptr);
    // Arms the timer (keeps it running unchanged when already armed).
    // False when the system gives no timer.
    bool arm();
    void disarm() { stop(); }
    bool armed() const { return isActive(); }
};

// An icon from a PNG file, read as PNG alone: without the image plug-ins
// that guessing the format would load (and keep loaded).
QIcon pngIcon(const QString& path);

}  // namespace platform
