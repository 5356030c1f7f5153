// Small stand-ins for the Windows component library's plain controls: the
// panel with its sunken edge and raised bevel, the clickable label, the
// stretched picture, the push button and the one-shot-style timer.
#pragma once

#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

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

// A plain label, sized to its caption, transparent over its parent. Emits
// clicked() when a left button press is released inside it.
class TLabel : public QLabel {
    Q_OBJECT
public:
    explicit TLabel(const QString& caption, QWidget* parent = nullptr);

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool pressed_ = false;
};

// A picture stretched to the widget's whole size; draws nothing without one.
// The stretched copy is made once per size and device pixel ratio.
class TImage : public QWidget {
    Q_OBJECT
public:
    explicit TImage(QWidget* parent = nullptr);
    void setPicture(const QImage& picture);
    const QImage& picture() const { return picture_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage picture_;
    QPixmap scaled_;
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

}  // namespace platform
