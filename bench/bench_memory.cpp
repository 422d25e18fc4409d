// Memory of hostile input: the peak resident memory a piece of work adds,
// measured in a child process (tests/support/peak_memory.h), beside its anchor
// measured the same way in the same run: one copy of the body. Reported as
// counters (peak_MB, times_body), never asserted.
//
//   anchor       a copy of the body
//   zhcw [       a zhcw answer of 16 MB of "[" (refused by the depth check)
//   zhcw real    a well-formed zhcw answer of 100 draws (about the same size per draw as live)
//   ticket 1     a ticket line of 20 MB of "1 "
//   ticket +     a ticket line of 5 MB of "+"

#include "peak_memory.h"
#include "sources/zhcw_json.h"
#include "tickets/ticket_line.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <string>

namespace {

void report(benchmark::State& state, std::size_t bodyBytes, const std::function<void()>& work) {
    std::int64_t rise = 0;
    for (auto _ : state)
        rise = ssq::test::peakMemoryRise(work);
    state.counters["body_MB"] = static_cast<double>(bodyBytes) / (1 << 20);
    state.counters["peak_MB"] = static_cast<double>(rise) / (1 << 20);
    state.counters["times_body"] = static_cast<double>(rise) / static_cast<double>(bodyBytes);
}

std::string onesLine() {
    std::string line;
    line.reserve(20u << 20);
    while (line.size() < (20u << 20))
        line += "1 ";
    return line;
}

std::string realZhcwAnswer() {
    std::string rows;
    for (int i = 0; i < 100; ++i)
        rows += std::string(rows.empty() ? "" : ",") + R"j({"issue":")j" +
                std::to_string(2025001 + i) +
                R"j(","openTime":"2025-05-27","frontWinningNum":"04 10 11 12 13 24",)j"
                R"j("seqFrontWinningNum":"11 24 12 13 10 04","backWinningNum":"01",)j"
                R"j("seqBackWinningNum":"01","saleMoney":"357078086",)j"
                R"j("prizePoolMoney":"2266201070","week":"星期二","winnerDetails":[)j"
                R"j({"awardEtc":"1","baseBetWinner":{"awardNum":"5","awardMoney":"5000000"}}]})j";
    return R"j({"resCode":"000000","resCodeMsg":"","pages":"1","data":[)j" + rows + "]}";
}

void BM_AnchorCopyOfBody(benchmark::State& state) {
    const std::string body(16u << 20, '[');
    report(state, body.size(), [&] {
        std::string copy = body;
        benchmark::DoNotOptimize(copy.data());
    });
}
BENCHMARK(BM_AnchorCopyOfBody)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_ZhcwAnswerOfBrackets(benchmark::State& state) {
    const std::string body(16u << 20, '[');
    report(state, body.size(),
           [&] { benchmark::DoNotOptimize(ssq::sources::parseZhcwPage(body)); });
}
BENCHMARK(BM_ZhcwAnswerOfBrackets)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_ZhcwAnswerOfHundredDraws(benchmark::State& state) {
    const std::string body = realZhcwAnswer();
    report(state, body.size(),
           [&] { benchmark::DoNotOptimize(ssq::sources::parseZhcwPage(body)); });
}
BENCHMARK(BM_ZhcwAnswerOfHundredDraws)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_TicketLineOfOnes(benchmark::State& state) {
    const std::string line = onesLine();
    report(state, line.size(), [&] { benchmark::DoNotOptimize(ssq::tickets::parseTicket(line)); });
}
BENCHMARK(BM_TicketLineOfOnes)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_TicketLineOfPlusSigns(benchmark::State& state) {
    const std::string line(5u << 20, '+');
    report(state, line.size(), [&] { benchmark::DoNotOptimize(ssq::tickets::parseTicket(line)); });
}
BENCHMARK(BM_TicketLineOfPlusSigns)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
