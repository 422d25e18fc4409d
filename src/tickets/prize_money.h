#pragma once
// What a draw pays on each prize level, read from its prize table, and what
// a ticket's winning bets are worth there.
//
// A level's amount is the table's where the table gives one (a promotion's
// raised amount included); else the standard amount of the fixed levels 3 to
// 7; else, for the floating levels 1 and 2, unknown. 福运奖 (level 7) is paid
// only by a draw whose table lists winners of it.

#include "draw/prize_table.h"
#include "tickets/ticket_checker.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace ssq::tickets {

enum class AmountFrom {
    Table,    // the draw's own prize table
    Standard, // the level's standard amount: the table does not give it
    Unknown,  // a floating level the table does not give
};

struct LevelAmount {
    std::optional<std::int64_t> yuan; // per bet
    AmountFrom from = AmountFrom::Unknown;
    std::string note; // the table's bonus note ("含加奖…"), UTF-8
};

struct PrizeTerms {
    bool tableKnown = false; // the draw's table gives winners or an amount of some level
    bool luckyLevel = false; // the draw pays 福运奖
    std::array<LevelAmount, draw::PrizeLevels + 1> levels{}; // [level]; [0] is no prize
};

PrizeTerms prizeTerms(const draw::PrizeTable& table);

// Money of winning bets.
struct Winnings {
    LevelCounts yuan{};            // [level]: yuan of the bets whose amount is known
    LevelCounts unpriced{};        // [level]: winning bets whose amount is unknown
    std::int64_t standardBets = 0; // winning bets counted at the standard amount
                                   // because the draw's table does not give it

    std::int64_t totalYuan() const;
    std::int64_t unpricedBets() const;
    Winnings& operator+=(const Winnings& other);
    bool operator==(const Winnings&) const = default;
};

Winnings winnings(const LevelCounts& counts, const PrizeTerms& terms);

// Adds `bets` winning bets of `level` (1..7) to `money`.
void addWinnings(Winnings& money, int level, std::int64_t bets, const PrizeTerms& terms);

} // namespace ssq::tickets
