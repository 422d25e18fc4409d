#pragma once
// What a ticket stands for and what it costs, as the seller counts it: its
// bets (注数), the single tickets of each zone's `drawn` numbers holding all
// of the zone's 胆, C(others, drawn − 胆) per zone multiplied; its price (金额),
// the game's price a bet (plus 追加's) times the bets times the 倍数.

#include "draw/ticket.h"

#include <cstdint>
#include <string>

namespace ssq::tickets {

// C(n, k), 0 where k < 0 or k > n; n up to the largest zone.
constexpr std::int64_t choose(int n, int k) {
    if (k < 0 || k > n)
        return 0;
    std::int64_t result = 1;
    for (int i = 1; i <= k; ++i)
        result = result * (n - k + i) / i;
    return result;
}

// 注数: the single tickets one buying of the ticket stands for.
std::int64_t betsOf(const draw::Ticket& ticket);

// 金额 in yuan: betsOf × (price + 追加) × 倍数.
std::int64_t priceOf(const draw::Ticket& ticket);

// "单式" / "复式" / "胆拖".
std::string kindOf(const draw::Ticket& ticket);

// "复式 7 注，14 元", "胆拖 10 注，追加，3 倍，90 元" (UTF-8).
std::string costText(const draw::Ticket& ticket);

} // namespace ssq::tickets
