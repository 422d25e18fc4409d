/*
 * Runs the history command behind one button. The m_running flag refuses a nested start, and the
 * Reset guard clears it on every return, including Stopped. If no page count is known, no
 * list-page run has finished and a store is configured, the results server is probed again. If
 * there are still no pages, the stored-history refresh runs instead. Otherwise the list pages are
 * read.
 */
#include "history/ui/history_downloader.h"

namespace ssq::history {

HistoryDownloader::HistoryDownloader(std::string resultsServer, platform::FetchOptions fetchOptions,
                                     platform::WindowFetch& fetch, Controls controls,
                                     platform::LetEventsRun letEventsRun, LocalHistory local,
                                     QObject* parent)
    : QObject(parent), m_local(std::move(local)),
      m_listPages(std::move(resultsServer), fetchOptions, fetch, controls, letEventsRun, m_local),
      m_refresh(fetchOptions, fetch, controls, letEventsRun, m_local) {
    setObjectName(QStringLiteral("HistoryDownloader"));
}

RunOutcome HistoryDownloader::run() {
    if (m_running)
        return RunOutcome::Refused;
    m_running = true;
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{m_running};

    // Once a list-page run has finished, this probe is skipped for the rest of the process.
    if (m_pageCount <= 0 && !m_listRunDone && m_local.store) {
        // The start-up probe found no pages: the server may be back by now.
        m_pageCount = m_listPages.probePageCount();
        if (m_pageCount <= 0)
            return m_refresh.run(m_drawSerial);
    }
    const std::int32_t pages = m_pageCount;
    const RunOutcome outcome = m_listPages.run(pages, m_drawSerial);
    // A Stopped run keeps m_pageCount, so the next click reads the same pages again.
    if (outcome == RunOutcome::Finished) {
        if (pages > 0)
            m_listRunDone = true;
        m_pageCount = 0;
    }
    return outcome;
}

} // namespace ssq::history
