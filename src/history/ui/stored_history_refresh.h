#pragma once
// StoredHistoryRefresh: without list pages, the live sources are asked for
// draws newer than the store's, those are stored, and the whole stored history
// replaces the draw table, with a label that says honestly where it came from.

#include "history/ui/history_run.h"
#include "platform/http_fetch.h"
#include "platform/ui/event_pump.h"

#include <cstdint>

namespace ssq::history {

class StoredHistoryRefresh {
public:
    StoredHistoryRefresh(platform::FetchOptions fetch, HistoryControls controls,
                         platform::LetEventsRun letEventsRun, const LocalHistory& local);

    // Refreshes and shows the store; `serial` counts the shown rows from 1.
    // After Stopped no control is touched again.
    RunOutcome run(std::int32_t& serial);

private:
    platform::FetchOptions m_fetch;
    HistoryControls m_controls;
    platform::LetEventsRun m_letEventsRun;
    const LocalHistory& m_local;
};

} // namespace ssq::history
