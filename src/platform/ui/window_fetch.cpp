#include "platform/ui/window_fetch.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEventLoop>

namespace ssq::platform {
namespace {

FetchResult aborted() {
    FetchResult result;
    result.error = FetchResult::Error::Aborted;
    return result;
}

} // namespace

WindowFetch::WindowFetch(EventPump& pump, QObject* parent) : QObject(parent), m_pump(pump) {
    setObjectName(QStringLiteral("WindowFetch"));
    m_pump.onClosing([this] { abortAll(); });
}

// The engine goes first: no answer is posted to this object once it is gone.
WindowFetch::~WindowFetch() {
    m_engine.abortAll();
}

WindowFetch::Transfer WindowFetch::start(const std::string& url, const FetchOptions& options) {
    auto pending = std::make_shared<Pending>();
    if (m_pump.closing()) {
        pending->ended = true;
        pending->result = aborted();
        return pending;
    }
    std::erase_if(m_pending, [](const std::weak_ptr<Pending>& p) {
        const Transfer t = p.lock();
        return !t || t->ended;
    });
    m_pending.push_back(pending);
    // The answer is handed to the window's thread, which alone touches `pending`.
    pending->id = m_engine.start(url, options, [this, pending](FetchEngine::Id, FetchResult r) {
        QMetaObject::invokeMethod(
            this,
            [pending, result = std::move(r)]() mutable {
                if (pending->ended)
                    return; // called off meanwhile
                pending->result = std::move(result);
                pending->ended = true;
                // Windows' event dispatcher hands over posted events before it
                // reads its message queue and does not count them as events
                // processed: a wait() whose answer came that way would sleep
                // on until some other message arrived. The wake-up is one.
                if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance())
                    dispatcher->wakeUp();
            },
            Qt::QueuedConnection);
    });
    return pending;
}

FetchResult WindowFetch::wait(const Transfer& transfer) {
    while (!transfer->ended) {
        if (m_pump.closing()) {
            abortAll();
            return aborted();
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    return transfer->result;
}

void WindowFetch::abort(const Transfer& transfer) {
    if (transfer->ended)
        return;
    m_engine.abort(transfer->id);
    transfer->ended = true;
    transfer->result = aborted();
}

void WindowFetch::abortAll() {
    m_engine.abortAll();
    for (const std::weak_ptr<Pending>& p : m_pending) {
        if (const Transfer transfer = p.lock(); transfer && !transfer->ended) {
            transfer->ended = true;
            transfer->result = aborted();
        }
    }
    m_pending.clear();
}

} // namespace ssq::platform
