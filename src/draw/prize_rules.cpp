#include "draw/prize_rules.h"

namespace ssq::draw {

std::int64_t standardPrize(int level) {
    switch (level) {
    case 3:
        return 3000;
    case 4:
        return 200;
    case 5:
        return 10;
    case 6:
    case LuckyLevel:
        return 5;
    default:
        return 0;
    }
}

bool anyKnown(const PrizeTable& table) {
    for (const PrizeLevel& level : table.levels)
        if (level.winners || level.amount)
            return true;
    return false;
}

std::vector<std::string> tidyPrizeTable(PrizeTable& table) {
    std::vector<std::string> dropped;
    bool allZero = true;
    for (const PrizeLevel& level : table.levels)
        allZero = allZero && level.winners.value_or(0) == 0 && level.amount.value_or(0) == 0;
    if (allZero) {
        table = PrizeTable{};
        return dropped;
    }
    for (int n = 1; n <= PrizeLevels; ++n) {
        PrizeLevel& level = table.level(n);
        const std::string name = "level " + std::to_string(n);
        if (level.winners && *level.winners < 0) {
            dropped.push_back(name + ": negative winners " + std::to_string(*level.winners));
            level.winners.reset();
        }
        if (!level.amount)
            continue;
        const std::int64_t amount = *level.amount;
        if (amount == 0) {
            // Nobody won it, or the source has no amount: either way none per bet.
            if (level.winners.value_or(0) > 0)
                dropped.push_back(name + ": amount 0 for " + std::to_string(*level.winners) +
                                  " winners");
            level.amount.reset();
            level.note.clear();
        } else if (amount < 0) {
            dropped.push_back(name + ": negative amount " + std::to_string(amount));
            level.amount.reset();
            level.note.clear();
        } else if (standardPrize(n) > 0 && amount != standardPrize(n) && level.note.empty()) {
            dropped.push_back(name + ": amount " + std::to_string(amount) + " is not " +
                              std::to_string(standardPrize(n)) + " and no bonus is given");
            level.amount.reset();
        }
    }
    return dropped;
}

} // namespace ssq::draw
