// What the three whole-process benchmark programs share: a clock started
// first thing in main, an application object that reports when a widget has
// finished painting, and a quick exit once the measured moment is reached.
#pragma once

#include <QAbstractScrollArea>
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QScrollBar>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <utility>
#include <vector>

namespace benchprocess {

// Milliseconds since construction, to the nanosecond.
class Clock {
public:
    Clock() { timer_.start(); }
    double ms() const { return static_cast<double>(timer_.nsecsElapsed()) / 1e6; }

private:
    QElapsedTimer timer_;
};

// A QApplication that runs a callback right after a given widget has handled
// a paint event (its pixels drawn into the window's backing store).
class Application : public QApplication {
public:
    using QApplication::QApplication;

    // `then` runs once, after the next paint event `widget` receives.
    void afterNextPaint(QWidget* widget, std::function<void()> then) {
        watched_ = widget;
        then_ = std::move(then);
    }

    bool notify(QObject* receiver, QEvent* event) override {
        const bool paint = event->type() == QEvent::Paint && receiver == watched_;
        const bool handled = QApplication::notify(receiver, event);
        if (paint && then_) {
            watched_ = nullptr;
            std::function<void()> then = std::move(then_);
            then_ = nullptr;
            then();
        }
        return handled;
    }

private:
    QObject* watched_ = nullptr;
    std::function<void()> then_;
};

// Ends the process at once: what is measured is over, and tearing the window
// down (freeing a large text, say) is no part of it. Every program of the
// comparison ends this way.
[[noreturn]] inline void finish(int code = 0) {
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(code);
}

inline double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Median time of a synchronous repaint of `view` scrolled to `value`, over
// 15 repaints.
inline double repaintCostAt(QAbstractScrollArea* view, int value) {
    view->verticalScrollBar()->setValue(value);
    QApplication::processEvents();  // the scroll's own repaint
    std::vector<double> times;
    for (int k = 0; k < 15; ++k) {
        const Clock clock;
        view->viewport()->repaint();
        times.push_back(clock.ms());
    }
    return median(times);
}

}  // namespace benchprocess
