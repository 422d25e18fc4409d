#pragma once
// Draws made up for worked examples: their numbers, a period and a date that
// no check cares about.

#include "draw/draw.h"

#include <array>
#include <cstdint>
#include <vector>

namespace ssq::test {

inline draw::Draw madeDraw(std::array<int, draw::RedsPerDraw> reds, int blue,
                           std::int32_t period = 2026001) {
    draw::Draw made;
    made.period = period;
    made.date = "2026-01-01";
    made.reds = reds;
    made.blues = {blue};
    return made;
}

// Five made-up draws, oldest first, that the tests work out by hand.
inline std::vector<draw::Draw> smallHistory() {
    return {madeDraw({1, 2, 3, 4, 5, 6}, 1, 2026001), madeDraw({1, 2, 3, 4, 5, 7}, 1, 2026002),
            madeDraw({1, 8, 9, 10, 11, 12}, 2, 2026003),
            madeDraw({2, 8, 9, 10, 11, 13}, 1, 2026004),
            madeDraw({3, 8, 14, 15, 16, 17}, 3, 2026005)};
}

} // namespace ssq::test
