#pragma once
// StoredHistoryRefresh: without list pages, the live sources are asked for
// draws newer than the store's, those are stored, and the whole stored history
// replaces the draw table, with a label that says honestly where it came from.
// 大乐透's source is asked after that, and its new draws go into the store
// only: the table, the label and the boxes of 双色球 are as they were.

#include "history/ui/history_run.h"
#include "platform/http_fetch.h"
#include "platform/ui/event_pump.h"
#include "platform/ui/window_fetch.h"

#include <cstddef>
#include <cstdint>

namespace ssq::store {
class DrawStore;
}

namespace ssq::history {

class StoredHistoryRefresh {
public:
    // fetch: the window's fetch, through which the sources are asked.
    StoredHistoryRefresh(platform::FetchOptions fetchOptions, platform::WindowFetch& fetch,
                         HistoryControls controls, platform::LetEventsRun letEventsRun,
                         const LocalHistory& local);

    // Rows of the stored history appended in one insertion.
    static constexpr std::size_t kRowsPerBlock = 1024;

    // Refreshes and shows the store; `serial` counts the shown rows from 1.
    // The sources are asked one after another while window events run; the
    // rows go in block by block, events running after each. After Stopped no
    // control is touched again.
    RunOutcome run(std::int32_t& serial);

private:
    // Asks 大乐透's source for the draws after the store's and stores them.
    // What it refused is logged; a box says so only when the store took none
    // of the new draws, and the user's 大乐透 tickets are checked against
    // those it added.
    RunOutcome refreshDlt(store::DrawStore& drawStore);

    platform::FetchOptions m_fetchOptions;
    platform::WindowFetch& m_fetch;
    HistoryControls m_controls;
    platform::LetEventsRun m_letEventsRun;
    const LocalHistory& m_local;
};

} // namespace ssq::history
