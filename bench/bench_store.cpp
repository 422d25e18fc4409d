// The local draw store and the stored history through the real window:
// storing the 3,493 bundled draws in a fresh store file (one transaction),
// showing them all in the draw table from a click on "读取双色球数据" when the
// list pages are gone (events run after every row), and a refresh when no
// source has anything new, with the requests and body bytes it costs as
// counters.
//
// Each beside its anchor in the same run: the seeding beside the draws alone
// written with plain SQLite (the draws-only floor) and the draws with their
// prize tables so written (the rows' floor); 大乐透's 2,911 bundled draws
// seeded into their own tables beside their draws-only floor; the click beside reading the draws
// from the store and making their cells (the floor any way of showing them
// pays); the draw table filled with 3,493 and 96,903 rows beside the same
// fill one row and one cell at a time; the refresh beside the whole text
// history, which a refresh once fetched every time; a click's reading of a
// store that held 93,434 unbelievable rows, set aside once, beside the same
// reading checking every row each time.

#include "app/main_window.h"
#include "demo_server.h"
#include "draw/prize_rules.h"
#include "history/draw_rows.h"
#include "history/ui/draw_table.h"
#include "history/ui/stored_history_refresh.h"
#include "platform/http_fetch.h"
#include "platform/ui/qt_path.h"
#include "sources/cwl_json.h"
#include "sources/live_sources.h"
#include "sources/sporttery_json.h"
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
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <span>
#include <sstream>
#include <string>

namespace {

const std::vector<ssq::draw::Draw>& bundledDraws(ssq::draw::GameId game = ssq::draw::GameId::Ssq) {
    return *ssq::store::bundledHistory(game);
}

void storeBundledHistory(benchmark::State& state, ssq::draw::GameId game) {
    QTemporaryDir folder;
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const std::string path =
            folder.filePath(QStringLiteral("s%1.sqlite").arg(n++)).toStdString();
        auto store =
            std::make_unique<ssq::store::DrawStore>(ssq::platform::FilePath::fromUtf8(path));
        state.ResumeTiming();
        const ssq::Result<ssq::store::MergeReport> merged =
            store->merge(bundledDraws(game), "snapshot");
        if (!merged || merged->added != static_cast<int>(bundledDraws(game).size()))
            state.SkipWithError("not all draws stored");
        // Closing (the journal copied into the file) is left out, as in the floor.
        state.PauseTiming();
        store.reset();
        state.ResumeTiming();
    }
    state.counters["draws"] = static_cast<double>(bundledDraws(game).size());
}

void BM_StoreBundledHistory(benchmark::State& state) {
    storeBundledHistory(state, ssq::draw::GameId::Ssq);
}
BENCHMARK(BM_StoreBundledHistory)->Unit(benchmark::kMillisecond)->UseRealTime();

// 大乐透's bundled history (its draws only: no prize tables) beside its own
// draws-only floor.
void BM_StoreBundledDltHistory(benchmark::State& state) {
    storeBundledHistory(state, ssq::draw::GameId::Dlt);
}
BENCHMARK(BM_StoreBundledDltHistory)->Unit(benchmark::kMillisecond)->UseRealTime();

// The anchors of the seeding: the draws alone written into a new file's
// draws table with one statement prepared once, in one transaction, with the
// store's journal settings (the floor of storing these draws); and the same
// with each draw's prize table into a prize_tables table of the store's
// columns (the floor of storing what the seeding stores). The draws table
// has the game's numbers: red1..red6, blue or five and two.
void storeRowsOnly(benchmark::State& state, bool withPrizes,
                   ssq::draw::GameId game = ssq::draw::GameId::Ssq) {
    const ssq::draw::Game& rules = ssq::draw::game(game);
    const int numbers = rules.front.drawn + rules.back.drawn;
    std::string numberColumns;
    std::string placeholders = "?,?";
    for (int i = 1; i <= numbers; ++i) {
        numberColumns += " n" + std::to_string(i) + " INTEGER NOT NULL,";
        placeholders += ",?";
    }
    const std::string create =
        "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
        "CREATE TABLE draws (period INTEGER PRIMARY KEY, date TEXT NOT NULL," +
        numberColumns +
        " sales INTEGER, pool INTEGER,"
        " source TEXT NOT NULL, stored_at TEXT NOT NULL);"
        "CREATE TABLE prize_tables (period INTEGER PRIMARY KEY,"
        " winners1 INTEGER, amount1 INTEGER, winners2 INTEGER, amount2 INTEGER,"
        " winners3 INTEGER, amount3 INTEGER, winners4 INTEGER, amount4 INTEGER,"
        " winners5 INTEGER, amount5 INTEGER, winners6 INTEGER, amount6 INTEGER,"
        " winners7 INTEGER, amount7 INTEGER, note1 TEXT, note2 TEXT, note3 TEXT,"
        " note4 TEXT, note5 TEXT, note6 TEXT, note7 TEXT, source TEXT NOT NULL,"
        " stored_at TEXT NOT NULL)";
    const std::string insertSql = "INSERT INTO draws VALUES (" + placeholders + ",?,?,?,?)";
    QTemporaryDir folder;
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const std::string path =
            folder.filePath(QStringLiteral("f%1.sqlite").arg(n++)).toStdString();
        sqlite3* db = nullptr;
        sqlite3_open(path.c_str(), &db);
        sqlite3_exec(db, create.c_str(), nullptr, nullptr, nullptr);
        state.ResumeTiming();
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(db, insertSql.c_str(), -1, &insert, nullptr);
        sqlite3_stmt* prizes = nullptr;
        sqlite3_prepare_v2(db,
                           "INSERT INTO prize_tables VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,"
                           "?,?,?,?,?)",
                           -1, &prizes, nullptr);
        const auto bindAmount = [](sqlite3_stmt* s, int at, std::optional<std::int64_t> v) {
            if (v)
                sqlite3_bind_int64(s, at, *v);
            else
                sqlite3_bind_null(s, at);
        };
        for (const ssq::draw::Draw& d : bundledDraws(game)) {
            sqlite3_reset(insert);
            sqlite3_bind_int(insert, 1, d.period);
            sqlite3_bind_text(insert, 2, d.date.c_str(), -1, SQLITE_STATIC);
            int at = 3;
            for (const int number : d.reds)
                sqlite3_bind_int(insert, at++, number);
            for (const int number : d.blues)
                sqlite3_bind_int(insert, at++, number);
            bindAmount(insert, at, d.sales);
            bindAmount(insert, at + 1, d.pool);
            sqlite3_bind_text(insert, at + 2, "snapshot", -1, SQLITE_STATIC);
            sqlite3_bind_text(insert, at + 3, "2026-01-01T00:00:00Z", -1, SQLITE_STATIC);
            if (sqlite3_step(insert) != SQLITE_DONE)
                state.SkipWithError("insert failed");
            if (!withPrizes || !ssq::draw::anyKnown(d.prizes))
                continue;
            sqlite3_reset(prizes);
            sqlite3_bind_int(prizes, 1, d.period);
            for (int level = 1; level <= ssq::draw::PrizeLevels; ++level) {
                bindAmount(prizes, 2 * level, d.prizes.level(level).winners);
                bindAmount(prizes, 2 * level + 1, d.prizes.level(level).amount);
                sqlite3_bind_text(prizes, 15 + level, d.prizes.level(level).note.c_str(), -1,
                                  SQLITE_STATIC);
            }
            sqlite3_bind_text(prizes, 23, "snapshot", -1, SQLITE_STATIC);
            sqlite3_bind_text(prizes, 24, "2026-01-01T00:00:00Z", -1, SQLITE_STATIC);
            if (sqlite3_step(prizes) != SQLITE_DONE)
                state.SkipWithError("insert failed");
        }
        sqlite3_finalize(insert);
        sqlite3_finalize(prizes);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        state.PauseTiming();
        sqlite3_close(db);
        state.ResumeTiming();
    }
    state.counters["draws"] = static_cast<double>(bundledDraws(game).size());
}

void BM_StoreDrawsOnlyFloor(benchmark::State& state) {
    storeRowsOnly(state, false);
}
BENCHMARK(BM_StoreDrawsOnlyFloor)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_StoreDrawsAndPrizesFloor(benchmark::State& state) {
    storeRowsOnly(state, true);
}
BENCHMARK(BM_StoreDrawsAndPrizesFloor)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_StoreDltDrawsOnlyFloor(benchmark::State& state) {
    storeRowsOnly(state, false, ssq::draw::GameId::Dlt);
}
BENCHMARK(BM_StoreDltDrawsOnlyFloor)->Unit(benchmark::kMillisecond)->UseRealTime();

// A demo server without list pages, whose live sources know only the bundled
// draws of each game.
ssq::demo::Server& server() {
    static const std::unique_ptr<ssq::demo::Server> s = [] {
        ssq::demo::Options options;
        options.draws = *ssq::store::bundledHistory();
        options.dltDraws = *ssq::store::bundledHistory(ssq::draw::GameId::Dlt);
        options.listPages = false;
        auto started = std::make_unique<ssq::demo::Server>(std::move(options));
        if (!started->start(0))
            throw std::runtime_error("demo server did not start");
        return started;
    }();
    return *s;
}

// `count` draws: the bundled draws over and over.
std::vector<ssq::draw::Draw> repeatedDraws(std::int64_t count) {
    std::vector<ssq::draw::Draw> draws;
    draws.reserve(static_cast<std::size_t>(count));
    while (static_cast<std::int64_t>(draws.size()) < count)
        for (const ssq::draw::Draw& d : bundledDraws())
            if (static_cast<std::int64_t>(draws.size()) < count)
                draws.push_back(d);
    return draws;
}

// A shown, empty draw table of the window's size, its first paint done.
std::unique_ptr<ssq::history::DrawTable> shownDrawTable() {
    auto table = std::make_unique<ssq::history::DrawTable>();
    table->resize(636, 352);
    table->show();
    QApplication::processEvents();
    return table;
}

std::unique_ptr<ssq::app::MainWindow> openWindow(const QTemporaryDir& folder) {
    ssq::app::AppConfig config;
    config.resultsServer = server().baseUrl();
    config.updateServer = server().baseUrl();
    config.sources = {server().baseUrl(), server().baseUrl(), server().baseUrl(),
                      server().baseUrl()};
    config.storePath =
        ssq::platform::pathOfQString(folder.filePath(QStringLiteral("draws.sqlite")));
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
            {base, base, base, base}, {}, bundledDraws().back().period,
            ssq::draw::periodYear(bundledDraws().back().period),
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

// A refresh when the store is `state.range(0)` draws behind: 双色球's sources
// (the zhcw service answers: pages by period range) beside 大乐透's
// interface (pages of the whole history, newest first, until the stored
// period), each fetching, reading and checking the newest draws of its
// bundled history from the same server in the same run and merging them into
// a store that holds the rest; each is the other's anchor. The store is
// copied afresh before each refresh, outside the timing.
template <typename Ask>
void timeNewDraws(benchmark::State& state, ssq::draw::GameId game, Ask ask) {
    const std::vector<ssq::draw::Draw>& history = *ssq::store::bundledHistory(game);
    const std::size_t behind = static_cast<std::size_t>(state.range(0));
    const std::int32_t after = history[history.size() - 1 - behind].period;
    const std::string base = server().baseUrl();
    const ssq::sources::SourceServers servers{base, base, base, base};
    QTemporaryDir folder;
    const ssq::platform::FilePath kept =
        ssq::platform::pathOfQString(folder.filePath(QStringLiteral("kept.sqlite")));
    const ssq::platform::FilePath work =
        ssq::platform::pathOfQString(folder.filePath(QStringLiteral("work.sqlite")));
    {
        ssq::store::DrawStore store(kept);
        if (!store.merge({history.begin(), history.end() - static_cast<std::ptrdiff_t>(behind)},
                         "snapshot")) {
            state.SkipWithError("the older draws could not be stored");
            return;
        }
    }
    int requests = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::copy_file(kept.native(), work.native(),
                                   std::filesystem::copy_options::overwrite_existing);
        auto store = std::make_unique<ssq::store::DrawStore>(work);
        state.ResumeTiming();
        const ssq::sources::Refresh refresh = ask(servers, after);
        const ssq::Result<ssq::store::MergeReport> merged =
            store->merge(refresh.draws, ssq::sources::sourceTag(refresh.from));
        if (!merged || merged->added != static_cast<int>(behind))
            state.SkipWithError("not every new draw came and was stored");
        state.PauseTiming();
        store.reset();
        state.ResumeTiming();
        requests = 0;
        for (const ssq::sources::SourceAttempt& a : refresh.attempts)
            requests += a.requests;
    }
    state.counters["draws"] = static_cast<double>(behind);
    state.counters["requests"] = requests;
}

void BM_RefreshBringsSsqDraws(benchmark::State& state) {
    timeNewDraws(state, ssq::draw::GameId::Ssq,
                 [](const ssq::sources::SourceServers& servers, std::int32_t after) {
                     return ssq::sources::askSources(
                         servers, {}, after, ssq::draw::periodYear(bundledDraws().back().period));
                 });
}
BENCHMARK(BM_RefreshBringsSsqDraws)
    ->ArgName("draws")
    ->Arg(3)
    ->Arg(150)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_RefreshBringsDltDraws(benchmark::State& state) {
    timeNewDraws(state, ssq::draw::GameId::Dlt,
                 [](const ssq::sources::SourceServers& servers, std::int32_t after) {
                     return ssq::sources::askDltSource(servers, {}, after);
                 });
}
BENCHMARK(BM_RefreshBringsDltDraws)
    ->ArgName("draws")
    ->Arg(3)
    ->Arg(150)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Requests the server has had for the list pages' probe and the live sources.
int requestsSoFar() {
    return server().requests("/zhcw/html/ssq/list_1.html") +
           server().requests(ssq::sources::kZhcwPath) + server().requests(ssq::sources::kCwlPath) +
           server().requests(ssq::sources::kTextHistoryPath) +
           server().requests(ssq::sources::kSportteryPath);
}

void clickRead(ssq::app::MainWindow& window) {
    QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("读数据按钮")), Qt::LeftButton);
}

void BM_ShowStoredHistory(benchmark::State& state) {
    QTemporaryDir folder;
    auto window = openWindow(folder);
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
    // The list-page probe plus one request per JSON service with nothing new
    // (双色球's two, 大乐透's one).
    state.counters["requests"] = static_cast<double>(requests);
}
BENCHMARK(BM_ShowStoredHistory)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// The anchor of the click: the stored draws read newest first and their
// cells made, the floor any way of showing them pays.
void BM_StoredHistoryFloor(benchmark::State& state) {
    QTemporaryDir folder;
    ssq::store::DrawStore store(
        ssq::platform::pathOfQString(folder.filePath(QStringLiteral("draws.sqlite"))));
    if (!store.merge(bundledDraws(), "bench")) {
        state.SkipWithError("the history could not be stored");
        return;
    }
    std::size_t rows = 0;
    for (auto _ : state) {
        rows = 0;
        for (const ssq::draw::Draw& draw :
             store.draws(ssq::draw::GameId::Ssq, ssq::store::Order::NewestFirst)) {
            const ssq::history::DrawFields fields = ssq::history::fieldsOf(draw);
            benchmark::DoNotOptimize(fields.data());
            ++rows;
        }
    }
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_StoredHistoryFloor)->Unit(benchmark::kMillisecond)->UseRealTime();

// The table sizes of both fills: the bundled history, and 96,903 rows, every
// period a seven-digit number allows (the store holds no more than the real
// history, so they are made of the bundled draws over and over).
void tableSizes(benchmark::internal::Benchmark* b) {
    b->ArgName("rows")->Arg(static_cast<std::int64_t>(bundledDraws().size()))->Arg(96903);
}

// Times `fill` on a shown, empty draw table each iteration; making the table
// and tearing it down are left out.
template <typename Fill> void timeFills(benchmark::State& state, Fill fill) {
    for (auto _ : state) {
        state.PauseTiming();
        auto table = shownDrawTable();
        state.ResumeTiming();
        fill(*table);
        state.PauseTiming();
        table.reset();
        state.ResumeTiming();
    }
}

// The table fill as the stored history fills it: blocks of rows with events
// after each block.
void BM_FillDrawTable(benchmark::State& state) {
    const std::vector<ssq::draw::Draw> draws = repeatedDraws(state.range(0));
    const std::size_t block = ssq::history::StoredHistoryRefresh::kRowsPerBlock;
    timeFills(state, [&](ssq::history::DrawTable& table) {
        for (std::size_t first = 0; first < draws.size(); first += block) {
            table.appendDraws(
                static_cast<std::int32_t>(first) + 1,
                std::span(draws).subspan(first, std::min(block, draws.size() - first)));
            QApplication::processEvents();
        }
    });
    state.counters["rows"] = static_cast<double>(draws.size());
}
BENCHMARK(BM_FillDrawTable)
    ->Apply(tableSizes)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

// The anchor: the fill as it was, one row at a time, each cell set on its
// own, events after every row.
void BM_FillDrawTableRowByRow(benchmark::State& state) {
    std::vector<ssq::history::DrawFields> rows;
    for (const ssq::draw::Draw& d : repeatedDraws(state.range(0)))
        rows.push_back(ssq::history::fieldsOf(d));
    timeFills(state, [&](ssq::history::DrawTable& table) {
        int serial = 0;
        for (const ssq::history::DrawFields& fields : rows) {
            const int row = table.appendRow(std::to_string(++serial));
            for (std::size_t f = 0; f < fields.size(); ++f)
                table.setCell(row, static_cast<int>(f) + 1, fields[f]);
            QApplication::processEvents();
        }
    });
    state.counters["rows"] = static_cast<double>(rows.size());
}
BENCHMARK(BM_FillDrawTableRowByRow)
    ->Apply(tableSizes)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

// A store file holding the bundled history and 93,434 rows an earlier release
// stored that fail the checks (draw numbers no year holds, years to come),
// as the raw file that release left.
std::string storeWithUnbelievableRows(const QTemporaryDir& folder) {
    const std::string path = folder.filePath(QStringLiteral("poisoned.sqlite")).toStdString();
    {
        ssq::store::DrawStore store(ssq::platform::FilePath::fromUtf8(path));
        if (!store.merge(bundledDraws(), "snapshot"))
            return {};
    }
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO draws VALUES (?, ?, 1, 2, 3, 4, 5, 6, 7, NULL, NULL, 'zhcw',"
                       " 'x')",
                       -1, &insert, nullptr);
    int rows = 0;
    for (int year = 2003; year <= 2099 && rows < 93434; ++year)
        for (int number = year > 2026 ? 1 : 160; number <= 999 && rows < 93434; ++number, ++rows) {
            const std::string date = std::to_string(year) + "-12-29";
            sqlite3_reset(insert);
            sqlite3_bind_int(insert, 1, year * 1000 + number);
            sqlite3_bind_text(insert, 2, date.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_step(insert);
        }
    sqlite3_finalize(insert);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return path;
}

// What a click on 读取双色球数据 reads of the store: the newest believable
// period before and after asking the sources, and every believable draw.
std::size_t readAsAClickDoes(const ssq::store::DrawStore& store) {
    benchmark::DoNotOptimize(store.latestPeriod(ssq::draw::GameId::Ssq));
    benchmark::DoNotOptimize(store.latestPeriod(ssq::draw::GameId::Ssq));
    return store.records(ssq::draw::GameId::Ssq, ssq::store::Order::NewestFirst).size();
}

// A click's reading of a store whose unbelievable rows were set aside when
// it was opened for writing (the opening, once, timed apart).
void BM_ClickOverRowsSetAside(benchmark::State& state) {
    QTemporaryDir folder;
    const std::string path = storeWithUnbelievableRows(folder);
    const auto opened = std::chrono::steady_clock::now();
    ssq::store::DrawStore store(ssq::platform::FilePath::fromUtf8(path), [](const std::string&) {});
    state.counters["open_ms"] =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - opened)
            .count();
    std::size_t rows = 0;
    for (auto _ : state)
        rows = readAsAClickDoes(store);
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_ClickOverRowsSetAside)->Unit(benchmark::kMillisecond)->UseRealTime();

// The anchor, reading as every click did before: each of the 96,927 rows read
// and checked again (a store only read still does so).
void BM_ClickOverRowsCheckedEachTime(benchmark::State& state) {
    QTemporaryDir folder;
    const std::string path = storeWithUnbelievableRows(folder);
    ssq::store::DrawStore::Problem problem{};
    const auto store =
        ssq::store::DrawStore::openToRead(ssq::platform::FilePath::fromUtf8(path), problem);
    if (!store) {
        state.SkipWithError("the store could not be read");
        return;
    }
    std::size_t rows = 0;
    for (auto _ : state)
        rows = readAsAClickDoes(*store);
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_ClickOverRowsCheckedEachTime)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
