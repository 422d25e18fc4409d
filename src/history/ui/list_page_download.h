#pragma once
// ListPageDownload: list pages 1 .. P of the results server read into the draw
// table, one row per extracted draw, 进度条1 advanced once per page, the total
// in 标签3提示, 按钮1分析 enabled; each page's draws also kept in the local
// draw store.

#include "history/results_page.h"
#include "history/ui/history_run.h"
#include "platform/http_fetch.h"
#include "platform/ui/event_pump.h"
#include "platform/ui/window_fetch.h"
#include "store/draw_store.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ssq::history {

class ListPageDownload {
public:
    // fetch: the window's fetch, through which every request goes.
    ListPageDownload(std::string resultsServer, platform::FetchOptions fetchOptions,
                     platform::WindowFetch& fetch, HistoryControls controls,
                     platform::LetEventsRun letEventsRun, const LocalHistory& local);

    // A run takes at most this many draws; pages beyond count as damaged.
    static constexpr std::int32_t kMaxDrawsPerRun = 100000;

    // Reads `pages` list pages; `serial` is the serial of the last row and
    // grows with every appended row. Up to DownloadReport::kMaxPagesInFlight
    // pages are asked for ahead of the reading, and their rows come in page
    // order. Pending window events run while a page is on its way, after
    // every appended row and after every page; closing the window calls off
    // every request, and after Stopped no control is touched again.
    //
    // Pages that fail (no answer, a status other than 2xx, a body over the
    // cap, no draw, a damaged page) keep the draws they gave and are counted,
    // and so does a page whose draws do not continue the pages before
    // (PageOrder), which gives none: the label then says how many draws were
    // read and how many pages failed instead of the completion text, and an
    // InfoBox lists the failed pages.
    //
    // The table shows each page's draws as the page gives them. What the
    // store made of them is told in the same box, the label's text staying
    // as it is: new draws its file could not take (and why), and draws it
    // keeps otherwise than a page shows, which 号码分析 and ssq-numbers read.
    // The run stops early after DownloadReport::kMaxBarrenPages pages in a row
    // without a draw.
    RunOutcome run(std::int32_t pages, std::int32_t& serial);

    // The page count of the first list page, as the start-up probe reads it
    // (0 when the window closed meanwhile).
    std::int32_t probePageCount();

private:
    // What the store made of a run's pages, told in the download's box.
    struct Kept {
        std::string notSaved; // why new draws did not reach the store file (the first reason)
        int conflicts = 0;    // draws the store keeps otherwise than the pages show
        int corrected = 0;    // stored draws the pages corrected
        std::vector<store::Disagreement> disagreements; // the first few of both
    };
    // Stores a page's draws and counts in `kept` what the store made of them.
    void keep(const std::vector<DrawFields>& pageDraws, Kept& kept);
    // The box's lines about the store (UTF-8); empty when there is nothing to say.
    static std::string storeNotes(const Kept& kept);

    std::string m_resultsServer;
    platform::FetchOptions m_fetchOptions;
    platform::WindowFetch& m_fetch;
    HistoryControls m_controls;
    platform::LetEventsRun m_letEventsRun;
    const LocalHistory& m_local;
};

} // namespace ssq::history
