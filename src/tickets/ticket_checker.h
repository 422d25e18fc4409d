#pragma once
// Prize levels of a ticket against a draw, with 复式 and 胆拖 tickets counted
// as the single tickets they stand for, without listing them. Which level a match wins is the rule
// of the draw's prize era (draw/game.h); a draw whose era is not known counts the matches instead.

#include "draw/game.h"
#include "draw/ticket.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace ssq::tickets {

// The slots of a check's counts:
//   [0]                           no prize
//   [1 .. draw::MaxPrizeLevels]   the levels of the draw's era
//   [matchSlot(front, back)]      a match some era of the game pays, in a
//                                 draw whose era is not known: its level
//                                 and amount are unknown
inline constexpr std::size_t kMatchSlots = (draw::MaxFrontDrawn + 1) * (draw::MaxBackDrawn + 1);
inline constexpr std::size_t kFirstMatchSlot = draw::MaxPrizeLevels + 1;
inline constexpr std::size_t kCountSlots = kFirstMatchSlot + kMatchSlots;
constexpr std::size_t matchSlot(int front, int back) {
    return kFirstMatchSlot + static_cast<std::size_t>(front * (draw::MaxBackDrawn + 1) + back);
}
constexpr bool isMatchSlot(std::size_t slot) {
    return slot >= kFirstMatchSlot;
}
// The numbers matched that a match slot stands for.
constexpr int matchedFront(std::size_t slot) {
    return static_cast<int>(slot - kFirstMatchSlot) / (draw::MaxBackDrawn + 1);
}
constexpr int matchedBack(std::size_t slot) {
    return static_cast<int>(slot - kFirstMatchSlot) % (draw::MaxBackDrawn + 1);
}

// Single tickets per slot.
using LevelCounts = std::array<std::int64_t, kCountSlots>;

// Where each match of a game's tickets counts in each of its eras.
struct SlotTable {
    // The era index that stands for "not known": one past the game's eras.
    std::uint8_t unknownEra = 0;
    // Slots a draw of the game can use: the levels alone where every draw's
    // era is known, else every slot.
    std::size_t used = 0;
    // [era][front matched][back matched] -> slot.
    std::array<
        std::array<std::array<std::uint8_t, draw::MaxBackDrawn + 1>, draw::MaxFrontDrawn + 1>,
        draw::MaxEras + 1>
        slot{};

    std::size_t of(std::uint8_t era, int front, int back) const {
        return slot[era][static_cast<std::size_t>(front)][static_cast<std::size_t>(back)];
    }
};
const SlotTable& slotTable(draw::GameId game);

// The slots a check of the game's tickets can fill, in the order a report
// lists them: its levels 1 .. tableLevels, then, for a game whose draws may
// lack an era, the matches some era pays, best first.
std::vector<std::size_t> countedSlots(draw::GameId game);

// A draw's numbers as bit sets (bit n set for number n), with the index of
// its prize era (SlotTable::unknownEra where it is not known); checkedDraw
// (ticket_check.h) makes them.
struct DrawBits {
    std::uint64_t reds = 0;  // front zone
    std::uint32_t blues = 0; // back zone
    std::uint8_t era = 0;
};

// A ticket made ready to check against many draws of its game.
class TicketChecker {
public:
    explicit TicketChecker(const draw::Ticket& ticket);

    // Single tickets the ticket stands for (betsOf, ticket_cost.h).
    std::int64_t singleTickets() const { return m_singles; }
    // 倍数: each single ticket is bought this many times.
    int multiple() const { return m_multiple; }

    // One single ticket (as many numbers as a draw in each zone)?
    bool single() const { return m_singles == 1; }
    bool additional() const { return m_additional; }
    std::uint64_t redBits() const { return m_reds; }
    std::uint32_t blueBits() const { return m_blues; }
    int backDrawn() const { return m_bluesDrawn; }
    const SlotTable& table() const { return *m_slots; }

    // The slot of a single ticket against one draw.
    std::size_t singleSlot(DrawBits draw) const {
        return m_slots->of(draw.era, redMatches(draw), blueMatches(draw));
    }

    // Adds the single tickets of each slot against one draw to `counts`.
    void check(DrawBits draw, LevelCounts& counts) const;

    // Numbers of each zone of the ticket that the draw holds.
    int redMatches(DrawBits draw) const { return std::popcount(m_reds & draw.reds); }
    int blueMatches(DrawBits draw) const {
        // At most two bits in common (a draw's back zone holds at most two
        // numbers): counted without a population count, which a build for
        // every x86-64 makes a library call.
        static_assert(draw::MaxBackDrawn <= 2);
        const std::uint32_t common = m_blues & draw.blues;
        return (common != 0) + ((common & (common - 1)) != 0);
    }

private:
    const SlotTable* m_slots;
    // Per zone: the numbers that are not 胆, the 胆, and how many of the
    // former each single ticket takes.
    std::uint64_t m_reds = 0;
    std::uint32_t m_blues = 0;
    std::uint64_t m_redBankers = 0;
    std::uint32_t m_blueBankers = 0;
    int m_redCount = 0;
    int m_blueCount = 0;
    int m_redsTaken = 0;
    int m_bluesTaken = 0;
    int m_bluesDrawn = 0;
    std::int64_t m_singles = 0;
    int m_multiple = 1;
    bool m_additional = false;
};

// Bets that won a prize (every slot but 0).
std::int64_t winningBets(const LevelCounts& counts);

} // namespace ssq::tickets
