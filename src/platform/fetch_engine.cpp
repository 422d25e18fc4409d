/*
 * Runs GETs on one worker thread over a libcurl multi handle. Callers queue transfers in
 * m_starting under m_mutex and wake the thread. Each round, the thread drops called-off transfers,
 * marks the pending call-offs as handled, adds new handles, delivers failures, performs, delivers
 * finished transfers and polls. A call-off is either an id in m_abortIds or any id below
 * m_abortBelow. Callers wait until m_callOffsHandled reaches their count.
 */
#include "platform/fetch_engine.h"

#include "platform/http_get.h"

#include <map>

namespace ssq::platform {

// One started GET: its id, the easy handle set up by HttpGet, and its callback. It is owned by
// m_starting, then by run's local containers.
struct FetchEngine::Transfer {
    Transfer(Id transferId, const std::string& url, const FetchOptions& options, Done onEnd)
        : id(transferId), get(url, options), done(std::move(onEnd)) {}
    Id id;
    HttpGet get;
    Done done;
};

namespace {
CURLM* multiOf(void* multi) {
    return static_cast<CURLM*>(multi);
}
} // namespace

// The thread starts last, after m_multi is set, because run reads m_multi at once. If m_multi is
// null, every transfer fails as it starts.
FetchEngine::FetchEngine() {
    initCurl();
    m_multi = curl_multi_init();
    m_thread = std::thread([this] { run(); });
}

FetchEngine::~FetchEngine() {
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
        m_abortBelow = m_nextId;
    }
    wake();
    // Joined before the multi handle is cleaned up, because run removes its handles from it until
    // it returns.
    m_thread.join();
    if (m_multi)
        curl_multi_cleanup(multiOf(m_multi));
}

FetchEngine::Id FetchEngine::start(const std::string& url, const FetchOptions& options, Done done) {
    std::lock_guard lock(m_mutex);
    const Id id = m_nextId++;
    m_starting.push_back(std::make_unique<Transfer>(id, url, options, std::move(done)));
    // Counted at once, so transfers() includes a transfer the thread has not picked up yet.
    ++m_transfers;
    wake();
    return id;
}

void FetchEngine::wake() {
    if (m_multi)
        curl_multi_wakeup(multiOf(m_multi));
    // curl_multi_wakeup interrupts curl_multi_poll. The condition variable serves the loop that
    // runs without a multi handle.
    m_wake.notify_one();
}

void FetchEngine::abort(Id id) {
    std::unique_lock lock(m_mutex);
    // Ids below the watermark are already called off, so they are not added to the set.
    if (id >= m_abortBelow)
        m_abortIds.insert(id);
    waitForCallOff(lock);
}

void FetchEngine::abortAll() {
    std::unique_lock lock(m_mutex);
    // The watermark covers every id given out so far, so the set is no longer needed. Later ids
    // are not covered.
    m_abortBelow = m_nextId;
    m_abortIds.clear();
    waitForCallOff(lock);
}

// Returns once the engine's thread has seen the call-off: the connections are
// closed, and a Done that was running has ended.
void FetchEngine::waitForCallOff(std::unique_lock<std::mutex>& lock) {
    // Example: two callers ask, getting 1 and 2. A round that sees both sets m_callOffsHandled to
    // 2, which releases both.
    const std::uint64_t asked = ++m_callOffsAsked;
    wake();
    // Waiting here would deadlock, because the call-off is handled only when this same thread
    // starts its next round.
    if (std::this_thread::get_id() == m_thread.get_id())
        return; // from a Done: seen at the top of the next round
    // m_stopped releases waiters once the thread has returned and will handle nothing more.
    m_callOffsSeen.wait(lock, [&] { return m_callOffsHandled >= asked || m_stopped; });
}

std::size_t FetchEngine::transfers() const {
    std::lock_guard lock(m_mutex);
    return m_transfers;
}

bool FetchEngine::calledOff(Id id) const {
    return id < m_abortBelow || m_abortIds.count(id) > 0;
}

void FetchEngine::deliver(Transfer& transfer, FetchResult result) {
    {
        std::lock_guard lock(m_mutex);
        --m_transfers;
        // A call-off made after this check still lets Done run. The caller's wait covers it, since
        // the next round starts only after Done returns.
        if (calledOff(transfer.id))
            return;
    }
    // Done runs without the lock, so it may call start, or call abort, which then returns at once.
    if (transfer.done)
        transfer.done(transfer.id, std::move(result));
}

void FetchEngine::run() {
    CURLM* multi = multiOf(m_multi);
    // Keyed by easy handle, to match libcurl's done messages to their transfers.
    std::map<CURL*, std::unique_ptr<Transfer>> running;
    std::vector<std::unique_ptr<Transfer>> failed; // no handle: end at once
    for (;;) {
        bool stopping = false;
        std::vector<std::unique_ptr<Transfer>> starting;
        {
            std::lock_guard lock(m_mutex);
            stopping = m_stopping;
            starting.swap(m_starting);
            // Called-off transfers leave first: their connections close now.
            for (auto it = running.begin(); it != running.end();) {
                // Removing the handle closes its connection. Erasing the entry destroys the
                // HttpGet and its easy handle.
                if (stopping || calledOff(it->second->id)) {
                    curl_multi_remove_handle(multi, it->first);
                    --m_transfers;
                    it = running.erase(it);
                } else {
                    ++it;
                }
            }
            for (auto it = starting.begin(); it != starting.end();) {
                if (stopping || calledOff((*it)->id)) {
                    --m_transfers;
                    it = starting.erase(it);
                } else {
                    ++it;
                }
            }
            // Each listed id still waiting or running has just been dropped, so the set is
            // emptied.
            m_abortIds.clear();
            m_callOffsHandled = m_callOffsAsked;
            m_stopped = stopping;
        }
        // Notified after the lock is released, so the woken callers can take it at once.
        m_callOffsSeen.notify_all();
        if (stopping)
            return;
        for (std::unique_ptr<Transfer>& transfer : starting) {
            CURL* handle = transfer->get.handle();
            // A transfer with no handle, or one libcurl refuses, is delivered as a failure this
            // round.
            if (handle && multi && curl_multi_add_handle(multi, handle) == CURLM_OK)
                running.emplace(handle, std::move(transfer));
            else
                failed.push_back(std::move(transfer));
        }
        for (std::unique_ptr<Transfer>& transfer : failed)
            deliver(*transfer, FetchResult{});
        failed.clear();
        if (!multi) {
            // Nothing can run: every transfer fails as it starts.
            std::unique_lock lock(m_mutex);
            // A pending call-off also wakes the thread, so its callers are released at the top of
            // the next round.
            m_wake.wait(lock, [this] {
                return m_stopping || !m_starting.empty() || m_callOffsHandled < m_callOffsAsked;
            });
            continue;
        }

        int stillRunning = 0;
        curl_multi_perform(multi, &stillRunning);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
            if (message->msg != CURLMSG_DONE)
                continue;
            const auto it = running.find(message->easy_handle);
            if (it == running.end())
                continue;
            const CURLcode code = message->data.result;
            // Removed from the map and the multi handle before finish. The transfer is destroyed
            // only after its Done returns.
            std::unique_ptr<Transfer> transfer = std::move(it->second);
            running.erase(it);
            curl_multi_remove_handle(multi, transfer->get.handle());
            deliver(*transfer, transfer->get.finish(code));
        }
        // Woken at once by start, abort and stop; libcurl's own time-outs
        // are checked at least this often.
        curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
}

} // namespace ssq::platform
