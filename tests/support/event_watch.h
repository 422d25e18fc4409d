#pragma once
// Whether a window stays alive while a handler waits: a timer that keeps
// ticking and the window's paints, counted from outside the handler. A
// handler that blocks the window's thread lets neither happen.

#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace ssq::test {

class EventWatch : public QObject {
public:
    // Asks `window` to repaint on every tick of a 5 ms timer; `during` says
    // whether the work being watched is under way at that moment.
    EventWatch(QWidget& window, std::function<bool()> during)
        : m_window(window), m_during(std::move(during)) {
        window.installEventFilter(this);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            if (m_during())
                ++ticks;
            m_window.update();
        });
        m_timer.start(5);
    }

    int ticks = 0;  // timer ticks while the work was under way
    int paints = 0; // paints of the window while the work was under way

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &m_window && event->type() == QEvent::Paint && m_during())
            ++paints;
        return false;
    }

private:
    QWidget& m_window;
    std::function<bool()> m_during;
    QTimer m_timer;
};

} // namespace ssq::test
