/*
 * Prices counted bets with a draw's own prize table. prizeTerms reads the table into an amount per
 * level, preferring a table amount above zero and falling back to the standard amount, and notes
 * whether the draw pays 福运奖. drawBits carries that flag onto the draw's bit sets so that checking
 * counts level 7. winnings then prices LevelCounts into a Winnings, which keeps yuan per level,
 * bets with no known amount, and how many bets used a standard amount. The two text functions
 * render a table and a Winnings in Chinese.
 */
#include "statistics/prize_money.h"

namespace ssq::statistics {

PrizeTerms prizeTerms(const draw::PrizeTable& table) {
    PrizeTerms terms;
    const draw::PrizeLevel& lucky = table.level(kLuckyLevel);
    // 福运奖 counts only when the table lists at least one winner of it; unknown winners count as
    // none.
    terms.luckyLevel = lucky.winners.value_or(0) > 0;
    for (int level = 1; level <= kPrizeLevels; ++level) {
        const draw::PrizeLevel& given = table.level(level);
        LevelAmount& amount = terms.levels[static_cast<std::size_t>(level)];
        // A level nobody won shows 0: that is no amount per bet.
        if (given.amount.value_or(0) > 0) {
            amount = {given.amount, AmountFrom::Table, given.note};
            terms.tableKnown = true;
        } else if (fixedPrize(level) > 0) {
            // Levels 1 and 2 have no standard amount, so without a table amount they stay
            // unpriced.
            amount = {fixedPrize(level), AmountFrom::Standard, {}};
        }
        // tableKnown becomes true once any level has a positive amount or a known winner count,
        // even a count of zero.
        terms.tableKnown = terms.tableKnown || given.winners.has_value();
    }
    return terms;
}

DrawBits drawBits(const draw::Draw& draw, const PrizeTerms& terms) {
    DrawBits bits = drawBits(draw);
    bits.luckyLevel = terms.luckyLevel;
    return bits;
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
    // A level without an amount adds its bets to unpriced and nothing to yuan, so totalYuan leaves
    // them out.
    if (!amount.yuan) {
        money.unpriced[at] += bets;
        return;
    }
    // For example, 3 bets at a 200-yuan level add 600; only bets at a standard amount raise
    // standardBets.
    money.yuan[at] += bets * *amount.yuan;
    if (amount.from == AmountFrom::Standard)
        money.standardBets += bets;
}

Winnings winnings(const LevelCounts& counts, const PrizeTerms& terms) {
    Winnings money;
    // Level 0 and levels with no bets are skipped.
    for (int level = 1; level <= kPrizeLevels; ++level)
        if (counts[static_cast<std::size_t>(level)] > 0)
            addWinnings(money, level, counts[static_cast<std::size_t>(level)], terms);
    return money;
}

std::vector<PrizeRowText> prizeTableRows(const draw::PrizeTable& table) {
    const auto text = [](const std::optional<std::int64_t>& v) {
        return v ? std::to_string(*v) : std::string("未公布");
    };
    std::vector<PrizeRowText> rows;
    for (int level = 1; level <= kPrizeLevels; ++level) {
        const draw::PrizeLevel& row = table.level(level);
        // The 福运奖 row appears only when the table gives its winners or its amount; levels 1 to 6
        // always appear.
        if (level == kLuckyLevel && !row.winners && !row.amount)
            continue;
        // A level with zero winners and no positive amount shows a dash rather than 0 or 未公布.
        std::string amount =
            row.winners == 0 && row.amount.value_or(0) == 0 ? "—" : text(row.amount);
        if (!row.note.empty())
            amount += "（" + row.note + "）";
        rows.push_back({std::string(levelName(level)), text(row.winners), amount});
    }
    return rows;
}

std::string winningsText(const Winnings& money) {
    std::string text = "奖金 " + std::to_string(money.totalYuan()) + " 元";
    // Each added part appears only when its count is above zero, so with nothing standard or
    // unpriced the text is just the total.
    if (money.standardBets > 0)
        text +=
            "（其中 " + std::to_string(money.standardBets) + " 注按标准奖金计：开奖的奖金表未知）";
    if (money.unpricedBets() > 0)
        text +=
            "；另有 " + std::to_string(money.unpricedBets()) + " 注一、二等奖的奖金未知，未计入";
    return text;
}

} // namespace ssq::statistics
