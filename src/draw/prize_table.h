#pragma once
// PrizeTable: what each prize level of one draw paid out, as far as a source
// tells it. Everything is unknown until a source that gives it is read.

#include "draw/game.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace ssq::draw {

inline constexpr int PrizeLevels = 7; // 双色球's 一等奖 .. 六等奖 and 福运奖

struct PrizeLevel {
    std::optional<std::int64_t> winners; // winning bets
    std::optional<std::int64_t> amount;  // yuan per bet
    // A bonus or promotion the source adds to the level, as the source words
    // it (UTF-8); empty when there is none or it is not known.
    std::string note;

    bool operator==(const PrizeLevel&) const = default;
};

struct PrizeTable {
    std::array<PrizeLevel, MaxPrizeLevels> levels{}; // [level - 1]
    // The 追加 rows (大乐透): what an additional bet of the level wins on top.
    std::array<PrizeLevel, MaxAdditionalLevels> additional{}; // [level - 1]

    // Level 1 .. the game's tableLevels.
    PrizeLevel& level(int n) { return levels[static_cast<std::size_t>(n - 1)]; }
    const PrizeLevel& level(int n) const { return levels[static_cast<std::size_t>(n - 1)]; }
    PrizeLevel& additionalLevel(int n) { return additional[static_cast<std::size_t>(n - 1)]; }
    const PrizeLevel& additionalLevel(int n) const {
        return additional[static_cast<std::size_t>(n - 1)];
    }

    bool operator==(const PrizeTable&) const = default;
};

} // namespace ssq::draw
