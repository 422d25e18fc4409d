#pragma once
// Prize levels of a ticket against a draw, with 复式 tickets counted as the
// single tickets they stand for. Which level a match wins is the game's rule
// (draw/prize_rules.h).

#include "draw/prize_rules.h"
#include "draw/ticket.h"

#include <array>
#include <cstdint>

namespace ssq::tickets {

// Single tickets per level, index 0 holding those without a prize.
using LevelCounts = std::array<std::int64_t, draw::PrizeLevels + 1>;

// A draw's numbers as bit sets (bit n set for number n), with its 福运奖
// rule; checkedDraw (ticket_check.h) makes them.
struct DrawBits {
    std::uint64_t reds = 0;
    std::uint32_t blue = 0;
    bool luckyLevel = false; // the draw pays 福运奖
};

// A ticket made ready to check against many draws.
class TicketChecker {
public:
    explicit TicketChecker(const draw::Ticket& ticket);

    // Single tickets the ticket stands for: C(reds, 6) × blues.
    std::int64_t singleTickets() const { return m_singles; }

    // One single ticket (six reds, one blue)?
    bool single() const { return m_singles == 1; }

    // The level of a single ticket against one draw.
    int singleLevel(DrawBits draw) const {
        return draw::prizeLevel(redMatches(draw), blueMatch(draw), draw.luckyLevel);
    }

    // Adds the single tickets of each level against one draw to `counts`.
    void check(DrawBits draw, LevelCounts& counts) const;

    // Reds and blue of the ticket that the draw holds.
    int redMatches(DrawBits draw) const;
    bool blueMatch(DrawBits draw) const { return (m_blues & draw.blue) != 0; }

private:
    std::uint64_t m_reds = 0;
    std::uint32_t m_blues = 0;
    int m_redCount = 0;
    int m_blueCount = 0;
    std::int64_t m_singles = 0;
};

// Bets that won a prize (levels 1 to 7).
std::int64_t winningBets(const LevelCounts& counts);

} // namespace ssq::tickets
