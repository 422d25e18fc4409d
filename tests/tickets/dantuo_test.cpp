// 胆拖 and 倍数 in both games: the written forms, what a ticket costs, the
// refusals, and the levels and money of the counting checker against an
// oracle that lists every bet of the ticket and checks each as a single
// ticket, over made draws with real prize tables and over real histories.
#include "store/bundled_history.h"
#include "tickets/ticket_check.h"
#include "tickets/ticket_cost.h"
#include "tickets/ticket_line.h"

#include "prize_table_rows.h"
#include "prize_tables.h"

#include <gtest/gtest.h>

#include <fstream>
#include <numeric>
#include <random>
#include <sstream>

namespace ssq::tickets {
namespace {

using draw::GameId;

draw::Ticket ticketOf(std::string_view line, GameId game) {
    const Result<draw::Ticket> parsed = parseTicket(line, game);
    EXPECT_TRUE(parsed.ok()) << line << ": " << parsed.error();
    // A parse failure is recorded as a test failure and an empty ticket is returned, so the caller
    // keeps running and reports its own mismatches too.
    return parsed ? *parsed : draw::Ticket{};
}

// Every choice of `count` numbers of `from`.
void choices(const std::vector<int>& from, int count, std::size_t start, std::vector<int>& chosen,
             std::vector<std::vector<int>>& out) {
    // With nothing left to choose, `chosen` is one complete choice and is copied out.
    if (count == 0) {
        out.push_back(chosen);
        return;
    }
    // The bound leaves at least count - 1 elements after i for the deeper levels; with five
    // numbers and count 2, i runs from 0 to 3. Indices only increase, so each set comes out once,
    // in index order.
    for (std::size_t i = start; i + static_cast<std::size_t>(count) <= from.size(); ++i) {
        chosen.push_back(from[i]);
        choices(from, count - 1, i + 1, chosen, out);
        chosen.pop_back();
    }
}

// One zone's numbers of each bet: all its 胆 and a choice of the others.
std::vector<std::vector<int>> zoneSets(const std::vector<int>& bankers,
                                       const std::vector<int>& others, int drawn) {
    std::vector<std::vector<int>> sets;
    std::vector<int> chosen;
    // Each bet needs drawn minus the number of 胆 from the 拖; for 双色球 with two 胆 that is 4 of the
    // 拖, so (01 04) with five 拖 gives 5 sets.
    choices(others, drawn - static_cast<int>(bankers.size()), 0, chosen, sets);
    for (std::vector<int>& set : sets) {
        set.insert(set.end(), bankers.begin(), bankers.end());
        // The 胆 are appended and the whole set sorted, so each set reads like the numbers of a
        // plain single ticket.
        std::sort(set.begin(), set.end());
    }
    return sets;
}

// The oracle: every bet of the ticket as a single ticket of its own, bought
// once, each checked by the single-ticket walk.
std::vector<TicketLine> everyBet(const draw::Ticket& ticket) {
    const draw::Game& game = draw::game(ticket.game);
    std::vector<TicketLine> lines;
    // The front and back sets are crossed, one line per pair, numbered from 1. Each line keeps the
    // game and 追加 but no 胆 and no 倍数; expectOracle applies the 倍数 itself.
    for (const std::vector<int>& front : zoneSets(ticket.redBankers, ticket.reds, game.front.drawn))
        for (const std::vector<int>& back :
             zoneSets(ticket.blueBankers, ticket.blues, game.back.drawn))
            lines.push_back(
                {lines.size() + 1, "", draw::Ticket{front, back, ticket.game, ticket.additional}});
    return lines;
}

// The oracle's counts and money, and the ticket's own, over `draws`.
void expectOracle(const draw::Ticket& ticket, std::span<const CheckedDraw> draws) {
    const std::vector<TicketLine> bets = everyBet(ticket);
    // The listed bets must number exactly what betsOf says, or comparing the two reports would
    // prove nothing.
    ASSERT_EQ(static_cast<std::int64_t>(bets.size()), betsOf(ticket)) << ticketText(ticket);
    const TicketReport oracle = checkTickets(bets, draws);
    // The ticket itself is checked as one line carrying its own written form.
    const TicketReport report = checkTickets({TicketLine{1, ticketText(ticket), ticket}}, draws);
    ASSERT_EQ(report.badLines, 0);
    EXPECT_EQ(report.counts, oracle.counts) << ticketText(ticket);
    // Counts are compared unscaled, but the oracle's bets are bought once, so only its money is
    // multiplied by the ticket's 倍数 before comparison.
    Winnings times = oracle.money;
    times *= ticket.multiple;
    EXPECT_EQ(report.money, times) << ticketText(ticket);
}

draw::Draw dltDraw(std::array<int, 5> front, std::array<int, 2> back,
                   const draw::PrizeTable& table = {}) {
    // Every made 大乐透 draw shares one period; an empty default table leaves the draw unpriced.
    draw::Draw d = draw::blankDraw(GameId::Dlt);
    d.period = 2023075;
    d.reds = front;
    d.blues = back;
    d.prizes = table;
    return d;
}

// 23075 (2023-07-03) as the sports-lottery interface published it: nine
// levels, 追加 rows on the first two.
draw::PrizeTable table23075() {
    draw::PrizeTable t = test::tableOf({{9, 7321734},
                                        {172, 57997},
                                        {388, 10000},
                                        {1659, 3000},
                                        {30829, 300},
                                        {39051, 200},
                                        {59995, 100},
                                        {1014657, 15},
                                        {8590833, 5}});
    // The 追加 rows sit on levels 1 and 2 only; their yuan are what TheDrawsOwnNumbersAsADantuo adds
    // on top for a 追加 ticket.
    t.additionalLevel(1) = {3, 5857387, ""};
    t.additionalLevel(2) = {36, 46397, ""};
    return t;
}

// Real 大乐透 draws (the last 400 to 26093), numbers only: no prize tables,
// so every level is counted as its match.
std::vector<draw::Draw> realDltDraws() {
    // SSQ_SOURCE_DIR points at the source tree. If the file cannot be opened, no draws are read,
    // and the size assertion in the random test catches that.
    std::ifstream in(SSQ_SOURCE_DIR "/tests/tickets/dlt_draws.csv");
    std::vector<draw::Draw> draws;
    std::string line;
    std::getline(in, line); // the header
    while (std::getline(in, line)) {
        // Commas become spaces so that >> can split the issue, the date and the numbers.
        std::replace(line.begin(), line.end(), ',', ' ');
        std::istringstream fields(line);
        std::string issue, date;
        draw::Draw d = draw::blankDraw(GameId::Dlt);
        fields >> issue >> date;
        // The file stores a short issue number; adding 2000000 turns 23075 into 2023075, the same
        // form of period that dltDraw uses.
        d.period = 2000000 + std::stoi(issue);
        for (int& n : d.reds)
            fields >> n;
        for (int& n : d.blues)
            fields >> n;
        draws.push_back(d);
    }
    return draws;
}

std::vector<CheckedDraw> checked(const std::vector<draw::Draw>& draws) {
    std::vector<CheckedDraw> out;
    for (const draw::Draw& d : draws)
        out.push_back(checkedDraw(d));
    return out;
}

TEST(Dantuo, WrittenFormsAndWhatTheyCost) {
    struct Case {
        const char* line;
        GameId game;
        const char* text; // as written back
        std::int64_t bets;
        std::int64_t yuan;
        const char* cost;
    };
    // Bets are products of choices per zone: (01 04) with five 拖 and one blue gives C(5,4)=5 bets
    // at 2 yuan, 10 yuan. For 大乐透, "(01 02 03 04) 05 06 + 01 02 12 追加 2倍" gives C(2,1)×C(3,2)=6
    // bets at 2 yuan plus 1 for 追加, times 2, making 36.
    const Case cases[] = {
        {"(01 04) 16 22 26 31 33 + 04", GameId::Ssq, "(01 04) 16 22 26 31 33 + 04", 5, 10,
         "胆拖 5 注，10 元"},
        {"（０１，０４）１６ ２２ ２６ ３１ ３３＋０４＊３", GameId::Ssq,
         "(01 04) 16 22 26 31 33 + 04 ×3", 5, 30, "胆拖 5 注，3 倍，30 元"},
        {"(1) 2 3 4 5 6 7 + 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16", GameId::Ssq,
         "(01) 02 03 04 05 06 07 + 01 02 03 04 05 06 07 08 09 10 11 12 13 14 15 16", 6 * 16, 192,
         "胆拖 96 注，192 元"},
        {"(01 02 03 04 05) 06 07 + 08 99倍", GameId::Ssq, "(01 02 03 04 05) 06 07 + 08 ×99", 2, 396,
         "胆拖 2 注，99 倍，396 元"},
        {"(05) 01 02 03 04 06 07 08 09 10 11 12 13 14 15 16 17 18 19 20 + 01", GameId::Ssq,
         "(05) 01 02 03 04 06 07 08 09 10 11 12 13 14 15 16 17 18 19 20 + 01", 11628, 23256,
         "胆拖 11628 注，23256 元"},
        {"01 02 03 04 05 06 + 07 ×2", GameId::Ssq, "01 02 03 04 05 06 + 07 ×2", 1, 4,
         "单式 1 注，2 倍，4 元"},
        {"01 02 03 04 05 06 07 + 07 × 03", GameId::Ssq, "01 02 03 04 05 06 07 + 07 ×3", 7, 42,
         "复式 7 注，3 倍，42 元"},
        {"（07）17 20 23 32 01 + (05) 11 02", GameId::Dlt, "(07) 01 17 20 23 32 + (05) 02 11", 10,
         20, "胆拖 10 注，20 元"},
        {"(07) 17 20 23 32 01 + (05) 11 02 ×3 追加", GameId::Dlt,
         "(07) 01 17 20 23 32 + (05) 02 11 追加 ×3", 10, 90, "胆拖 10 注，追加，3 倍，90 元"},
        {"(01 02 03 04) 05 06 + 01 02 12 追加 2倍", GameId::Dlt,
         "(01 02 03 04) 05 06 + 01 02 12 追加 ×2", 2 * 3, 36, "胆拖 6 注，追加，2 倍，36 元"},
        {"(01) 02 03 04 05 06 + 01 02 03 04 05 06 07 08 09 10 11 12", GameId::Dlt,
         "(01) 02 03 04 05 06 + 01 02 03 04 05 06 07 08 09 10 11 12", 5 * 66, 660,
         "胆拖 330 注，660 元"},
        {"01 02 03 04 05 + 06 07", GameId::Dlt, "01 02 03 04 05 + 06 07", 1, 2, "单式 1 注，2 元"},
    };
    for (const Case& c : cases) {
        const draw::Ticket t = ticketOf(c.line, c.game);
        EXPECT_EQ(ticketText(t), c.text) << c.line;
        EXPECT_EQ(betsOf(t), c.bets) << c.line;
        // The checker's own bet count must agree with betsOf for every written form.
        EXPECT_EQ(TicketChecker(t).singleTickets(), c.bets) << c.line;
        EXPECT_EQ(priceOf(t), c.yuan) << c.line;
        EXPECT_EQ(costText(t), c.cost) << c.line;
        // What is written back reads as the same ticket.
        const draw::Ticket again = ticketOf(ticketText(t), c.game);
        EXPECT_EQ(ticketText(again), c.text);
        EXPECT_EQ(again.redBankers, t.redBankers);
        EXPECT_EQ(again.multiple, t.multiple);
    }
}

TEST(Dantuo, BadTicketsNameWhatIsWrong) {
    struct Case {
        const char* line;
        GameId game;
        const char* reason;
    };
    const Case cases[] = {
        {"(01 02 03 04 05 06) 07 08 + 09", GameId::Ssq, "红球胆码最多 5 个，这里有 6 个"},
        {"(01 04) 04 16 22 26 31 + 04", GameId::Ssq, "红球 04 既是胆码又是拖码"},
        {"(01 04) 16 22 26 31 + 04", GameId::Ssq, "胆拖的红球胆码加拖码至少 7 个，这里只有 6 个"},
        {"(01 02 03 04 05) 06 + 07", GameId::Ssq, "至少 7 个"},
        {"() 01 02 03 04 05 06 07 + 08", GameId::Ssq, "红球的括号里没有胆码"},
        {"(01 02) 03 04 05 06 07 + (08) 09", GameId::Ssq, "双色球的蓝球没有胆码"},
        {"(01 02 03 04 05 06 07 + 08", GameId::Ssq, "红球的括号没有配对"},
        {"01 (02) 03 04 05 06 07 + 08", GameId::Ssq, "红球的胆码须写在括号里，放在拖码前面"},
        {"(01 02) 03 04 05 06 07 08", GameId::Ssq, "胆拖须用“+”分开红球和蓝球"},
        {"(01) 02 03 04 05 06 07 08 09 10 11 12 13 14 15 16 17 18 19 20 21 + 01", GameId::Ssq,
         "红球超过 20 个"},
        {"01 02 03 04 05 06 + 07 ×0", GameId::Ssq, "倍数须是 1–99，得到“0”"},
        {"01 02 03 04 05 06 + 07 ×100", GameId::Ssq, "倍数须是 1–99，得到“100”"},
        {"01 02 03 04 05 06 + 07 99999999999999999999倍", GameId::Ssq, "倍数须是 1–99"},
        {"01 02 03 04 05 06 + 07 ×2 ×3", GameId::Ssq, "倍数只能写一个"},
        {"01 02 03 04 05 06 ×2 + 07", GameId::Ssq, "倍数须写在号码最后"},
        {"01 02 03 04 05 06 + 07 ×", GameId::Ssq, "倍数须写在号码最后"},
        {"01 02 03 04 05 06 + 07 追加", GameId::Ssq, "双色球没有追加"},
        {"(01 02 03 04 05) 06 07 + 01 02", GameId::Dlt, "前区胆码最多 4 个，这里有 5 个"},
        {"(01) 02 03 04 05 + 01 02", GameId::Dlt, "胆拖的前区胆码加拖码至少 6 个，这里只有 5 个"},
        {"(01) 02 03 04 05 06 + (01 02) 03 04", GameId::Dlt, "后区胆码最多 1 个，这里有 2 个"},
        {"(01) 02 03 04 05 06 + (01) 02", GameId::Dlt,
         "胆拖的后区胆码加拖码至少 3 个，这里只有 2 个"},
        {"(01) 02 03 04 05 06 + (02) 02 03", GameId::Dlt, "后区号码 02 既是胆码又是拖码"},
        {"01 02 03 04 05 + (01) 02 03", GameId::Dlt, "后区有胆码时前区须有 1–4 个胆码"},
        {"(01) 02 03 04 05 06 + 13 02", GameId::Dlt, "后区号码 13 超出 1–12"},
        {"(36) 02 03 04 05 06 + 01 02", GameId::Dlt, "前区号码 36 超出 1–35"},
        {"(01) 02 03 04 05 06 + 01 02 追加 追加", GameId::Dlt,
         "“追加”须写在号码最后，且只能有一个"},
    };
    for (const Case& c : cases) {
        const Result<draw::Ticket> t = parseTicket(c.line, c.game);
        ASSERT_FALSE(t.ok()) << c.line << ": no ticket";
        // The reason is matched as a substring, so a row may give only part of a message, such as
        // "至少 7 个".
        EXPECT_NE(t.error().find(c.reason), std::string::npos) << c.line << " gave: " << t.error();
    }
}

// The tickets of the edges of each game's 胆拖 rules against draws that hit
// their 胆 and 拖 in every way, each with a real prize table, and ×N paying N
// times at every level (追加 too), on any kind of ticket.
TEST(Dantuo, LevelsEqualTheBetsListedOneByOne) {
    struct Case {
        const char* line;
        GameId game;
    };
    const Case cases[] = {
        {"(01) 02 03 04 05 06 07 + 01", GameId::Ssq},
        {"(01 02 03 04 05) 06 07 + 01 02", GameId::Ssq},
        {"(01 04) 16 22 26 31 33 + 04 ×3", GameId::Ssq},
        {"(01 02 03 04 05) 06 07 08 09 10 11 12 13 14 15 16 17 18 19 20 + "
         "01 02 03 04 05 06 07 08 09 10 11 12 13 14 15 16 ×2",
         GameId::Ssq},
        {"(07) 01 02 03 04 05 06 08 09 10 11 12 13 14 15 16 17 18 19 20 + 01 ×99", GameId::Ssq},
        {"(07) 17 20 23 32 01 + (05) 11 02", GameId::Dlt},
        {"(07) 17 20 23 32 01 + (05) 11 02 追加 ×3", GameId::Dlt},
        {"(01 02 03 04) 05 06 + 01 02", GameId::Dlt},
        {"(07 17 20 23) 01 02 03 32 + 01 02 03 04 05 06 07 08 09 10 11 12 追加 ×2", GameId::Dlt},
        {"(20) 01 02 03 04 05 06 07 08 09 10 11 12 13 14 15 16 17 18 19 + (11) 02 03 04 05 06 07 "
         "08 09 10 12 追加",
         GameId::Dlt},
        {"(23 32) 07 17 20 33 34 35 + (05) 11 12 ×5", GameId::Dlt},
        // 倍数 on single and 复式 tickets too.
        {"01 02 03 04 05 06 + 01 ×7", GameId::Ssq},
        {"01 04 16 22 26 31 33 + 04 05 *2", GameId::Ssq},
        {"07 17 20 23 32 + 05 11 追加 4倍", GameId::Dlt},
        {"07 17 20 23 32 01 + 05 11 02 追加 ×2", GameId::Dlt},
    };
    // 双色球: every table the check tests know, on draws that hit 0 to 6 of
    // the tickets' reds.
    std::vector<draw::Draw> ssq;
    // Three real tables plus an empty one, so the unpriced path is covered as well.
    const draw::PrizeTable tables[] = {test::k2024078, test::k2026063, test::kPromotion, {}};
    const std::array<int, 6> ssqReds[] = {{1, 2, 3, 4, 5, 6},       {1, 4, 16, 22, 26, 31},
                                          {7, 8, 9, 21, 22, 23},    {4, 16, 22, 26, 31, 33},
                                          {24, 25, 27, 28, 29, 30}, {1, 2, 3, 4, 6, 7}};
    // 6 red sets × 4 tables make 24 draws; the blue cycles through 1 to 5 with i, so the sixth set
    // again has blue 1.
    for (std::size_t i = 0; i < std::size(ssqReds); ++i)
        for (const draw::PrizeTable& table : tables) {
            draw::Draw d;
            d.period = 2026063;
            d.reds = ssqReds[i];
            d.blues = {static_cast<int>(1 + i % 5)};
            d.prizes = table;
            ssq.push_back(d);
        }
    // 大乐透: 23075's own numbers and table, and draws hitting the 胆 or not.
    const std::vector<draw::Draw> dlt = {
        dltDraw({7, 17, 20, 23, 32}, {5, 11}, table23075()),
        dltDraw({1, 2, 3, 4, 5}, {1, 2}, table23075()),
        dltDraw({2, 3, 5, 6, 35}, {2, 12}, table23075()),
        dltDraw({8, 9, 10, 11, 12}, {3, 4}, table23075()),
        dltDraw({7, 17, 20, 23, 32}, {5, 11}),
    };
    for (const Case& c : cases) {
        const draw::Ticket ticket = ticketOf(c.line, c.game);
        // The same draws are prepared again for each case, chosen by the case's game.
        const std::vector<CheckedDraw> draws = checked(c.game == GameId::Ssq ? ssq : dlt);
        expectOracle(ticket, draws);
        // Every level's money is the 倍数 times that of the ticket bought once.
        draw::Ticket once = ticket;
        // A copy bought once gives the baseline that each level's money must scale from.
        once.multiple = 1;
        const TicketReport single = checkTickets({TicketLine{1, "", once}}, draws);
        const TicketReport times = checkTickets({TicketLine{1, "", ticket}}, draws);
        EXPECT_EQ(times.counts, single.counts) << c.line;
        // Both priced yuan and unpriced wins must scale by the 倍数 in every slot, while the counts
        // stay the same.
        for (std::size_t slot = 0; slot < kCountSlots; ++slot) {
            EXPECT_EQ(times.money.yuan[slot], single.money.yuan[slot] * ticket.multiple)
                << c.line << " slot " << slot;
            EXPECT_EQ(times.money.unpriced[slot], single.money.unpriced[slot] * ticket.multiple);
        }
        // The reported price is the ticket's full price, 倍数 and 追加 included.
        EXPECT_EQ(times.price, priceOf(ticket));
    }
}

// Worked by hand: the 胆拖 of 23075's own numbers wins 一等奖 (07 17 20 23
// 32 + 05 11), 二等奖 (+ 05 02), four 四等奖 and four 五等奖 (one 拖 missed).
TEST(Dantuo, TheDrawsOwnNumbersAsADantuo) {
    const CheckedDraw drawn = checkedDraw(dltDraw({7, 17, 20, 23, 32}, {5, 11}, table23075()));
    const TicketReport plain = checkTickets(
        parseTickets("(07) 17 20 23 32 01 + (05) 11 02", GameId::Dlt), std::span(&drawn, 1));
    LevelCounts expected{};
    // Counts are indexed by level; levels 3 and 6 to 9 stay zero.
    expected[1] = 1;
    expected[2] = 1;
    expected[4] = 4;
    expected[5] = 4;
    EXPECT_EQ(plain.counts, expected);
    // Each level pays the yuan of its table row: 3000 for level 4 and 300 for level 5, four times
    // each.
    EXPECT_EQ(plain.money.totalYuan(), 7321734 + 57997 + 4 * 3000 + 4 * 300);
    const TicketReport extra =
        checkTickets(parseTickets("(07) 17 20 23 32 01 + (05) 11 02 追加 ×3", GameId::Dlt),
                     std::span(&drawn, 1));
    EXPECT_EQ(extra.counts, expected);
    // 追加 adds the extra yuan of levels 1 and 2 only, and ×3 triples the whole sum.
    EXPECT_EQ(extra.money.totalYuan(),
              3 * (7321734 + 5857387 + 57997 + 46397 + 4 * 3000 + 4 * 300));
    // 10 bets at 2 yuan plus 1 for 追加, times 3, is 90 yuan.
    EXPECT_EQ(extra.price, 10 * 3 * 3);
}

// Random 胆拖 tickets of both games against real histories: 双色球's bundled
// draws with their prize tables, 大乐透's last 400 draws.
TEST(Dantuo, RandomTicketsOverRealDrawsEqualTheBetsListed) {
    const Result<std::vector<draw::Draw>>& bundled = store::bundledHistory();
    ASSERT_TRUE(bundled.ok());
    const std::vector<draw::Draw> ssqRecent(
        bundled->end() - std::min<std::size_t>(300, bundled->size()), bundled->end());
    const std::vector<draw::Draw> dlt = realDltDraws();
    ASSERT_EQ(dlt.size(), 400u);
    const std::vector<CheckedDraw> ssqDraws = checked(ssqRecent);
    const std::vector<CheckedDraw> dltDraws = checked(dlt);
    // The fixed seed makes every run draw the same tickets.
    std::mt19937 random(33);
    auto between = [&](int low, int high) {
        // The range is inclusive at both ends: between(1, 4) gives 1, 2, 3 or 4.
        return low + static_cast<int>(random() % static_cast<unsigned>(high - low + 1));
    };
    for (GameId id : draw::kGames) {
        const draw::Game& game = draw::game(id);
        for (int trial = 0; trial < 40; ++trial) {
            draw::Ticket ticket;
            ticket.game = id;
            std::vector<int> front(static_cast<std::size_t>(game.front.numbers));
            std::iota(front.begin(), front.end(), 1);
            std::shuffle(front.begin(), front.end(), random);
            const int bankers = between(1, game.front.maxBankers);
            const int all = between(game.front.minWithBankers, 11);
            // The numbers are shuffled, the first `bankers` become 胆 and those up to `all` become
            // 拖, so no number can be in both; `all` counts 胆 and 拖 together and never goes past
            // 11.
            ticket.redBankers.assign(front.begin(), front.begin() + bankers);
            ticket.reds.assign(front.begin() + bankers, front.begin() + all);
            std::vector<int> back(static_cast<std::size_t>(game.back.numbers));
            std::iota(back.begin(), back.end(), 1);
            std::shuffle(back.begin(), back.end(), random);
            const int backBankers = between(0, game.back.maxBankers);
            const int backAll =
                between(backBankers ? game.back.minWithBankers : game.back.drawn, 5);
            ticket.blueBankers.assign(back.begin(), back.begin() + backBankers);
            ticket.blues.assign(back.begin() + backBankers, back.begin() + backAll);
            for (std::vector<int>* zone :
                 {&ticket.reds, &ticket.redBankers, &ticket.blues, &ticket.blueBankers})
                std::sort(zone->begin(), zone->end());
            // 追加 is set only for a game that has it, and then on about half of the tickets.
            ticket.additional = game.hasAdditional() && random() % 2;
            ticket.multiple = between(1, draw::MaxMultiple);
            // The ticket as a player writes it is read back as it was made.
            ASSERT_EQ(ticketText(ticketOf(ticketText(ticket), id)), ticketText(ticket));
            expectOracle(ticket, id == GameId::Ssq ? ssqDraws : dltDraws);
        }
    }
}

} // namespace
} // namespace ssq::tickets
