#pragma once
// FetchEngine: GETs on a thread of its own, any number at once over libcurl's
// multi interface, each set up exactly as fetchWithStatus() sets it up
// (http_get.h: HTTP/1.0, headers, agent, time-outs, body cap). The calling
// thread never waits on the network: it starts a transfer with a callback
// that runs on the engine's thread when the transfer ends, and can call off
// one transfer or all of them, which closes their connections at once.

#include "platform/http_fetch.h"

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace ssq::platform {

class FetchEngine {
public:
    using Id = std::uint64_t;
    // Runs on the engine's thread when a transfer ends by itself; never for a
    // transfer called off. abort() and abortAll() return once the engine's
    // thread has closed the transfers' connections (and a Done that was
    // running has ended), unless called from a Done.
    using Done = std::function<void(Id, FetchResult)>;

    FetchEngine();
    ~FetchEngine(); // calls off every transfer and ends the thread
    FetchEngine(const FetchEngine&) = delete;
    FetchEngine& operator=(const FetchEngine&) = delete;

    Id start(const std::string& url, const FetchOptions& options, Done done);
    void abort(Id id);
    void abortAll();
    // Transfers started and neither ended nor called off yet.
    std::size_t transfers() const;

private:
    struct Transfer;
    void run();
    bool calledOff(Id id) const; // m_mutex held
    void deliver(Transfer& transfer, FetchResult result);
    void waitForCallOff(std::unique_lock<std::mutex>& lock);
    void wake();

    void* m_multi = nullptr; // CURLM*, used on the engine's thread only after start-up
    mutable std::mutex m_mutex;
    std::vector<std::unique_ptr<Transfer>> m_starting; // not yet handed to libcurl
    std::set<Id> m_abortIds;                           // called off one by one
    Id m_abortBelow = 0;                               // every id below this is called off
    Id m_nextId = 0;
    std::size_t m_transfers = 0;
    bool m_stopping = false;
    std::condition_variable m_wake; // without a multi handle only
    std::uint64_t m_callOffsAsked = 0, m_callOffsHandled = 0;
    bool m_stopped = false;
    std::condition_variable m_callOffsSeen;
    std::thread m_thread;
};

} // namespace ssq::platform
