#include "tickets/ticket_checker.h"

#include <bit>

namespace ssq::tickets {
namespace {

// C(n, k) for n up to draw::MaxTicketReds.
constexpr std::int64_t choose(int n, int k) {
    if (k < 0 || k > n)
        return 0;
    std::int64_t result = 1;
    for (int i = 1; i <= k; ++i)
        result = result * (n - k + i) / i;
    return result;
}

} // namespace

TicketChecker::TicketChecker(const draw::Ticket& ticket)
    : m_redCount(static_cast<int>(ticket.reds.size())),
      m_blueCount(static_cast<int>(ticket.blues.size())) {
    for (int red : ticket.reds)
        m_reds |= std::uint64_t{1} << red;
    for (int blue : ticket.blues)
        m_blues |= std::uint32_t{1} << blue;
    m_singles = choose(m_redCount, draw::RedsPerDraw) * m_blueCount;
}

int TicketChecker::redMatches(DrawBits draw) const {
    return std::popcount(m_reds & draw.reds);
}

void TicketChecker::check(DrawBits draw, LevelCounts& counts) const {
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
    const std::int64_t withBlue = blueHit ? 1 : 0;
    const std::int64_t withoutBlue = m_blueCount - withBlue;
    for (int j = 0; j <= draw::RedsPerDraw && j <= matched; ++j) {
        const std::int64_t sets = choose(matched, j) * choose(others, draw::RedsPerDraw - j);
        if (sets == 0)
            continue;
        counts[draw::prizeLevel(j, true)] += sets * withBlue;
        counts[draw::prizeLevel(j, false, draw.luckyLevel)] += sets * withoutBlue;
    }
}

std::int64_t winningBets(const LevelCounts& counts) {
    std::int64_t bets = 0;
    for (int level = 1; level <= draw::PrizeLevels; ++level)
        bets += counts[level];
    return bets;
}

} // namespace ssq::tickets
