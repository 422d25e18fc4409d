#pragma once
// Draw: one drawing of the lottery, whichever source, file or page gave it.
// Every part of the program that holds draws holds this shape.

#include "draw/game_rules.h"
#include "draw/prize_table.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace ssq::draw {

struct Draw {
    std::int32_t period = 0;             // seven digits: year and draw number, 2026096
    std::string date;                    // "YYYY-MM-DD"
    std::array<int, RedsPerDraw> reds{}; // ascending
    int blue = 0;
    std::optional<std::int64_t> sales; // yuan; empty where the source lacks it
    std::optional<std::int64_t> pool;  // yuan; empty where the source lacks it
    PrizeTable prizes;                 // unknown where the source lacks it

    // The drawn numbers and date agree (amounts and prizes aside).
    bool sameDraw(const Draw& other) const {
        return period == other.period && date == other.date && reds == other.reds &&
               blue == other.blue;
    }
};

// Period arithmetic on the seven-digit form.
inline int periodYear(std::int32_t period) {
    return period / 1000;
}
inline int periodNumber(std::int32_t period) {
    return period % 1000;
}

} // namespace ssq::draw
