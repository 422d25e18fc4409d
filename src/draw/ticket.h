#pragma once
// Ticket: the numbers a bet is placed on. A single ticket holds six reds and
// one blue (a random pick); a 复式 holds more of either and stands for every
// single ticket of six of its reds and one of its blues; a 胆拖 holds banker
// numbers (胆) that are in every one of its single tickets, and drag numbers
// (拖) that fill each up to six reds. Any ticket may be bought several times
// over (倍数): it costs and pays that many times.

#include "draw/draw.h"

#include <vector>

namespace ssq::draw {

// Limits and ranges: the game's zones (game.h). A ticket stands for every
// single ticket of `drawn` numbers of each zone that holds all the zone's 胆
// and the rest from its other numbers.
struct Ticket {
    std::vector<int> reds;  // front zone, ascending: the numbers that are not 胆 (拖 of a 胆拖)
    std::vector<int> blues; // back zone, ascending: likewise
    GameId game = GameId::Ssq;
    bool additional = false;        // 追加: each bet also wins the level's 追加 row
    std::vector<int> redBankers{};  // front zone 胆, ascending; none but in a 胆拖
    std::vector<int> blueBankers{}; // back zone 胆 (大乐透's one at most)
    int multiple = 1;               // 倍数: 1..MaxMultiple

    bool bankers() const { return !redBankers.empty() || !blueBankers.empty(); }
};

// The most times one ticket may be bought over.
inline constexpr int MaxMultiple = 99;

// The draw's own numbers as a single ticket.
inline Ticket ticketOf(const Draw& draw) {
    return {
        {draw.reds.begin(), draw.reds.end()}, {draw.blues.begin(), draw.blues.end()}, draw.game};
}

} // namespace ssq::draw
