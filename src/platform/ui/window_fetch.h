#pragma once
// WindowFetch: how the window's handlers fetch. The transfers run on a
// FetchEngine; a handler that waits for an answer lets the window's events
// run meanwhile, so the window repaints, its timers tick, other handlers run
// and it can be closed. Closing the window (EventPump::markClosing) calls off
// every transfer at once, and every wait then ends with Error::Aborted.

#include "platform/fetch_engine.h"
#include "platform/http_fetch.h"
#include "platform/ui/event_pump.h"

#include <QObject>

#include <memory>
#include <string>
#include <vector>

namespace ssq::platform {

class WindowFetch : public QObject {
    Q_OBJECT
public:
    // One started transfer, until its answer has been taken.
    struct Pending {
        FetchEngine::Id id = 0;
        bool ended = false; // set on the window's thread
        FetchResult result;
    };
    using Transfer = std::shared_ptr<Pending>;

    explicit WindowFetch(EventPump& pump, QObject* parent = nullptr);
    ~WindowFetch() override;

    // Starts a GET; the answer arrives while window events run.
    Transfer start(const std::string& url, const FetchOptions& options);
    // Lets window events run until the transfer's answer is in, and gives it;
    // Error::Aborted once the window is closing.
    FetchResult wait(const Transfer& transfer);
    FetchResult fetch(const std::string& url, const FetchOptions& options) {
        return wait(start(url, options));
    }
    void abort(const Transfer& transfer);
    void abortAll();
    // fetch() as a plain callback for code without Qt.
    Fetcher fetcher() {
        return [this](const std::string& url, const FetchOptions& options) {
            return fetch(url, options);
        };
    }
    // Transfers under way (started, not ended, not called off).
    std::size_t transfers() const { return m_engine.transfers(); }

private:
    EventPump& m_pump;
    std::vector<std::weak_ptr<Pending>> m_pending; // answers not yet in
    FetchEngine m_engine;
};

} // namespace ssq::platform
