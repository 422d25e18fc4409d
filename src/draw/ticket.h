#pragma once
// Ticket: the numbers a bet is placed on. A single ticket holds six reds and
// one blue (a random pick); a 复式 holds more of either and stands for every
// single ticket of six of its reds and one of its blues.

#include "draw/draw.h"

#include <vector>

namespace ssq::draw {

// Limits and ranges: the game's zones (game.h). A ticket stands for every
// single ticket of `drawn` numbers of each zone; one that also holds banker
// numbers (胆) or a multiple (倍数) adds them here.
struct Ticket {
    std::vector<int> reds;  // front zone, ascending: drawn..maxTicket different numbers
    std::vector<int> blues; // back zone, ascending: drawn..maxTicket different numbers
    GameId game = GameId::Ssq;
    bool additional = false; // 追加: each bet also wins the level's 追加 row
};

// The draw's own numbers as a single ticket.
inline Ticket ticketOf(const Draw& draw) {
    return {
        {draw.reds.begin(), draw.reds.end()}, {draw.blues.begin(), draw.blues.end()}, draw.game};
}

} // namespace ssq::draw
