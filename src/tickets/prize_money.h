#pragma once
// What a draw pays on each prize level, read from its prize table and the
// rules of its era, and what a ticket's winning bets are worth there.
//
// A level's amount is the table's where the table gives one (a promotion's
// raised amount included); else the fixed amount of the level in the draw's
// era (双色球's standard amounts of levels 3 to 7); else unknown: a floating
// level the table does not give, a level whose amount the era does not fix,
// and every level of a draw whose era is not known. 追加 adds the extra
// amount of the levels that have a 追加 row in the era, found the same way.

#include "draw/game.h"
#include "draw/prize_rules.h"
#include "draw/prize_table.h"
#include "tickets/ticket_checker.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace ssq::tickets {

enum class AmountFrom {
    Table,    // the draw's own prize table
    Standard, // the fixed amount of the draw's era: the table does not give it
    Unknown,  // neither gives it
};

struct LevelAmount {
    std::optional<std::int64_t> yuan; // per bet
    AmountFrom from = AmountFrom::Unknown;
    std::string note; // the table's bonus note ("含加奖…"), UTF-8
};

struct PrizeTerms {
    draw::GameId game = draw::GameId::Ssq;
    bool tableKnown = false; // the draw's table gives winners or an amount of some level
    int era = -1;            // index into the game's eras; -1 where not known
    std::array<LevelAmount, draw::MaxPrizeLevels + 1> levels{}; // [level]; [0] is no prize
    // [level]: what 追加 adds a bet of the level, for the levels whose era has
    // a 追加 row (bit `level` of additionalRows).
    std::array<LevelAmount, draw::MaxPrizeLevels + 1> additional{};
    std::uint32_t additionalRows = 0;
};

PrizeTerms prizeTerms(const draw::PrizeTable& table, draw::GameId game = draw::GameId::Ssq);

// Money of winning bets.
struct Winnings {
    LevelCounts yuan{};            // [slot]: yuan of the bets whose amount is known
    LevelCounts unpriced{};        // [slot]: winning bets whose amount is unknown
    std::int64_t standardBets = 0; // winning bets counted at a fixed amount
                                   // because the draw's table does not give it
    // 追加 bets whose level amount is counted but whose 追加 amount is unknown.
    std::int64_t additionalUnpriced = 0;

    std::int64_t totalYuan() const;
    std::int64_t unpricedBets() const;
    Winnings& operator+=(const Winnings& other);
    // The money of bets bought `times` over (倍数): every figure that many times.
    Winnings& operator*=(std::int64_t times);
    bool operator==(const Winnings&) const = default;
};

// The money of `counts` single bets, with 追加 where `additional`.
Winnings winnings(const LevelCounts& counts, const PrizeTerms& terms, bool additional = false);

// Adds `bets` winning bets of `slot` to `money`.
void addWinnings(Winnings& money, std::size_t slot, std::int64_t bets, const PrizeTerms& terms,
                 bool additional = false);

} // namespace ssq::tickets
