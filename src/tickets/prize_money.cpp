#include "tickets/prize_money.h"

namespace ssq::tickets {

PrizeTerms prizeTerms(const draw::PrizeTable& table) {
    PrizeTerms terms;
    const draw::PrizeLevel& lucky = table.level(draw::LuckyLevel);
    terms.luckyLevel = lucky.winners.value_or(0) > 0;
    for (int level = 1; level <= draw::PrizeLevels; ++level) {
        const draw::PrizeLevel& given = table.level(level);
        LevelAmount& amount = terms.levels[static_cast<std::size_t>(level)];
        // A level nobody won shows 0: that is no amount per bet.
        if (given.amount.value_or(0) > 0) {
            amount = {given.amount, AmountFrom::Table, given.note};
            terms.tableKnown = true;
        } else if (draw::standardPrize(level) > 0) {
            amount = {draw::standardPrize(level), AmountFrom::Standard, {}};
        }
        terms.tableKnown = terms.tableKnown || given.winners.has_value();
    }
    return terms;
}

std::int64_t Winnings::totalYuan() const {
    std::int64_t sum = 0;
    for (std::int64_t y : yuan)
        sum += y;
    return sum;
}

std::int64_t Winnings::unpricedBets() const {
    std::int64_t sum = 0;
    for (std::int64_t n : unpriced)
        sum += n;
    return sum;
}

Winnings& Winnings::operator+=(const Winnings& other) {
    for (std::size_t level = 0; level < yuan.size(); ++level) {
        yuan[level] += other.yuan[level];
        unpriced[level] += other.unpriced[level];
    }
    standardBets += other.standardBets;
    return *this;
}

void addWinnings(Winnings& money, int level, std::int64_t bets, const PrizeTerms& terms) {
    const auto at = static_cast<std::size_t>(level);
    const LevelAmount& amount = terms.levels[at];
    if (!amount.yuan) {
        money.unpriced[at] += bets;
        return;
    }
    money.yuan[at] += bets * *amount.yuan;
    if (amount.from == AmountFrom::Standard)
        money.standardBets += bets;
}

Winnings winnings(const LevelCounts& counts, const PrizeTerms& terms) {
    Winnings money;
    for (int level = 1; level <= draw::PrizeLevels; ++level)
        if (counts[static_cast<std::size_t>(level)] > 0)
            addWinnings(money, level, counts[static_cast<std::size_t>(level)], terms);
    return money;
}

} // namespace ssq::tickets
