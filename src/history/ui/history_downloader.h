#pragma once
// HistoryDownloader: the command behind 读数据按钮 ("读取双色球数据"). A run
// reads the list pages (ListPageDownload); when the results server gave no
// pages and no list-page run has completed, it refreshes and shows the stored
// history instead (StoredHistoryRefresh). It owns the page count, the draw
// serial and the refusal of a second start.

#include "history/ui/history_run.h"
#include "history/ui/list_page_download.h"
#include "history/ui/stored_history_refresh.h"
#include "platform/http_fetch.h"
#include "platform/ui/event_pump.h"
#include "platform/ui/window_fetch.h"

#include <QObject>

#include <cstdint>
#include <string>

namespace ssq::history {

class HistoryDownloader : public QObject {
    Q_OBJECT
public:
    using Controls = HistoryControls;
    using LocalHistory = history::LocalHistory;

    // fetch: the window's fetch, through which every request of a run goes.
    HistoryDownloader(std::string resultsServer, platform::FetchOptions fetchOptions,
                      platform::WindowFetch& fetch, Controls controls,
                      platform::LetEventsRun letEventsRun, LocalHistory local = {},
                      QObject* parent = nullptr);

    // A run takes at most this many draws; pages beyond count as damaged.
    static constexpr std::int32_t kMaxDrawsPerRun = ListPageDownload::kMaxDrawsPerRun;

    // Runs the command. A second start while a run lets events run (also
    // while a request is on its way) is refused, so rows of two runs never
    // interleave.
    RunOutcome run();
    bool running() const { return m_running; }

    // The list pages the next run reads; the page-count probe at start-up sets
    // it, and a finished run sets it back to 0, so the pages are read once.
    std::int32_t pageCount() const { return m_pageCount; }
    void setPageCount(std::int32_t pages) { m_pageCount = pages; }
    // The serial of the last appended row; never reset by list-page runs.
    std::int32_t drawSerial() const { return m_drawSerial; }

private:
    LocalHistory m_local;
    ListPageDownload m_listPages;
    StoredHistoryRefresh m_refresh;
    bool m_running = false;
    std::int32_t m_pageCount = 0;
    std::int32_t m_drawSerial = 0;
    bool m_listRunDone = false; // a list-page run completed in this process
};

} // namespace ssq::history
