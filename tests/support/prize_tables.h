#pragma once
// Prize tables more than one test checks against: real ones, as the text
// history gives them, and a made-up promotion.

#include "draw/prize_table.h"
#include "prize_table_rows.h"

namespace ssq::test {

// 2024078: before 福运奖 (level 7 reads "0 0").
inline const draw::PrizeTable k2024078 = tableOf({{17, 5673644},
                                                  {171, 83713},
                                                  {2219, 3000},
                                                  {96857, 200},
                                                  {1564356, 10},
                                                  {13741742, 5},
                                                  {0, 0}});

// 2026063: 福运奖 paid to 10,218,082 bets.
inline const draw::PrizeTable k2026063 = tableOf({{20, 5000000},
                                                  {117, 234108},
                                                  {2107, 3000},
                                                  {98547, 200},
                                                  {1692061, 10},
                                                  {12886954, 5},
                                                  {10218082, 5}});

// 2026076: after the last 福运奖 draw (level 7 reads "0 5").
inline const draw::PrizeTable k2026076 = tableOf({{6, 7355406},
                                                  {150, 117770},
                                                  {2031, 3000},
                                                  {92842, 200},
                                                  {1664242, 10},
                                                  {15092486, 5},
                                                  {0, 5}});

// A promotion: first prize with a bonus, fifth prize raised, each with the
// source's note.
inline const draw::PrizeTable kPromotion = tableOf({{5, 5250000, "含加奖250000"},
                                                    {90, 200000},
                                                    {1800, 3000},
                                                    {90000, 200},
                                                    {1500000, 15, "含派奖5"},
                                                    {13000000, 5},
                                                    {}});

} // namespace ssq::test
