#pragma once
// The prize rules that every prize table is held to: the standard amounts of
// the fixed levels, and which amounts cannot be true.
//
//   level 3: 3,000 yuan   level 4: 200   level 5: 10   level 6: 5
//   level 7, 福运奖 (from 2026014, three reds without the blue): 5
//   levels 1 and 2 float with each draw's sales.

#include "draw/prize_table.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ssq::draw {

inline constexpr int LuckyLevel = 7; // 福运奖

// The standard amount of a level in yuan; 0 for the floating levels 1 and 2
// and for anything that is no level.
std::int64_t standardPrize(int level);

// Makes a table as a source gives it fit to keep, and says what it changed:
//   - a level nobody won ("0 0") keeps its 0 winners but no amount: 0 is
//     never an amount per bet;
//   - an amount that cannot be true is dropped (unknown), with the reason:
//     a negative one, or a fixed level's amount other than its standard one
//     without a bonus note from the source;
//   - a negative number of winners is dropped likewise.
// A table whose every value is 0 (the first year's lines of the text history)
// is unknown as a whole.
std::vector<std::string> tidyPrizeTable(PrizeTable& table);

// The table gives something (winners or an amount) for some level.
bool anyKnown(const PrizeTable& table);

} // namespace ssq::draw
