// 大乐透 tickets against an oracle written from the prize rules the real
// tables show (shared data README: matches -> level per era), not from the
// program's own tables: every single ticket a 复式 stands for is matched on
// its own, with and without 追加, over real draws and real prize tables of
// each era, and over draws whose era is not known.
#include "draw/prize_rules.h"
#include "sources/sporttery_json.h"
#include "store/bundled_history.h"
#include "tickets/prize_text.h"
#include "tickets/ticket_check.h"
#include "tickets/ticket_line.h"

#include "file_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <random>

namespace ssq::tickets {
namespace {

using draw::PrizeTable;
using Matches = std::pair<int, int>; // front, back

// The README's table, "front+back" -> level, per era.
const std::map<Matches, int> kRules2017 = {
    {{5, 2}, 1}, {{5, 1}, 2}, {{5, 0}, 3}, {{4, 2}, 3}, {{4, 1}, 4}, {{3, 2}, 4}, {{4, 0}, 5},
    {{3, 1}, 5}, {{2, 2}, 5}, {{3, 0}, 6}, {{2, 1}, 6}, {{1, 2}, 6}, {{0, 2}, 6}};
const std::map<Matches, int> kRules2021 = {
    {{5, 2}, 1}, {{5, 1}, 2}, {{5, 0}, 3}, {{4, 2}, 4}, {{4, 1}, 5}, {{3, 2}, 6}, {{4, 0}, 7},
    {{3, 1}, 8}, {{2, 2}, 8}, {{3, 0}, 9}, {{2, 1}, 9}, {{1, 2}, 9}, {{0, 2}, 9}};
const std::map<Matches, int> kRules2026 = {
    {{5, 2}, 1}, {{5, 1}, 2}, {{5, 0}, 3}, {{4, 2}, 3}, {{4, 1}, 4}, {{4, 0}, 5}, {{3, 2}, 5},
    {{3, 1}, 6}, {{2, 2}, 6}, {{3, 0}, 7}, {{2, 1}, 7}, {{1, 2}, 7}, {{0, 2}, 7}};

// A real table of each era and the era's README rules.
struct EraCase {
    const char* what;
    PrizeTable table;
    const std::map<Matches, int>* rules;
};

PrizeTable answerTable(const std::string& file) {
    const Result<sources::SourceAnswer> answer =
        sources::parseSportteryPage(test::readSourceFile("tests/data/real/dlt/" + file));
    EXPECT_TRUE(answer) << file;
    return answer ? answer->draws.front().prizes : PrizeTable{};
}

// 17070's prize detail (prize-detail-17070.json), as its rows give it.
PrizeTable table17070() {
    PrizeTable t;
    const std::int64_t rows[][2] = {{4, 10000000}, {69, 136834}, {643, 5904},
                                    {26402, 200},  {520791, 10}, {5034342, 5}};
    for (int n = 1; n <= 6; ++n)
        t.level(n) = {rows[n - 1][0], rows[n - 1][1], ""};
    const std::int64_t extra[][2] = {{0, 0}, {26, 82100}, {199, 3542}, {9838, 100}, {192348, 5}};
    for (int n = 1; n <= 5; ++n)
        t.additionalLevel(n) = {extra[n - 1][0], extra[n - 1][1], ""};
    return t;
}

const std::vector<EraCase>& eraCases() {
    static const std::vector<EraCase> cases = {
        {"17070", table17070(), &kRules2017},
        {"23075", answerTable("sporttery-23075.json"), &kRules2021},
        {"26090", answerTable("sporttery-26090-trimmed.json"), &kRules2026},
    };
    return cases;
}

// What the oracle finds for a ticket against one draw.
struct Oracle {
    LevelCounts counts{};
    std::int64_t yuan = 0;
    std::int64_t unpriced = 0;           // bets whose level amount is unknown
    std::int64_t additionalUnpriced = 0; // 追加 bets whose extra amount is unknown
};

std::vector<std::vector<int>> choose(const std::vector<int>& from, int k) {
    std::vector<std::vector<int>> out;
    std::vector<bool> pick(from.size(), false);
    std::fill(pick.begin(), pick.begin() + k, true);
    do {
        std::vector<int> chosen;
        for (std::size_t i = 0; i < from.size(); ++i)
            if (pick[i])
                chosen.push_back(from[i]);
        out.push_back(chosen);
    } while (std::prev_permutation(pick.begin(), pick.end()));
    return out;
}

int common(const std::vector<int>& a, const auto& drawn) {
    return static_cast<int>(std::ranges::count_if(
        a, [&](int n) { return std::ranges::find(drawn, n) != drawn.end(); }));
}

// `rules` null: the draw's era is not known, and a match any era pays counts
// as that match with its amount unknown.
Oracle oracle(const draw::Ticket& ticket, const draw::Draw& d, const PrizeTable& table,
              const std::map<Matches, int>* rules, const draw::PrizeEra* era) {
    Oracle o;
    for (const auto& front : choose(ticket.reds, 5))
        for (const auto& back : choose(ticket.blues, 2)) {
            const Matches m{common(front, d.reds), common(back, d.blues)};
            if (!rules) {
                const bool paid =
                    kRules2017.contains(m) || kRules2021.contains(m) || kRules2026.contains(m);
                const std::size_t slot = paid ? matchSlot(m.first, m.second) : 0;
                ++o.counts[slot];
                o.unpriced += slot == 0 ? 0 : 1;
                continue;
            }
            const auto found = rules->find(m);
            const int level = found == rules->end() ? 0 : found->second;
            ++o.counts[static_cast<std::size_t>(level)];
            if (level == 0)
                continue;
            const auto yuanOf = [&](const draw::PrizeLevel& row,
                                    std::int64_t fixed) -> std::optional<std::int64_t> {
                // Nobody won a level whose amount reads 0: no amount a bet.
                if (row.amount.value_or(0) > 0)
                    return row.amount;
                return fixed > 0 ? std::optional<std::int64_t>(fixed) : std::nullopt;
            };
            const auto base = yuanOf(table.level(level), era->fixed[level]);
            if (!base) {
                ++o.unpriced;
                continue;
            }
            o.yuan += *base;
            if (ticket.additional && level <= draw::MaxAdditionalLevels &&
                era->hasAdditional(level)) {
                const auto extra =
                    yuanOf(table.additionalLevel(level), era->fixedAdditional[level]);
                if (extra)
                    o.yuan += *extra;
                else
                    ++o.additionalUnpriced;
            }
        }
    return o;
}

const draw::PrizeEra* eraWithLevels(int levels) {
    for (const draw::PrizeEra& era : draw::dltGame().eras)
        if (era.levels == levels)
            return &era;
    return nullptr;
}

void expectOracle(const draw::Ticket& ticket, const draw::Draw& d, const EraCase* era) {
    const std::map<Matches, int>* rules = era ? era->rules : nullptr;
    const draw::PrizeEra* rulesOfProgram =
        era ? eraWithLevels(static_cast<int>(
                  std::ranges::max_element(*rules, {}, [](const auto& r) { return r.second; })
                      ->second))
            : nullptr;
    const Oracle expected = oracle(ticket, d, d.prizes, rules, rulesOfProgram);
    const CheckedDraw checked = checkedDraw(d);
    const TicketReport report =
        checkTickets(ticketLines({ticketText(ticket)}, draw::GameId::Dlt), std::span(&checked, 1));
    const std::string who = ticketText(ticket) + " / " + std::to_string(d.period) + " " +
                            (era ? era->what : "era not known");
    ASSERT_EQ(report.badLines, 0) << who;
    ASSERT_EQ(report.counts, expected.counts) << who;
    EXPECT_EQ(report.money.totalYuan(), expected.yuan) << who;
    EXPECT_EQ(report.money.unpricedBets(), expected.unpriced) << who;
    EXPECT_EQ(report.money.additionalUnpriced, expected.additionalUnpriced) << who;
}

draw::Ticket ticketOf(std::string_view line) {
    const Result<draw::Ticket> ticket = parseTicket(line, draw::GameId::Dlt);
    EXPECT_TRUE(ticket) << line;
    return ticket ? *ticket : draw::Ticket{};
}

// 23075: 07 17 20 23 32 + 05 11. A table of single and 复式 tickets, with
// and without 追加, against each era's real table: level names and money as
// the report says them.
TEST(DltTickets, WorkedCasesInEachEra) {
    draw::Draw d = draw::blankDraw(draw::GameId::Dlt);
    d.period = 2023075;
    d.date = "2023-07-03";
    d.reds = {7, 17, 20, 23, 32};
    d.blues = {5, 11};
    struct Case {
        const char* era;
        const char* ticket;
        const char* levels; // levelsText
        std::int64_t yuan;
    };
    const Case cases[] = {
        {"23075", "07 17 20 23 32 + 05 11", "一等奖 1 注", 7321734},
        {"23075", "07 17 20 23 32 + 05 11 追加", "一等奖 1 注", 7321734 + 5857387},
        {"23075", "07 17 20 23 01 + 05 11 追加", "四等奖 1 注", 3000},
        {"23075", "07 17 20 23 01 + 01 02", "七等奖 1 注", 100},
        {"23075", "07 17 20 01 02 + 05 01", "八等奖 1 注", 15},
        {"23075", "01 02 03 04 06 + 05 11", "九等奖 1 注", 5},
        {"23075", "01 02 03 04 06 + 01 02", "未中奖", 0},
        // 复式: six front numbers, three back: C(6,5) x C(3,2) = 18 bets.
        {"23075", "07 17 20 23 32 01 + 05 11 01",
         "一等奖 1 注，二等奖 2 注，四等奖 5 注，五等奖 10 注",
         7321734 + 2 * 57997 + 5 * 3000 + 10 * 300},
        {"17070", "07 17 20 23 01 + 05 11 追加", "三等奖 1 注", 5904 + 3542},
        {"17070", "07 17 20 01 02 + 05 01 追加", "五等奖 1 注", 10 + 5},
        {"17070", "07 17 20 23 01 + 05 01 追加", "四等奖 1 注", 200 + 100},
        {"26090", "07 17 20 23 01 + 05 11", "三等奖 1 注", 6666},
        {"26090", "07 17 20 23 01 + 05 11 追加", "三等奖 1 注", 6666}, // no 追加 row on 3
        {"26090", "01 02 03 04 06 + 05 11", "七等奖 1 注", 7},
    };
    for (const Case& c : cases) {
        const auto era = std::ranges::find_if(
            eraCases(), [&](const EraCase& e) { return std::string_view(e.what) == c.era; });
        d.prizes = era->table;
        const draw::Ticket ticket = ticketOf(c.ticket);
        const CheckedDraw checked = checkedDraw(d);
        const TicketReport report =
            checkTickets(ticketLines({c.ticket}, draw::GameId::Dlt), std::span(&checked, 1));
        EXPECT_EQ(levelsText(report.counts, draw::GameId::Dlt), c.levels)
            << c.era << " " << c.ticket;
        EXPECT_EQ(report.money.totalYuan(), c.yuan) << c.era << " " << c.ticket;
        expectOracle(ticket, d, &*era);
    }
    // 26090's table leaves out levels 4 to 6: their amount is unknown, said so.
    d.prizes = eraCases()[2].table;
    const CheckedDraw checked = checkedDraw(d);
    const TicketReport fourth = checkTickets(
        ticketLines({"07 17 20 23 01 + 05 01"}, draw::GameId::Dlt), std::span(&checked, 1));
    EXPECT_EQ(levelsText(fourth.counts, draw::GameId::Dlt), "四等奖 1 注");
    EXPECT_EQ(fourth.money.unpricedBets(), 1);
    EXPECT_NE(winningsText(fourth.money, draw::GameId::Dlt).find("未计入"), std::string::npos);
}

// Random single and 复式 tickets, with and without 追加, against real draws
// of the bundled history, each given a real table of each era, and none.
TEST(DltTickets, RandomTicketsOverRealDrawsAgreeWithTheOracle) {
    const Result<std::vector<draw::Draw>>& history = store::bundledHistory(draw::GameId::Dlt);
    ASSERT_TRUE(history) << history.error();
    std::mt19937 random(32);
    std::vector<int> front(35), back(12);
    for (int trial = 0; trial < 150; ++trial) {
        draw::Draw d = (*history)[random() % history->size()];
        std::iota(front.begin(), front.end(), 1);
        std::iota(back.begin(), back.end(), 1);
        std::shuffle(front.begin(), front.end(), random);
        std::shuffle(back.begin(), back.end(), random);
        // Some of the draw's own numbers, so that every level comes up.
        const int ownFront = static_cast<int>(random() % 6);
        const int ownBack = static_cast<int>(random() % 3);
        draw::Ticket ticket;
        ticket.game = draw::GameId::Dlt;
        ticket.reds.assign(d.reds.begin(), d.reds.begin() + ownFront);
        ticket.blues.assign(d.blues.begin(), d.blues.begin() + ownBack);
        const std::size_t fronts = 5 + random() % 3; // 5..7
        const std::size_t backs = 2 + random() % 2;  // 2..3
        for (int n : front)
            if (ticket.reds.size() < fronts &&
                std::ranges::find(ticket.reds, n) == ticket.reds.end())
                ticket.reds.push_back(n);
        for (int n : back)
            if (ticket.blues.size() < backs &&
                std::ranges::find(ticket.blues, n) == ticket.blues.end())
                ticket.blues.push_back(n);
        std::ranges::sort(ticket.reds);
        std::ranges::sort(ticket.blues);
        ticket.additional = random() % 2 == 0;
        for (const EraCase& era : eraCases()) {
            d.prizes = era.table;
            expectOracle(ticket, d, &era);
        }
        d.prizes = {};
        expectOracle(ticket, d, nullptr);
    }
}

} // namespace
} // namespace ssq::tickets
