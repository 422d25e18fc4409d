#pragma once
// The prize rules of the game: which level a ticket's matches win, the
// standard amounts of the fixed levels, and which amounts a prize table
// cannot hold.
//
//   level 1: 6 reds + blue (floating)    level 4: 5 reds, or 4 reds + blue (200)
//   level 2: 6 reds (floating)           level 5: 4 reds, or 3 reds + blue (10)
//   level 3: 5 reds + blue (3,000)       level 6: blue with 0–2 reds (5)
//   level 7, 福运奖: 3 reds without the blue (5), only in draws that pay it
//   (from 2026014, while their prize tables list its winners)

#include "draw/game.h"
#include "draw/prize_table.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ssq::draw {

inline constexpr int LuckyLevel = 7; // 福运奖
// The first draw that paid 福运奖: no earlier draw has the level.
inline constexpr std::int32_t LuckyLevelFrom = 2026014;
// Whether 双色球 level `level` (1..PrizeLevels) was a level of the draw of
// `period`: 福运奖 from LuckyLevelFrom on, every other level always (game.h).
bool levelExisted(int level, std::int32_t period);
// The level's name, "一等奖" .. "六等奖" and "福运奖" (UTF-8); empty for
// anything that is no level.
std::string_view prizeLevelName(int level);
// No amount per bet is larger: the first prize is capped at ten million yuan
// a bet; a hundred times that still lets a source's wrong figure be stored
// and corrected (2024078's 129,312,866), and keeps every sum of winnings far
// from overflowing.
inline constexpr std::int64_t MaxPrizeAmount = 1'000'000'000;
// A promotion raises a fixed level to at most twice its standard amount
// (level 5's 10 yuan became 15 with "含派奖5").
inline constexpr std::int64_t MaxPromotionFactor = 2;
// A source's bonus note is kept to this many bytes (cut at a whole character).
inline constexpr std::size_t MaxNoteBytes = 120;

// 1..7, or 0 for no prize, for a single ticket (six reds, one blue) holding
// `redMatches` drawn reds and the drawn blue or not; 3 reds without the blue
// win level 7 only where the draw pays 福运奖.
constexpr int prizeLevel(int redMatches, bool blueMatch, bool luckyLevel = false) {
    if (blueMatch) {
        switch (redMatches) {
        case 6:
            return 1;
        case 5:
            return 3;
        case 4:
            return 4;
        case 3:
            return 5;
        default:
            return 6;
        }
    }
    switch (redMatches) {
    case 6:
        return 2;
    case 5:
        return 4;
    case 4:
        return 5;
    case 3:
        return luckyLevel ? LuckyLevel : 0;
    default:
        return 0;
    }
}

// The standard amount of a level in yuan; 0 for the floating levels 1 and 2,
// whose amount floats with each draw's sales, and for anything that is no
// level. A draw's own prize table can say otherwise (a promotion).
constexpr std::int64_t standardPrize(int level) {
    switch (level) {
    case 3:
        return 3000;
    case 4:
        return 200;
    case 5:
        return 10;
    case 6:
    case LuckyLevel:
        return 5;
    default:
        return 0;
    }
}

// Makes a table as a source gives it fit to keep, and says what it changed:
//   - a level nobody won ("0 0") keeps its 0 winners but no amount: 0 is
//     never an amount per bet;
//   - an amount that cannot be true is dropped (unknown), with the reason:
//     a negative one, one above MaxPrizeAmount, a fixed level's amount other
//     than its standard one without a bonus note from the source, or with a
//     note but outside standard .. MaxPromotionFactor x standard;
//   - a negative number of winners is dropped likewise;
//   - 福运奖 of a draw before LuckyLevelFrom is dropped (`period` 0: not known);
//   - a note longer than MaxNoteBytes is cut.
// A table whose every value is 0 (the first year's lines of the text history)
// is unknown as a whole.
std::vector<std::string> tidyPrizeTable(PrizeTable& table, std::int32_t period = 0);
// The same for a draw of `game`: 双色球's as above; another game's levels and
// 追加 rows are held to what any table can hold (no negative value, no
// amount of 0 or above MaxPrizeAmount, notes cut), and the rows the game has
// not are dropped. Its era, and so its fixed amounts, are not known from the
// period, so no amount is held to one.
std::vector<std::string> tidyPrizeTable(const Game& game, PrizeTable& table, std::int32_t period);

// The table gives something (winners or an amount) for some level.
bool anyKnown(const PrizeTable& table);

// The era of `game` whose rules the draw's own prize table shows (an index
// into game.eras), else the game's default era (-1 where it has none). A
// level is listed where the table gives it winners, or an amount where it
// does not say how many won; a real table lists every level of its era (a
// level nobody won shows 0 winners only far above the lowest one). So the
// era is the one with as many levels as the highest listed, having a 追加 row
// for each listed; or, where no era has exactly as many, the only one with
// more. 双色球: the six levels, or the seven of 福运奖 where the table lists
// its winners.
int eraOf(const Game& game, const PrizeTable& table);

} // namespace ssq::draw
