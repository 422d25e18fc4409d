// Cost of the number analysis over the whole bundled history: the 号码分析
// window opened on every draw, one viewport of the trend chart painted, the
// statistics alone, and 10,000 tickets checked against every draw (the core,
// and the ticket tab with its result page; 胆拖 beside 复式 of the same
// numbers; 大乐透 tickets against its history). Reported, never asserted.

#include "draw/number_text.h"
#include "statistics/fairness.h"
#include "statistics/ui/analysis_window.h"
#include "statistics/ui/trend_tab.h"
#include "store/bundled_history.h"
#include "tickets/ticket_check.h"
#include "tickets/ui/ticket_tab.h"

#include <QApplication>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>

#include <benchmark/benchmark.h>

#include <bit>
#include <cstdint>
#include <memory>
#include <numeric>
#include <random>

namespace {

using namespace ssq::statistics;
using namespace ssq::tickets;

const std::vector<ssq::draw::Draw>& history() {
    static const std::vector<ssq::draw::Draw> draws = *ssq::store::bundledHistory();
    return draws;
}

// 10,000 single tickets as pick-pane lines, the same every run.
std::string tenThousandTickets() {
    std::mt19937 random(2026);
    std::string text;
    std::vector<int> pool(ssq::draw::RedNumbers);
    for (int t = 0; t < 10000; ++t) {
        std::iota(pool.begin(), pool.end(), 1);
        std::shuffle(pool.begin(), pool.end(), random);
        std::sort(pool.begin(), pool.begin() + 6);
        for (int i = 0; i < 6; ++i)
            text += ssq::draw::twoDigits(pool[static_cast<std::size_t>(i)]) + " ";
        text += std::to_string(1 + random() % ssq::draw::BlueNumbers) + "\r\n";
    }
    return text;
}

std::unique_ptr<AnalysisWindow> openOnAllDraws() {
    auto window = std::make_unique<AnalysisWindow>([](ssq::draw::GameId) { return history(); });
    window->rangeBox()->setCurrentIndex(window->rangeBox()->findData(0));
    window->present();
    QApplication::processEvents();
    return window;
}

// The window made, every draw read, all tabs filled and the chart shown.
void BM_OpenTrendChartOfAllDraws(benchmark::State& state) {
    for (auto _ : state) {
        auto window = openOnAllDraws();
        benchmark::DoNotOptimize(window->trendTab()->model().rowCount());
        state.PauseTiming();
        window.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["draws"] = static_cast<double>(history().size());
}
BENCHMARK(BM_OpenTrendChartOfAllDraws)->Unit(benchmark::kMillisecond);

// One full viewport of the chart painted, halfway down the history.
void BM_PaintTrendViewport(benchmark::State& state) {
    auto window = openOnAllDraws();
    QTableView* view = window->trendTab()->view();
    view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum() / 2);
    QApplication::processEvents();
    for (auto _ : state)
        view->viewport()->repaint();
    state.counters["cells"] = static_cast<double>((view->viewport()->height() / 20 + 1) *
                                                  (view->viewport()->width() / 24 + 1));
}
BENCHMARK(BM_PaintTrendViewport)->Unit(benchmark::kMillisecond);

// Omissions, runs, figures and both fairness tests over every draw.
void BM_StatisticsOfAllDraws(benchmark::State& state) {
    for (auto _ : state) {
        const TrendTable table = buildTrend(history());
        benchmark::DoNotOptimize(redFigures(table));
        benchmark::DoNotOptimize(blueFigures(table));
        benchmark::DoNotOptimize(redFairness(table));
        benchmark::DoNotOptimize(blueFairness(table));
    }
}
BENCHMARK(BM_StatisticsOfAllDraws)->Unit(benchmark::kMillisecond);

// 10,000 tickets of 7 to 20 reds and 1 to 3 blues, the same every run: as
// 胆拖 (the first 1 to 5 of their reds in brackets) or as 复式 of the same
// numbers.
std::string tenThousandLargeTickets(bool dantuo) {
    std::mt19937 random(33);
    std::string text;
    std::vector<int> reds(ssq::draw::RedNumbers);
    std::vector<int> blues(ssq::draw::BlueNumbers);
    for (int t = 0; t < 10000; ++t) {
        std::iota(reds.begin(), reds.end(), 1);
        std::shuffle(reds.begin(), reds.end(), random);
        std::iota(blues.begin(), blues.end(), 1);
        std::shuffle(blues.begin(), blues.end(), random);
        const int count = 7 + static_cast<int>(random() % 14);
        const int bankers = 1 + static_cast<int>(random() % 5);
        const int blueCount = 1 + static_cast<int>(random() % 3);
        for (int i = 0; i < count; ++i) {
            if (dantuo && i == 0)
                text += "(";
            text += ssq::draw::twoDigits(reds[static_cast<std::size_t>(i)]);
            text += dantuo && i + 1 == bankers ? ") " : " ";
        }
        text += "+";
        for (int i = 0; i < blueCount; ++i)
            text += " " + ssq::draw::twoDigits(blues[static_cast<std::size_t>(i)]);
        text += "\n";
    }
    return text;
}

// The lines of `text` read and checked against every draw of `all`, each
// time; a line that is no ticket ends the benchmark with its fault.
void checkAllDraws(benchmark::State& state, const std::string& text,
                   const std::vector<ssq::draw::Draw>& all,
                   ssq::draw::GameId game = ssq::draw::GameId::Ssq) {
    std::vector<CheckedDraw> draws;
    for (const ssq::draw::Draw& d : all)
        draws.push_back(checkedDraw(d));
    for (const TicketLine& line : parseTickets(text, game))
        if (!line.ticket)
            return state.SkipWithError(line.ticket.error().c_str());
    for (auto _ : state)
        benchmark::DoNotOptimize(checkTickets(parseTickets(text, game), draws));
}

// 10,000 胆拖 read and checked against every draw, by counting the hits among
// their 胆 and 拖. Within 2 times its anchor below.
void BM_CheckTenThousandDantuoAgainstAllDraws(benchmark::State& state) {
    checkAllDraws(state, tenThousandLargeTickets(true), history());
}
BENCHMARK(BM_CheckTenThousandDantuoAgainstAllDraws)->Unit(benchmark::kMillisecond);

// The anchor: the same numbers as 10,000 复式.
void BM_AnchorCheckTenThousandCompoundAgainstAllDraws(benchmark::State& state) {
    checkAllDraws(state, tenThousandLargeTickets(false), history());
}
BENCHMARK(BM_AnchorCheckTenThousandCompoundAgainstAllDraws)->Unit(benchmark::kMillisecond);

// 10,000 ticket lines read and checked against every draw.
void BM_CheckTenThousandTicketsAgainstAllDraws(benchmark::State& state) {
    checkAllDraws(state, tenThousandTickets(), history());
}
BENCHMARK(BM_CheckTenThousandTicketsAgainstAllDraws)->Unit(benchmark::kMillisecond);

// The anchor for the check above: the same tickets and draws as bit sets and
// a table of what each level pays in each draw, walked by a branchless C
// loop that gives each ticket its counts per level and its money. The
// product's check should stay within 1.5 times this.
void BM_AnchorBranchlessLoopTenThousandAgainstAllDraws(benchmark::State& state) {
    const std::vector<TicketLine> lines = parseTickets(tenThousandTickets());
    std::vector<std::uint64_t> ticketReds;
    std::vector<std::uint32_t> ticketBlue;
    for (const TicketLine& line : lines) {
        std::uint64_t reds = 0;
        for (int red : line.ticket->reds)
            reds |= std::uint64_t{1} << red;
        ticketReds.push_back(reds);
        ticketBlue.push_back(std::uint32_t{1} << line.ticket->blues.front());
    }
    const std::size_t nd = history().size();
    std::vector<std::uint64_t> drawReds(nd);
    std::vector<std::uint32_t> drawBlue(nd);
    std::vector<std::uint8_t> drawLucky(nd);
    std::vector<std::int64_t> pays(nd * 8);
    for (std::size_t d = 0; d < nd; ++d) {
        const CheckedDraw checked = checkedDraw(history()[d]);
        drawReds[d] = checked.bits.reds;
        drawBlue[d] = checked.bits.blues;
        drawLucky[d] = checked.bits.era == 1 ? 1 : 0; // 福运奖's era
        for (int level = 1; level <= 7; ++level)
            pays[d * 8 + static_cast<std::size_t>(level)] =
                checked.terms.levels[static_cast<std::size_t>(level)].yuan.value_or(0);
    }
    // [lucky][blue][red matches]
    static const std::uint8_t kLevel[2][2][7] = {{{0, 0, 0, 0, 5, 4, 2}, {6, 6, 6, 5, 4, 3, 1}},
                                                 {{0, 0, 0, 7, 5, 4, 2}, {6, 6, 6, 5, 4, 3, 1}}};
    std::vector<std::int64_t> counts(ticketReds.size() * 8);
    std::vector<std::int64_t> yuan(ticketReds.size());
    for (auto _ : state) {
        for (std::size_t t = 0; t < ticketReds.size(); ++t) {
            std::int64_t* c = &counts[t * 8];
            std::int64_t money = 0;
            for (std::size_t d = 0; d < nd; ++d) {
                const int reds = std::popcount(ticketReds[t] & drawReds[d]);
                const int blue = (ticketBlue[t] & drawBlue[d]) != 0;
                const int level = kLevel[drawLucky[d]][blue][reds];
                ++c[level];
                money += pays[d * 8 + static_cast<std::size_t>(level)];
            }
            yuan[t] = money;
        }
        benchmark::DoNotOptimize(counts.data());
        benchmark::DoNotOptimize(yuan.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_AnchorBranchlessLoopTenThousandAgainstAllDraws)->Unit(benchmark::kMillisecond);

const std::vector<ssq::draw::Draw>& dltHistory() {
    static const std::vector<ssq::draw::Draw> draws =
        *ssq::store::bundledHistory(ssq::draw::GameId::Dlt);
    return draws;
}

// 10,000 single 大乐透 tickets, every other one 追加, the same every run.
std::string tenThousandDltTickets() {
    std::mt19937 random(2007);
    std::string text;
    std::vector<int> front(35), back(12);
    for (int t = 0; t < 10000; ++t) {
        std::iota(front.begin(), front.end(), 1);
        std::shuffle(front.begin(), front.end(), random);
        std::sort(front.begin(), front.begin() + 5);
        std::iota(back.begin(), back.end(), 1);
        std::shuffle(back.begin(), back.end(), random);
        std::sort(back.begin(), back.begin() + 2);
        for (int i = 0; i < 5; ++i)
            text += ssq::draw::twoDigits(front[static_cast<std::size_t>(i)]) + " ";
        text += "+ " + ssq::draw::twoDigits(back[0]) + " " + ssq::draw::twoDigits(back[1]);
        text += t % 2 ? " 追加\n" : "\n";
    }
    return text;
}

// 10,000 大乐透 ticket lines read and checked against every draw of its
// bundled history (whose eras are not known: the matches are counted).
// Within 1.5 times its anchor below.
void BM_CheckTenThousandDltTicketsAgainstAllDraws(benchmark::State& state) {
    checkAllDraws(state, tenThousandDltTickets(), dltHistory(), ssq::draw::GameId::Dlt);
}
BENCHMARK(BM_CheckTenThousandDltTicketsAgainstAllDraws)->Unit(benchmark::kMillisecond);

// The anchor: the same tickets and draws as bit sets and a table of what
// each match pays in each draw, walked by a plain C loop that gives each
// ticket its counts per match and its money, as the ssq anchor above does.
void BM_AnchorPlainLoopTenThousandDltAgainstAllDraws(benchmark::State& state) {
    const std::vector<TicketLine> lines =
        parseTickets(tenThousandDltTickets(), ssq::draw::GameId::Dlt);
    std::vector<std::uint64_t> ticketFront;
    std::vector<std::uint32_t> ticketBack;
    for (const TicketLine& line : lines) {
        std::uint64_t front = 0;
        std::uint32_t back = 0;
        for (int n : line.ticket->reds)
            front |= std::uint64_t{1} << n;
        for (int n : line.ticket->blues)
            back |= std::uint32_t{1} << n;
        ticketFront.push_back(front);
        ticketBack.push_back(back);
    }
    constexpr std::size_t kCells = 6 * 3; // [front matched][back matched]
    std::vector<std::uint64_t> drawFront;
    std::vector<std::uint32_t> drawBack;
    std::vector<std::int64_t> pays;
    for (const ssq::draw::Draw& d : dltHistory()) {
        const CheckedDraw checked = checkedDraw(d);
        drawFront.push_back(checked.bits.reds);
        drawBack.push_back(checked.bits.blues);
        for (std::size_t cell = 0; cell < kCells; ++cell) {
            const std::size_t slot =
                matchSlot(static_cast<int>(cell / 3), static_cast<int>(cell % 3));
            pays.push_back(isMatchSlot(slot) ? 0 : checked.terms.levels[slot].yuan.value_or(0));
        }
    }
    std::vector<std::int64_t> counts(ticketFront.size() * kCells);
    std::vector<std::int64_t> yuan(ticketFront.size());
    for (auto _ : state) {
        for (std::size_t t = 0; t < ticketFront.size(); ++t) {
            std::int64_t* c = &counts[t * kCells];
            std::int64_t money = 0;
            for (std::size_t d = 0; d < drawFront.size(); ++d) {
                const int front = std::popcount(ticketFront[t] & drawFront[d]);
                const int back = std::popcount(ticketBack[t] & drawBack[d]);
                const std::size_t cell = static_cast<std::size_t>(front * 3 + back);
                ++c[cell];
                money += pays[d * kCells + cell];
            }
            yuan[t] = money;
        }
        benchmark::DoNotOptimize(counts.data());
        benchmark::DoNotOptimize(yuan.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_AnchorPlainLoopTenThousandDltAgainstAllDraws)->Unit(benchmark::kMillisecond);

// 10,000 大乐透 tickets of 6 to 20 front and 2 to 4 back numbers, the same
// every run: as 胆拖 (the first 1 to 4 front numbers in brackets, and the
// first back number where there are three or four) or as 复式 of the same
// numbers; every other one 追加.
std::string tenThousandLargeDltTickets(bool dantuo) {
    std::mt19937 random(35);
    std::string text;
    std::vector<int> front(35), back(12);
    const auto numbers = [&](const std::vector<int>& pool, int count, int bankers) {
        for (int i = 0; i < count; ++i) {
            text += dantuo && bankers > 0 && i == 0 ? "(" : "";
            text += ssq::draw::twoDigits(pool[static_cast<std::size_t>(i)]);
            text += dantuo && i + 1 == bankers ? ") " : " ";
        }
    };
    for (int t = 0; t < 10000; ++t) {
        std::iota(front.begin(), front.end(), 1);
        std::shuffle(front.begin(), front.end(), random);
        std::iota(back.begin(), back.end(), 1);
        std::shuffle(back.begin(), back.end(), random);
        const int frontCount = 6 + static_cast<int>(random() % 15);
        const int backCount = 2 + static_cast<int>(random() % 3);
        numbers(front, frontCount, 1 + static_cast<int>(random() % 4));
        text += "+ ";
        numbers(back, backCount, backCount > 2 ? 1 : 0);
        text += t % 2 ? "追加\n" : "\n";
    }
    return text;
}

// 10,000 大乐透 胆拖 read and checked against its whole history, counted by
// their hits as 双色球's are. Within 2 times its anchor below.
void BM_CheckTenThousandDltDantuoAgainstAllDraws(benchmark::State& state) {
    checkAllDraws(state, tenThousandLargeDltTickets(true), dltHistory(), ssq::draw::GameId::Dlt);
}
BENCHMARK(BM_CheckTenThousandDltDantuoAgainstAllDraws)->Unit(benchmark::kMillisecond);

// The anchor: the same numbers as 10,000 大乐透 复式.
void BM_AnchorCheckTenThousandDltCompoundAgainstAllDraws(benchmark::State& state) {
    checkAllDraws(state, tenThousandLargeDltTickets(false), dltHistory(), ssq::draw::GameId::Dlt);
}
BENCHMARK(BM_AnchorCheckTenThousandDltCompoundAgainstAllDraws)->Unit(benchmark::kMillisecond);

// The same through the ticket tab: typed text read, checked, result page and
// level table written.
void BM_TicketTabTenThousandAgainstAllDraws(benchmark::State& state) {
    auto window = openOnAllDraws();
    TicketTab* tab = window->ticketTab();
    tab->input()->setPlainText(QString::fromStdString(tenThousandTickets()));
    tab->periodBox()->setCurrentIndex(0);
    for (auto _ : state)
        tab->check();
}
BENCHMARK(BM_TicketTabTenThousandAgainstAllDraws)->Unit(benchmark::kMillisecond);

} // namespace
