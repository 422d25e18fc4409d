#pragma once
// "Let pending window events run" for the long loops of the handlers.

#include "platform/let_events_run.h"

#include <functional>
#include <vector>

namespace ssq::platform {

// The pump of the main window. Once the window has been closed the program is
// ending: every pump answers false from then on, so that a download or count
// stops at its next pump and touches no widget that is going away.
class EventPump {
public:
    bool letEventsRun();
    // Marks the window closing and runs what was asked to happen then (in
    // the order it was asked), once.
    void markClosing();
    void onClosing(std::function<void()> work) { m_onClosing.push_back(std::move(work)); }
    bool closing() const { return m_closing; }
    // The pump as the plain callback core code receives.
    LetEventsRun callback() {
        return [this] { return letEventsRun(); };
    }

private:
    bool m_closing = false;
    std::vector<std::function<void()>> m_onClosing;
};

} // namespace ssq::platform
