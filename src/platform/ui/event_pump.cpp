/*
 * Runs queued events until the window is marked closing; after that no pump runs events and each
 * answers false.
 */
#include "platform/ui/event_pump.h"

#include <QCoreApplication>

namespace ssq::platform {

bool EventPump::letEventsRun() {
    if (!m_closing)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    return !m_closing;
}

void EventPump::markClosing() {
    if (m_closing)
        return;
    // Set before the callbacks run, so a pump called from one already answers false.
    m_closing = true;
    for (const std::function<void()>& work : m_onClosing)
        work();
}

} // namespace ssq::platform
