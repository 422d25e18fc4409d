/*
 * Turns a draw's prize table and its era's fixed amounts into per-level amounts, a PrizeTerms,
 * then prices counts of winning bets into a Winnings. prizeTerms runs once per draw, and
 * addWinnings and winnings read its result per slot. For each slot they add the known yuan, count
 * bets whose amount is unknown and count bets priced at a fixed amount. Winnings of several draws
 * are summed with +=, and a ticket's multiple scales them with *=.
 */
#include "tickets/prize_money.h"

#include "draw/prize_rules.h"

namespace ssq::tickets {
namespace {

// The table's amount where it gives one; else the era's fixed amount.
LevelAmount amountOf(const draw::PrizeLevel& given, std::int64_t fixed) {
    // A level nobody won shows 0: that is no amount per bet.
    if (given.amount.value_or(0) > 0)
        return {given.amount, AmountFrom::Table, given.note};
    // A fixed amount of 0 means the era fixes none, so the level stays Unknown with no yuan.
    if (fixed > 0)
        return {fixed, AmountFrom::Standard, {}};
    return {};
}

} // namespace

PrizeTerms prizeTerms(const draw::PrizeTable& table, draw::GameId game) {
    const draw::Game& rules = draw::game(game);
    PrizeTerms terms;
    terms.game = game;
    terms.era = draw::eraOf(rules, table);
    // Without a known era every fixed amount passed on is 0, so only the table's own amounts
    // count.
    const draw::PrizeEra* era = terms.era >= 0 ? &rules.era(terms.era) : nullptr;
    for (int level = 1; level <= rules.tableLevels; ++level) {
        const auto at = static_cast<std::size_t>(level);
        const draw::PrizeLevel& given = table.level(level);
        terms.levels[at] = amountOf(given, era ? era->fixed[at] : 0);
        // A published winner count turns tableKnown on even when it is 0 and no amount is given.
        terms.tableKnown = terms.tableKnown || terms.levels[at].from == AmountFrom::Table ||
                           given.winners.has_value();
        // Only levels up to MaxAdditionalLevels are asked for a 追加 row, and bit `level` of
        // additionalRows records each one found.
        if (era && era->hasAdditional(level) && level <= draw::MaxAdditionalLevels) {
            terms.additionalRows |= 1u << level;
            terms.additional[at] = amountOf(table.additionalLevel(level), era->fixedAdditional[at]);
        }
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
    for (std::size_t slot = 0; slot < yuan.size(); ++slot) {
        yuan[slot] += other.yuan[slot];
        unpriced[slot] += other.unpriced[slot];
    }
    standardBets += other.standardBets;
    additionalUnpriced += other.additionalUnpriced;
    return *this;
}

Winnings& Winnings::operator*=(std::int64_t times) {
    for (std::size_t slot = 0; slot < yuan.size(); ++slot) {
        yuan[slot] *= times;
        unpriced[slot] *= times;
    }
    standardBets *= times;
    additionalUnpriced *= times;
    return *this;
}

void addWinnings(Winnings& money, std::size_t slot, std::int64_t bets, const PrizeTerms& terms,
                 bool additional) {
    // Match slots, used for draws of unknown era, have no level amount, so their bets go to
    // unpriced, as do bets of levels without yuan.
    const LevelAmount* amount = isMatchSlot(slot) ? nullptr : &terms.levels[slot];
    if (!amount || !amount->yuan) {
        money.unpriced[slot] += bets;
        return;
    }
    // Example: 2 bets of a level paying 200 with a 追加 extra of 100 add 2*200 + 2*100 = 600 yuan to
    // the slot.
    money.yuan[slot] += bets * *amount->yuan;
    bool standard = amount->from == AmountFrom::Standard;
    if (additional && ((terms.additionalRows >> slot) & 1u)) {
        const LevelAmount& extra = terms.additional[slot];
        if (extra.yuan)
            money.yuan[slot] += bets * *extra.yuan;
        else
            money.additionalUnpriced += bets;
        standard = standard || extra.from == AmountFrom::Standard;
    }
    // standardBets counts each bet once, even when both its level amount and its 追加 amount are
    // fixed amounts.
    if (standard)
        money.standardBets += bets;
}

Winnings winnings(const LevelCounts& counts, const PrizeTerms& terms, bool additional) {
    Winnings money;
    // Slot 0 is no prize, so counting starts at 1, and empty slots are skipped.
    for (std::size_t slot = 1; slot < counts.size(); ++slot)
        if (counts[slot] > 0)
            addWinnings(money, slot, counts[slot], terms, additional);
    return money;
}

} // namespace ssq::tickets
