#pragma once
// Trend figures of one game's draws: for every draw of a range, the omission
// of each number of the front zone (红球, 前区) and of the back zone (蓝球,
// 后区): draws since it last came; and the sum, span and odd count of the
// front numbers; for every number, its count, average and maximum omission
// and longest run. The zones, and so the columns, are the game's (33 + 16 for
// 双色球, 35 + 12 for 大乐透).

#include "statistics/draw_list.h"

#include <cstddef>
#include <span>
#include <string>
#include <vector>

namespace ssq::statistics {

struct TrendRow {
    std::vector<int> redOmission;  // front zone, index n - 1; 0 where n was drawn
    std::vector<int> blueOmission; // back zone, index n - 1; 0 where n was drawn
    int sum = 0;                   // 和值: the front numbers added
    int span = 0;                  // 跨度: highest front number minus lowest
    int odd = 0;                   // odd front numbers; the rest are even
};

struct ColumnFigures {
    int count = 0;              // 出现次数: draws of the range holding the number
    double averageOmission = 0; // 平均遗漏: (draws - count) / (count + 1), the mean gap
    int maxOmission = 0;        // 最大遗漏: the longest gap shown in the range
    int maxStreak = 0;          // 最大连出: the longest run of draws in a row holding it
    int currentOmission = 0;    // 当前遗漏: the omission at the range's last draw
};

struct TrendTable {
    draw::GameId game = draw::GameId::Ssq;
    std::size_t first = 0;        // index in the history of the range's first draw
    std::vector<TrendRow> rows;   // one per draw of the range, oldest first
    std::int32_t firstPeriod = 0; // the range's first and last draw; 0 when it has none
    std::int32_t lastPeriod = 0;
    std::vector<ColumnFigures> red;  // one per front number, index n - 1
    std::vector<ColumnFigures> blue; // one per back number
};

// The range is history[first..] (oldest first, draws of `game`). Omissions
// count from the start of the whole history, so a range's first row already
// shows how long each number has been missing; a number never drawn before
// counts from the first draw of the history. The column figures cover the
// range only. A number outside its zone (a draw of another game) is not
// counted.
TrendTable buildTrend(draw::GameId game, std::span<const draw::Draw> history,
                      std::size_t first = 0);
// The same for the game of the history's draws (双色球 when it has none).
TrendTable buildTrend(std::span<const draw::Draw> history, std::size_t first = 0);

// Index of the first of the last `count` draws of a history of `size` draws;
// a count of 0 or more than the size means all draws.
std::size_t lastDrawsStart(std::size_t size, std::size_t count);

// "4:2": odd to even front numbers of a draw of `game`.
std::string oddEvenText(int odd, draw::GameId game = draw::GameId::Ssq);

} // namespace ssq::statistics
