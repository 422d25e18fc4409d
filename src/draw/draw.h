#pragma once
// Draw: one drawing of the lottery, whichever source, file or page gave it.
// Every part of the program that holds draws holds this shape.

#include "draw/balls.h"
#include "draw/game.h"
#include "draw/game_rules.h"
#include "draw/prize_table.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace ssq::draw {

// A Draw made without a game is a 双色球 draw with room for its numbers;
// blankDraw makes one of another game.
struct Draw {
    GameId game = GameId::Ssq;
    // Seven digits, year and draw number: 2026096; 大乐透's published 23075
    // is 2023075 here (publishedPeriod writes it back).
    std::int32_t period = 0;
    std::string date; // "YYYY-MM-DD"
    // The front zone (红球, 前区) and the back zone (蓝球, 后区), ascending.
    Balls<MaxFrontDrawn> reds = Balls<MaxFrontDrawn>(RedsPerDraw);
    Balls<MaxBackDrawn> blues = Balls<MaxBackDrawn>(1);
    std::optional<std::int64_t> sales; // yuan; empty where the source lacks it
    std::optional<std::int64_t> pool;  // yuan; empty where the source lacks it
    PrizeTable prizes;                 // unknown where the source lacks it

    // The drawn numbers and date agree (amounts and prizes aside).
    bool sameDraw(const Draw& other) const {
        return game == other.game && period == other.period && date == other.date &&
               reds == other.reds && blues == other.blues;
    }
};

// A draw of `game` with its zones sized and every number 0.
inline Draw blankDraw(GameId game) {
    Draw d;
    d.game = game;
    d.reds.resize(static_cast<std::size_t>(draw::game(game).front.drawn));
    d.blues.resize(static_cast<std::size_t>(draw::game(game).back.drawn));
    return d;
}

// Period arithmetic on the seven-digit form.
inline int periodYear(std::int32_t period) {
    return period / 1000;
}
inline int periodNumber(std::int32_t period) {
    return period % 1000;
}

} // namespace ssq::draw
