#pragma once
// The prize texts a reader sees (UTF-8): level names, the levels a ticket
// won, a draw's prize table and the money won.

#include "draw/prize_table.h"
#include "tickets/prize_money.h"
#include "tickets/ticket_checker.h"

#include <string>
#include <string_view>
#include <vector>

namespace ssq::tickets {

// "一等奖" .. "六等奖", "福运奖", "未中奖" for 0.
std::string_view levelName(int level);

// The levels won with their bets, "一等奖 1 注，六等奖 2 注", or "未中奖".
std::string levelsText(const LevelCounts& counts);

// The prize table of the draw of `period` as text, one row per level: 一等奖
// to 六等奖, and 福运奖 where the draw had the level and the table gives it;
// "未公布" for a value not published, a bonus note in brackets after its
// amount (UTF-8).
struct PrizeRowText {
    std::string level;
    std::string winners;
    std::string amount;
};
std::vector<PrizeRowText> prizeTableRows(const draw::PrizeTable& table, std::int32_t period);

// "奖金 3005 元", with what was counted at standard amounts and what could
// not be counted (UTF-8).
std::string winningsText(const Winnings& money);

} // namespace ssq::tickets
