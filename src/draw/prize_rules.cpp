#include "draw/prize_rules.h"

#include <algorithm>
#include <span>

namespace ssq::draw {

bool levelExisted(int level, std::int32_t period) {
    return levelExisted(ssqGame(), level, period);
}

std::string_view prizeLevelName(int level) {
    return level >= 1 && level <= PrizeLevels ? ssqGame().levelName(level) : std::string_view();
}

bool anyKnown(const PrizeTable& table) {
    const auto known = [](const PrizeLevel& level) { return level.winners || level.amount; };
    return std::ranges::any_of(table.levels, known) || std::ranges::any_of(table.additional, known);
}

namespace {

bool listed(const PrizeLevel& level) {
    return level.winners ? *level.winners > 0 : level.amount.value_or(0) > 0;
}

// `note` cut to at most MaxNoteBytes, never inside a UTF-8 character.
void boundNote(std::string& note) {
    if (note.size() <= MaxNoteBytes)
        return;
    std::size_t end = MaxNoteBytes;
    while (end > 0 && (static_cast<unsigned char>(note[end]) & 0xC0) == 0x80)
        --end;
    note.resize(end);
}

} // namespace

int eraOf(const Game& game, const PrizeTable& table) {
    int highest = 0;
    for (int n = 1; n <= game.tableLevels; ++n)
        if (listed(table.level(n)))
            highest = n;
    if (highest == 0)
        return game.defaultEra;
    std::uint32_t additional = 0;
    for (int n = 1; n <= MaxAdditionalLevels; ++n)
        if (listed(table.additionalLevel(n)))
            additional |= 1u << n;
    int exact = -1, candidates = 0, only = -1;
    for (std::size_t e = 0; e < game.eras.size(); ++e) {
        const PrizeEra& era = game.eras[e];
        if (era.levels < highest || (additional & ~era.additionalRows) != 0)
            continue;
        ++candidates;
        only = static_cast<int>(e);
        if (era.levels == highest)
            exact = static_cast<int>(e);
    }
    if (exact >= 0)
        return exact;
    return candidates == 1 ? only : game.defaultEra;
}

namespace {

// One row of a table (`name` in what is said), held to what any table can
// hold; `standard` is its fixed amount where the rules fix one, else 0.
void tidyRow(PrizeLevel& level, const std::string& name, std::int64_t standard,
             std::vector<std::string>& dropped) {
    boundNote(level.note);
    if (level.winners && *level.winners < 0) {
        dropped.push_back(name + ": negative winners " + std::to_string(*level.winners));
        level.winners.reset();
    }
    if (!level.amount)
        return;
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
    } else if (amount > MaxPrizeAmount) {
        dropped.push_back(name + ": amount " + std::to_string(amount) + " above " +
                          std::to_string(MaxPrizeAmount));
        level.amount.reset();
        level.note.clear();
    } else if (standard > 0 && amount != standard &&
               (level.note.empty() || amount < standard ||
                amount > MaxPromotionFactor * standard)) {
        dropped.push_back(name + ": amount " + std::to_string(amount) + " is not " +
                          std::to_string(standard) +
                          (level.note.empty() ? " and no bonus is given"
                                              : " and beyond what a bonus raises it to"));
        level.amount.reset();
    }
}

// A table whose every value is 0 (the first year's lines of the text
// history) is unknown as a whole. Looked at last, so that what is left after
// the drops counts: tidying a tidy table changes nothing.
void forgetAllZero(PrizeTable& table) {
    const auto zero = [](const PrizeLevel& level) {
        return level.winners.value_or(0) == 0 && level.amount.value_or(0) == 0;
    };
    if (std::ranges::all_of(table.levels, zero) && std::ranges::all_of(table.additional, zero))
        table = PrizeTable{};
}

} // namespace

std::vector<std::string> tidyPrizeTable(PrizeTable& table, std::int32_t period) {
    std::vector<std::string> dropped;
    PrizeLevel& lucky = table.level(LuckyLevel);
    // "0 0" (nobody won) is what sources print for the level before it existed.
    if (period != 0 && !levelExisted(LuckyLevel, period) &&
        (lucky.winners.value_or(0) != 0 || lucky.amount.value_or(0) != 0)) {
        dropped.push_back("level 7 before period " + std::to_string(LuckyLevelFrom));
        lucky = PrizeLevel{};
    }
    for (int n = 1; n <= PrizeLevels; ++n)
        tidyRow(table.level(n), "level " + std::to_string(n), standardPrize(n), dropped);
    forgetAllZero(table);
    return dropped;
}

std::vector<std::string> tidyPrizeTable(const Game& game, PrizeTable& table, std::int32_t period) {
    if (game.id == GameId::Ssq)
        return tidyPrizeTable(table, period);
    std::vector<std::string> dropped;
    const auto rows = [&](std::span<PrizeLevel> levels, int kept, const char* what) {
        for (int n = 1; n <= static_cast<int>(levels.size()); ++n) {
            PrizeLevel& level = levels[static_cast<std::size_t>(n - 1)];
            const std::string name = what + std::to_string(n);
            if (n <= kept) {
                tidyRow(level, name, 0, dropped);
            } else if (level != PrizeLevel{}) {
                dropped.push_back(name + ": no such row in " + std::string(game.shortName));
                level = PrizeLevel{};
            }
        }
    };
    rows(table.levels, game.tableLevels, "level ");
    rows(table.additional, game.hasAdditional() ? MaxAdditionalLevels : 0, "additional level ");
    forgetAllZero(table);
    return dropped;
}

} // namespace ssq::draw
