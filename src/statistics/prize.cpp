/*
 * Works out prize levels, and counts of single bets, for tickets against draws. Ticket and draw
 * both become bit sets with bit n for number n, so red matches are one popcount of their AND.
 * TicketChecker builds a ticket's sets once. Its check then adds, for each draw, how many of the
 * ticket's single bets land at each level: directly for a single ticket, or by counting
 * combinations for a 复式 ticket. winningBets and fixedTotal sum those counts over levels 1 to
 * kPrizeLevels.
 */
#include "statistics/prize.h"

#include <bit>

namespace ssq::statistics {
namespace {

// C(n, k) for n up to draw::MaxTicketReds.
constexpr std::int64_t choose(int n, int k) {
    if (k < 0 || k > n)
        return 0;
    std::int64_t result = 1;
    // Multiplying before dividing keeps each step whole, since after step i the result is C(n − k
    // + i, i). For C(7, 6) the steps are 2, 3, 4, 5, 6, 7.
    for (int i = 1; i <= k; ++i)
        result = result * (n - k + i) / i;
    return result;
}

} // namespace

int prizeLevel(int redMatches, bool blueMatch, bool luckyLevel) {
    if (blueMatch) {
        switch (redMatches) {
        case 6:
            return 1;
        case 5:
            return 3;
        case 4:
            return 4;
        case 3:
            return 5;
        default:
            return 6;
        }
    }
    // Without the blue, 3 reds pay only in a draw that pays 福运奖, and 0 to 2 reds never pay.
    switch (redMatches) {
    case 6:
        return 2;
    case 5:
        return 4;
    case 4:
        return 5;
    case 3:
        return luckyLevel ? kLuckyLevel : 0;
    default:
        return 0;
    }
}

std::int64_t fixedPrize(int level) {
    return draw::standardPrize(level);
}

std::string_view levelName(int level) {
    static constexpr std::string_view kNames[] = {"未中奖", "一等奖", "二等奖", "三等奖",
                                                  "四等奖", "五等奖", "六等奖", "福运奖"};
    // Any level outside 0..kPrizeLevels is named 未中奖.
    return level >= 0 && level <= kPrizeLevels ? kNames[level] : kNames[0];
}

DrawBits drawBits(const draw::Draw& draw) {
    DrawBits bits;
    for (int red : draw.reds)
        bits.reds |= std::uint64_t{1} << red;
    bits.blue = std::uint32_t{1} << draw.blue;
    return bits;
}

TicketChecker::TicketChecker(const draw::Ticket& ticket)
    : m_redCount(static_cast<int>(ticket.reds.size())),
      m_blueCount(static_cast<int>(ticket.blues.size())) {
    for (int red : ticket.reds)
        m_reds |= std::uint64_t{1} << red;
    for (int blue : ticket.blues)
        m_blues |= std::uint32_t{1} << blue;
    // For example, 8 reds and 2 blues give C(8, 6) × 2 = 28 × 2 = 56 single bets; fewer than six
    // reds give 0.
    m_singles = choose(m_redCount, draw::RedsPerDraw) * m_blueCount;
}

int TicketChecker::redMatches(DrawBits draw) const {
    return std::popcount(m_reds & draw.reds);
}

void TicketChecker::check(DrawBits draw, LevelCounts& counts) const {
    // A single ticket skips the combination count below.
    if (single()) {
        ++counts[singleLevel(draw)];
        return;
    }
    const int matched = redMatches(draw);
    const bool blueHit = blueMatch(draw);
    // Of the C(reds, 6) red sets, C(matched, j) × C(others, 6 - j) hold j
    // drawn reds; each goes with every blue of the ticket, the drawn blue
    // (when the ticket has it) making the better level.
    const int others = m_redCount - matched;
    // At most one of the ticket's blues can be the drawn blue, since the draw sets one blue bit.
    const std::int64_t withBlue = blueHit ? 1 : 0;
    const std::int64_t withoutBlue = m_blueCount - withBlue;
    // Example: 8 reds with 4 matched (so others = 4). j = 4 gives 1 × C(4, 2) = 6 sets, j = 3
    // gives 4 × 4 = 16, j = 2 gives 6 × 1 = 6, and j = 1 gives 0, totalling C(8, 6) = 28.
    for (int j = 0; j <= draw::RedsPerDraw && j <= matched; ++j) {
        const std::int64_t sets = choose(matched, j) * choose(others, draw::RedsPerDraw - j);
        if (sets == 0)
            continue;
        // No luckyLevel is passed with the blue, because 福运奖 applies only without the blue.
        counts[prizeLevel(j, true)] += sets * withBlue;
        // Sets that win nothing add to index 0, so for each draw the levels add up to
        // singleTickets.
        counts[prizeLevel(j, false, draw.luckyLevel)] += sets * withoutBlue;
    }
}

LevelCounts checkTicket(const draw::Ticket& ticket, const draw::Draw& draw) {
    LevelCounts counts{};
    TicketChecker(ticket).check(drawBits(draw), counts);
    return counts;
}

LevelCounts checkTicketAgainst(const draw::Ticket& ticket, std::span<const DrawBits> draws) {
    LevelCounts counts{};
    // The checker is built once and reused for every draw.
    const TicketChecker checker(ticket);
    for (DrawBits draw : draws)
        checker.check(draw, counts);
    return counts;
}

std::int64_t winningBets(const LevelCounts& counts) {
    std::int64_t bets = 0;
    // Index 0, the bets without a prize, is left out.
    for (int level = 1; level <= kPrizeLevels; ++level)
        bets += counts[level];
    return bets;
}

std::int64_t fixedTotal(const LevelCounts& counts) {
    std::int64_t total = 0;
    // Levels 1 and 2 have a standard amount of 0, so they add nothing here.
    for (int level = 1; level <= kPrizeLevels; ++level)
        total += counts[level] * fixedPrize(level);
    return total;
}

} // namespace ssq::statistics
