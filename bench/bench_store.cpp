// The local draw store and the stored history through the real window:
// storing the 3,493 bundled draws in a fresh store file (one transaction),
// showing them all in the draw table from a click on "读取双色球数据" when the
// list pages are gone (events run after every row), and a refresh when no
// source has anything new, with the requests and body bytes it costs as
// counters.
//
// The stored history is shown at 3,493 draws and at 96,903 (every period a
// seven-digit number allows, 2003001 .. 2099999), each beside its anchor in
// the same run: reading the draws from the store and making their cells, the
// floor any way of showing them pays. The refresh's anchor is the whole text
// history, which a refresh once fetched every time.

#include "app/main_window.h"
#include "demo_server.h"
#include "history/draw_rows.h"
#include "history/ui/draw_table.h"
#include "platform/http_fetch.h"
#include "sources/cwl_json.h"
#include "sources/live_sources.h"
#include "sources/text_history.h"
#include "sources/zhcw_json.h"
#include "store/bundled_history.h"
#include "store/draw_store.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>

namespace {

const std::vector<ssq::draw::Draw>& bundledDraws() {
    return ssq::store::bundledHistory().draws;
}

void BM_StoreBundledHistory(benchmark::State& state) {
    QTemporaryDir folder;
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const std::string path =
            folder.filePath(QStringLiteral("s%1.sqlite").arg(n++)).toStdString();
        ssq::store::DrawStore store(path);
        state.ResumeTiming();
        const ssq::store::MergeResult result = store.merge(bundledDraws(), "snapshot");
        if (result.added != 3493)
            state.SkipWithError("not all draws stored");
    }
    state.counters["draws"] = 3493;
}
BENCHMARK(BM_StoreBundledHistory)->Unit(benchmark::kMillisecond)->UseRealTime();

// A demo server without list pages, whose live sources know only the bundled draws.
ssq::demo::Server& server() {
    static const std::unique_ptr<ssq::demo::Server> s = [] {
        ssq::demo::Options options;
        options.draws = ssq::store::bundledHistory().draws;
        options.listPages = false;
        auto started = std::make_unique<ssq::demo::Server>(std::move(options));
        if (!started->start(0))
            throw std::runtime_error("demo server did not start");
        return started;
    }();
    return *s;
}

// The bundled draws, and for `count` above 3,493 made-up draws in every other
// period from 2003001 on (at most 999 a year up to 2099).
std::vector<ssq::draw::Draw> storedDraws(int count) {
    std::vector<ssq::draw::Draw> draws = bundledDraws();
    std::set<std::int32_t> taken;
    for (const ssq::draw::Draw& d : draws)
        taken.insert(d.period);
    for (int year = 2003; year <= 2099 && static_cast<int>(draws.size()) < count; ++year) {
        for (int n = 1; n <= 999 && static_cast<int>(draws.size()) < count; ++n) {
            const std::int32_t period = year * 1000 + n;
            if (taken.count(period))
                continue;
            ssq::draw::Draw d;
            d.period = period;
            char date[16];
            std::snprintf(date, sizeof date, "%04d-%02d-%02d", year, 1 + n % 12, 1 + n % 28);
            d.date = date;
            for (int i = 0; i < 6; ++i)
                d.reds[static_cast<std::size_t>(i)] = 1 + i * 5 + n % 5;
            d.blue = 1 + n % 16;
            d.sales = 300000000 + n;
            d.pool = 1000000000 + n;
            draws.push_back(d);
        }
    }
    return draws;
}

// A window whose store holds `count` draws, opened before the timing.
std::unique_ptr<ssq::app::MainWindow> openWindow(const QTemporaryDir& folder, int count = 3493) {
    ssq::app::AppConfig config;
    config.resultsServer = server().baseUrl();
    config.updateServer = server().baseUrl();
    config.sources = {server().baseUrl(), server().baseUrl(), server().baseUrl()};
    config.storePath = folder.filePath(QStringLiteral("draws.sqlite")).toStdString();
    if (count > 3493) {
        ssq::store::DrawStore store(config.storePath);
        store.merge(storedDraws(count), "bench");
    }
    auto window = std::make_unique<ssq::app::MainWindow>(config);
    window->create();
    window->show();
    window->drawStore(); // opened and seeded before the timing
    QApplication::processEvents();
    return window;
}

// The live sources alone, asked after the latest bundled draw: the part of a
// click that the network takes. Body bytes are counted as they arrive.
void BM_RefreshNothingNew(benchmark::State& state) {
    const std::string base = server().baseUrl();
    int requests = 0;
    std::size_t bytes = 0;
    for (auto _ : state) {
        bytes = 0;
        const ssq::sources::Refresh refresh = ssq::sources::askSources(
            {base, base, base}, {}, 2026096, 2026,
            [&](const std::string& url, const ssq::platform::FetchOptions& options) {
                ssq::platform::FetchResult result = ssq::platform::fetchWithStatus(url, options);
                bytes += result.body.size();
                return result;
            });
        requests = 0;
        for (const ssq::sources::SourceAttempt& a : refresh.attempts)
            requests += a.requests;
        if (!refresh.draws.empty() || !refresh.anyAnswered)
            state.SkipWithError("expected nothing new");
    }
    state.counters["requests"] = requests;
    state.counters["body_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_RefreshNothingNew)->Unit(benchmark::kMillisecond)->UseRealTime();

// The anchor: the whole text history, which every refresh with nothing new
// once fetched after both JSON services.
void BM_WholeTextHistory(benchmark::State& state) {
    const std::string url = server().baseUrl() + ssq::sources::kTextHistoryPath;
    std::size_t bytes = 0;
    for (auto _ : state)
        bytes = ssq::platform::fetchWithStatus(url, {}).body.size();
    state.counters["body_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_WholeTextHistory)->Unit(benchmark::kMillisecond)->UseRealTime();

// Requests the server has had for the list pages' probe and the live sources.
int requestsSoFar() {
    return server().requests("/zhcw/html/ssq/list_1.html") +
           server().requests(ssq::sources::kZhcwPath) + server().requests(ssq::sources::kCwlPath) +
           server().requests(ssq::sources::kTextHistoryPath);
}

void clickRead(ssq::app::MainWindow& window) {
    QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("读数据按钮")), Qt::LeftButton);
}

void BM_ShowStoredHistory(benchmark::State& state) {
    QTemporaryDir folder;
    auto window = openWindow(folder, static_cast<int>(state.range(0)));
    auto* table = window->findChild<ssq::history::DrawTable*>(QStringLiteral("超级列表框开奖数据"));
    int rows = 0;
    int requests = 0;
    for (auto _ : state) {
        const int before = requestsSoFar();
        clickRead(*window); // returns when the label is written
        requests = requestsSoFar() - before;
        rows = table->rows();
    }
    state.counters["rows"] = rows;
    if (rows < state.range(0))
        state.SkipWithError("the store holds fewer draws: the draw checks refuse draws dated "
                            "after tomorrow or numbered beyond 159 in a year");
    // The list-page probe plus one request per source with nothing new.
    state.counters["requests"] = static_cast<double>(requests);
}
BENCHMARK(BM_ShowStoredHistory)
    ->ArgName("draws")
    ->Arg(3493)
    ->Arg(96903)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);

// The anchor: the stored draws read newest first and their cells made, as
// the table shows them, without any widget.
void BM_StoredHistoryFloor(benchmark::State& state) {
    QTemporaryDir folder;
    const std::string path = folder.filePath(QStringLiteral("draws.sqlite")).toStdString();
    ssq::store::DrawStore store(path);
    store.merge(storedDraws(static_cast<int>(state.range(0))), "bench");
    std::size_t cells = 0;
    for (auto _ : state) {
        cells = 0;
        for (const ssq::draw::Draw& draw : store.draws(ssq::store::Order::NewestFirst)) {
            const ssq::history::DrawFields fields = ssq::history::fieldsOf(draw);
            cells += fields.size() + 1;
            benchmark::DoNotOptimize(fields.data());
        }
    }
    state.counters["rows"] = static_cast<double>(cells / 11);
    if (static_cast<std::int64_t>(cells / 11) < state.range(0))
        state.SkipWithError("the store holds fewer draws: the draw checks refuse draws dated "
                            "after tomorrow or numbered beyond 159 in a year");
}
BENCHMARK(BM_StoredHistoryFloor)
    ->ArgName("draws")
    ->Arg(3493)
    ->Arg(96903)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
