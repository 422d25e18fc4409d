#pragma once
// The prize texts a reader sees (UTF-8): level names, the levels a ticket
// won, a draw's prize table and the money won, each in the words of the
// draw's game.

#include "draw/game.h"
#include "draw/prize_table.h"
#include "tickets/prize_money.h"
#include "tickets/ticket_checker.h"

#include <string>
#include <string_view>
#include <vector>

namespace ssq::tickets {

// "一等奖" .. the game's last level ("福运奖", "九等奖"); "未中奖" for 0; a
// match counted where the draw's era is not known: "前区4+后区2".
std::string slotName(std::size_t slot, draw::GameId game = draw::GameId::Ssq);

// The levels won with their bets, "一等奖 1 注，六等奖 2 注", or "未中奖";
// matches of draws whose era is not known follow, said so once.
std::string levelsText(const LevelCounts& counts, draw::GameId game = draw::GameId::Ssq);

// The prize table of the draw of `period` as text, one row per level and 追加
// row: the levels of the table's era (双色球: 一等奖 to 六等奖), and any other
// level the draw had that the table gives (福运奖 from 2026014); "未公布" for
// a value not published, a bonus note in brackets after its amount (UTF-8).
struct PrizeRowText {
    std::string level;
    std::string winners;
    std::string amount;
};
std::vector<PrizeRowText> prizeTableRows(const draw::PrizeTable& table, std::int32_t period,
                                         draw::GameId game = draw::GameId::Ssq);

// "奖金 3005 元", with what was counted at fixed amounts and what could not
// be counted (UTF-8).
std::string winningsText(const Winnings& money, draw::GameId game = draw::GameId::Ssq);

} // namespace ssq::tickets
