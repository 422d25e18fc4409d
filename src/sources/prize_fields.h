#pragma once
// The prize tables of the three live formats, read as strictly as their draws:
// a value that is there must be readable, or the answer is refused; a value
// not published yet ("", "_", "-", null) is unknown.
//
//   zhcw  "winnerDetails": [{"awardEtc": "1", "baseBetWinner":
//           {"awardNum": "20", "awardMoney": "5000000"}, "addToBetWinner": ""}, …]
//   cwl   "prizegrades": [{"type": 1, "typenum": "20",
//           "typemoney": "5250000（含加奖250000）"}, …], and for 福运奖 "fyjCount" /
//           "fyjMoney" beside them when level 7 of the list is empty
//   text  winners and amount per level after sales and pool: 6 pairs (29
//           fields a line) or 7 with 福运奖 (31)

#include "base/result.h"
#include "draw/prize_table.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace ssq::sources {

// An amount with an optional note in brackets after it:
// "5250000（含加奖250000）" gives 5250000 and "含加奖250000". False for
// anything else.
bool readPrizeMoney(std::string_view text, std::optional<std::int64_t>& amount, std::string& note);

// Each reads the table into `table` (levels the answer leaves out stay
// unknown), or says why it cannot be read.
Result<> readZhcwPrizes(const nlohmann::json& row, draw::PrizeTable& table);
Result<> readCwlPrizes(const nlohmann::json& row, draw::PrizeTable& table);
Result<> readTextPrizes(std::span<const std::string_view> pairs, draw::PrizeTable& table);

} // namespace ssq::sources
