#pragma once
// Ticket: the numbers a bet is placed on. A single ticket holds six reds and
// one blue (a random pick); a 复式 holds more of either and stands for every
// single ticket of six of its reds and one of its blues.

#include "draw/draw.h"

#include <vector>

namespace ssq::draw {

// Limits and ranges: game_rules.h.
struct Ticket {
    std::vector<int> reds;  // ascending, RedsPerDraw..MaxTicketReds different reds
    std::vector<int> blues; // ascending, 1..BlueNumbers different blues
};

// The draw's own numbers as a single ticket.
inline Ticket ticketOf(const Draw& draw) {
    return {{draw.reds.begin(), draw.reds.end()}, {draw.blue}};
}

} // namespace ssq::draw
