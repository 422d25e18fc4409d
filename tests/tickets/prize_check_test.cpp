// Ticket checks with the draw's own prize table: what each level pays (the
// table's amount, a promotion's raised amount, the standard amount where the
// table is unknown), 福运奖 only where the draw pays it, and 复式 tickets
// against a brute-force expansion into the single tickets they stand for.
#include "draw/prize_rules.h"
#include "tickets/prize_money.h"
#include "tickets/prize_text.h"
#include "tickets/ticket_check.h"
#include "tickets/ticket_line.h"

#include "prize_table_rows.h"
#include "prize_tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>

namespace ssq::tickets {
namespace {

using draw::PrizeTable;
using test::tableOf;

using test::k2024078;
using test::k2026063;
using test::k2026076;
using test::kPromotion;

// A draw listed before its money was published: "-" everywhere.
const PrizeTable kUnknown{};
// A table whose first prize nobody won ("0 0").
const PrizeTable kNoFirstWinner = tableOf(
    {{0, 0}, {100, 150000}, {2000, 3000}, {90000, 200}, {1500000, 10}, {13000000, 5}, {0, 0}});

// Each case pins what prizeTerms reads from one table: whether the table is known, whether 福运奖's
// era applies, and per level the amount with its source. A table with no amounts still prices
// levels 3 to 7 at the standard amounts but leaves levels 1 and 2 unknown, and a level whose table
// amount is 0 counts as unknown, not as 0 yuan.
TEST(PrizeTerms, EachLevelFromTheTableOrTheStandard) {
    struct Case {
        const char* what;
        const PrizeTable* table;
        bool known;
        bool lucky;
        // Indexed by level; slot 0 stays empty and Unknown, and the loop below starts at level 1,
        // so it is never compared.
        std::array<std::optional<std::int64_t>, 8> yuan; // [level]
        std::array<AmountFrom, 8> from;
    };
    using enum AmountFrom;
    const Case cases[] = {
        {"2024078",
         &k2024078,
         true,
         false,
         {{{}, 5673644, 83713, 3000, 200, 10, 5, 5}},
         {Unknown, Table, Table, Table, Table, Table, Table, Standard}},
        {"2026063 pays 福运奖",
         &k2026063,
         true,
         true,
         {{{}, 5000000, 234108, 3000, 200, 10, 5, 5}},
         {Unknown, Table, Table, Table, Table, Table, Table, Table}},
        {"2026076 lists no 福运奖 winner",
         &k2026076,
         true,
         false,
         {{{}, 7355406, 117770, 3000, 200, 10, 5, 5}},
         {Unknown, Table, Table, Table, Table, Table, Table, Table}},
        {"bonus",
         &kPromotion,
         true,
         false,
         {{{}, 5250000, 200000, 3000, 200, 15, 5, 5}},
         {Unknown, Table, Table, Table, Table, Table, Table, Standard}},
        {"unknown table",
         &kUnknown,
         false,
         false,
         {{{}, {}, {}, 3000, 200, 10, 5, 5}},
         {Unknown, Unknown, Unknown, Standard, Standard, Standard, Standard, Standard}},
        {"first prize not won",
         &kNoFirstWinner,
         true,
         false,
         {{{}, {}, 150000, 3000, 200, 10, 5, 5}},
         {Unknown, Unknown, Table, Table, Table, Table, Table, Standard}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const PrizeTerms terms = prizeTerms(*c.table);
        EXPECT_EQ(terms.tableKnown, c.known);
        // Only 2026063, whose table pays 福运奖, is expected in era 1; 2026076's table has level 7
        // amounts yet is not.
        EXPECT_EQ(terms.era == 1, c.lucky); // 福运奖's era
        for (int level = 1; level <= draw::PrizeLevels; ++level) {
            EXPECT_EQ(terms.levels[level].yuan, c.yuan[level]) << "level " << level;
            EXPECT_EQ(terms.levels[level].from, c.from[level]) << "level " << level;
        }
    }
    // 5250000 on the bonus case is the standard first prize plus this 250000 raise, and the note
    // names the raise.
    EXPECT_EQ(prizeTerms(kPromotion).levels[1].note, "含加奖250000");
}

// Three reds and no blue: 福运奖 where the draw pays it, nothing elsewhere.
TEST(TicketMoney, ThreeRedsWithoutTheBlue) {
    // 2026063 drew 02 08 25 28 30 31 + 02.
    draw::Draw drawn;
    drawn.period = 2026063;
    drawn.reds = {2, 8, 25, 28, 30, 31};
    drawn.blues = {2};
    // Copies the draw each time, so every table is checked against the same numbers.
    const auto with = [&](const PrizeTable& table) {
        draw::Draw d = drawn;
        d.prizes = table;
        return checkedDraw(d);
    };
    const auto check = [&](const PrizeTable& table) {
        const CheckedDraw one = with(table);
        // Matches 02 08 25 and misses the blue: three reds alone, which pays only as 福运奖.
        return checkTickets(parseTickets("02 08 25 01 03 04 + 16"), std::span(&one, 1));
    };
    const TicketReport paid = check(k2026063);
    EXPECT_EQ(paid.counts[draw::LuckyLevel], 1);
    EXPECT_EQ(paid.money.totalYuan(), 5);
    EXPECT_EQ(paid.money.standardBets, 0);
    EXPECT_EQ(winningsText(paid.money), "奖金 5 元");
    // Where the draw pays no 福运奖 the same bet is a loss: counts[0] holds it and the money stays
    // all zero.
    for (const PrizeTable* table : {&k2026076, &k2024078, &kUnknown}) {
        const TicketReport none = check(*table);
        EXPECT_EQ(none.counts[0], 1);
        EXPECT_EQ(winningBets(none.counts), 0);
        EXPECT_EQ(none.money, Winnings{});
    }
    // First prize on a bonus draw: the raised amount and its total.
    const CheckedDraw bonus = with(kPromotion);
    // Two bets: with blue 02 it is six reds plus the blue, level 1; with blue 05 it is six reds
    // alone, level 2.
    const TicketReport first =
        checkTickets(parseTickets("02 08 25 28 30 31 + 02 05"), std::span(&bonus, 1));
    EXPECT_EQ(first.counts[1], 1);
    EXPECT_EQ(first.counts[2], 1);
    EXPECT_EQ(first.money.totalYuan(), 5250000 + 200000);
    // The same without a table: only the standard amounts, said so.
    const CheckedDraw unknown = with(kUnknown);
    // The first line gives levels 1 and 2, both unpriced; the second has four reds plus the blue,
    // level 4 at the standard 200, hence 200 yuan, two unpriced bets and one standard bet.
    const TicketReport blind = checkTickets(
        parseTickets("02 08 25 28 30 31 + 02 05\n02 08 25 28 01 03 + 02"), std::span(&unknown, 1));
    EXPECT_EQ(blind.money.totalYuan(), 200);
    EXPECT_EQ(blind.money.unpricedBets(), 2);
    EXPECT_EQ(winningsText(blind.money),
              "奖金 200 元（其中 1 注按标准奖金计：开奖的奖金表未知）；另有 2 "
              "注一、二等奖的奖金未知，未计入");
}

// Level by an independent rule: [blue hit][red matches].
int expectedLevel(int reds, bool blue, bool lucky) {
    // Indexed by red matches 0..6; for example four reds with the blue is level 4, and five reds
    // without it is also level 4.
    static constexpr int kWithBlue[7] = {6, 6, 6, 5, 4, 3, 1};
    static constexpr int kWithoutBlue[7] = {0, 0, 0, 0, 5, 4, 2};
    // Three reds without the blue is level 7 only when the draw pays 福运奖, otherwise a loss.
    if (!blue && reds == 3)
        return lucky ? 7 : 0;
    return blue ? kWithBlue[reds] : kWithoutBlue[reds];
}

// Every single ticket of a 复式 ticket, priced one by one with the table.
Winnings bruteForce(const draw::Ticket& ticket, const draw::Draw& drawn, const PrizeTable& table,
                    LevelCounts& counts) {
    static constexpr std::int64_t kStandard[8] = {0, 0, 0, 3000, 200, 10, 5, 5};
    // The draw counts as paying 福运奖 when its table lists a level 7 winner; an empty or "0 0" row
    // does not.
    const bool lucky = table.level(7).winners.value_or(0) > 0;
    Winnings money;
    std::vector<bool> pick(ticket.reds.size(), false);
    // With all true flags at the end, pick starts at its lowest order, so next_permutation walks
    // every choice of six reds once: seven reds give seven single tickets. The ticket must have at
    // least six reds.
    std::fill(pick.end() - 6, pick.end(), true);
    do {
        int matched = 0;
        for (std::size_t i = 0; i < pick.size(); ++i)
            if (pick[i] && std::count(drawn.reds.begin(), drawn.reds.end(), ticket.reds[i]))
                ++matched;
        // Each blue makes its own single ticket, so a 复式 stands for C(reds, 6) times the number of
        // blues bets.
        for (int blue : ticket.blues) {
            const int level = expectedLevel(matched, blue == drawn.blues[0], lucky);
            ++counts[level];
            if (level == 0)
                continue;
            const draw::PrizeLevel& row = table.level(level);
            const bool floating = level <= 2;
            // An amount above 0 is taken from the table; otherwise levels 3 and up fall back to
            // the standard amount and are counted as such, while levels 1 and 2 float and are left
            // unpriced.
            if (row.amount.value_or(0) > 0) {
                money.yuan[level] += *row.amount;
            } else if (!floating) {
                money.yuan[level] += kStandard[level];
                ++money.standardBets;
            } else {
                ++money.unpriced[level];
            }
        }
    } while (std::next_permutation(pick.begin(), pick.end()));
    return money;
}

TEST(TicketMoney, CompoundTicketsAgreeWithTheirExpandedSingleTickets) {
    const PrizeTable* tables[] = {&k2024078,   &k2026063, &k2026076,
                                  &kPromotion, &kUnknown, &kNoFirstWinner};
    std::mt19937 random(17);
    std::vector<int> pool(33);
    for (int trial = 0; trial < 300; ++trial) {
        std::iota(pool.begin(), pool.end(), 1);
        std::shuffle(pool.begin(), pool.end(), random);
        draw::Ticket ticket;
        // Six to twelve reds, the largest ticket being C(12, 6) = 924 reds choices times its
        // blues.
        const int redCount = 6 + static_cast<int>(random() % 7);
        ticket.reds.assign(pool.begin(), pool.begin() + redCount);
        // Each blue joins with chance one in five; an empty pick falls back to one random blue.
        for (int b = 1; b <= 16; ++b)
            if (random() % 5 == 0)
                ticket.blues.push_back(b);
        if (ticket.blues.empty())
            ticket.blues.push_back(1 + static_cast<int>(random() % 16));
        // The draw takes 0..6 of the ticket's reds, so every level comes up.
        const int shared = static_cast<int>(random() % 7);
        std::vector<int> reds(ticket.reds.begin(), ticket.reds.begin() + shared);
        for (auto it = pool.begin() + redCount; reds.size() < 6; ++it)
            reds.push_back(*it);
        std::sort(reds.begin(), reds.end());
        std::sort(ticket.reds.begin(), ticket.reds.end());
        draw::Draw drawn;
        drawn.period = 2026063;
        std::copy(reds.begin(), reds.end(), drawn.reds.begin());
        // Half the time the draw's blue is one of the ticket's, so blue hits come up often.
        drawn.blues = {random() % 2 ? ticket.blues.front() : 1 + static_cast<int>(random() % 16)};

        // Each table on its own, then all of them as one history.
        LevelCounts allExpected{};
        Winnings allMoney;
        std::vector<CheckedDraw> history;
        // Each table is checked alone against the last draw pushed, then the six draws together
        // must give the summed counts and money.
        for (const PrizeTable* table : tables) {
            LevelCounts expected{};
            const Winnings money = bruteForce(ticket, drawn, *table, expected);
            for (std::size_t l = 0; l < expected.size(); ++l)
                allExpected[l] += expected[l];
            allMoney += money;
            drawn.prizes = *table;
            history.push_back(checkedDraw(drawn));
            const TicketReport report =
                checkTickets(ticketLines({ticketText(ticket)}), std::span(&history.back(), 1));
            ASSERT_EQ(report.counts, expected) << ticketText(ticket);
            ASSERT_EQ(report.money, money) << ticketText(ticket);
        }
        const TicketReport report = checkTickets(ticketLines({ticketText(ticket)}), history);
        ASSERT_EQ(report.counts, allExpected) << ticketText(ticket);
        ASSERT_EQ(report.money, allMoney) << ticketText(ticket);
    }
}

} // namespace
} // namespace ssq::tickets
