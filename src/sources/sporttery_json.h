#pragma once
// The sports-lottery results interface: the 大乐透 history, one page of draws
// an answer. An answer is a JSON object with `value.list[]`, one item a draw,
// and `value.pages`; `success` and `errorCode` beside `value` when the
// interface says them. Per item:
//   lotteryDrawNum       "23075" (five digits: two of the year, three of the draw)
//   lotteryDrawTime      "2023-07-03"
//   lotteryDrawResult    "07 17 20 23 32 05 11": five front numbers, two back
//                        (seven that fit only 双色球's 6 + 1 are named so)
//   lotteryUnsortDrawresult "23 07 17 32 20 05 11": the same in the order
//                        drawn, where given
//   lotteryGameNum       "85", where given
//   totalSaleAmount      "291,887,672" (thousands commas; may be left out)
//   poolBalanceAfterdraw "917,148,171.29" (with fen: kept to the yuan)
//   prizeLevelList[]     prizeLevel "一等奖" … "九等奖", "一等奖(追加)";
//                        stakeCount (winning bets) and stakeAmount (yuan a
//                        bet, with commas) or stakeAmountFormat (without);
//                        "-1", "---" or "" for an amount: nobody won it
// Read as strictly as the other sources: a value that is there must be
// readable, or the page is refused with the reason.

#include "base/result.h"
#include "sources/source_answer.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ssq::sources {

inline constexpr const char* kSportteryPath = "/gateway/lottery/getHistoryPageListV1.qpn";

// Path and query of page `pageNo` (from 1, newest draws first) of the 大乐透
// history (gameNo 85, all provinces), `pageSize` draws a page.
std::string sportteryPageQuery(int pageNo, int pageSize);

// "291,887,672", "917,148,171.29", "10000000": yuan, fen rounded to the
// nearest yuan; commas only between groups of three digits. False for
// anything else.
bool readGroupedYuan(std::string_view text, std::int64_t& yuan);

// One answer of the interface: its 大乐透 draws (with their sales, pool and
// prize tables) and its page count.
Result<SourceAnswer> parseSportteryPage(std::string_view body);

} // namespace ssq::sources
