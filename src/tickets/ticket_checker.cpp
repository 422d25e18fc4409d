/*
 * Turns how many front and back numbers a ticket matches into a prize slot, and counts how many
 * single tickets of a 复式 or 胆拖 ticket land in each slot against one draw without listing them.
 * slotTable builds one table per game on first use and keeps both in a function-local static, so
 * the pointer each TicketChecker holds stays valid for the rest of the run. countedSlots gives the
 * order a report lists the slots in, and winningBets sums the winning ones.
 */
#include "tickets/ticket_checker.h"

#include "tickets/ticket_cost.h"

namespace ssq::tickets {
namespace {

SlotTable makeSlotTable(const draw::Game& game) {
    SlotTable table;
    // Row eras.size() of slot is the unknown-era row, placed just after the game's own eras.
    table.unknownEra = static_cast<std::uint8_t>(game.eras.size());
    // With a default era only slots 0..tableLevels are used (tableLevels 6 gives used 7);
    // otherwise every slot counts, match slots included, and countedSlots scans them.
    table.used =
        game.defaultEra >= 0 ? static_cast<std::size_t>(game.tableLevels) + 1 : kCountSlots;
    for (int front = 0; front <= game.front.drawn; ++front)
        for (int back = 0; back <= game.back.drawn; ++back) {
            bool paid = false;
            for (std::size_t era = 0; era < game.eras.size(); ++era) {
                const int level = game.eras[era].level(front, back);
                table.slot[era][static_cast<std::size_t>(front)][static_cast<std::size_t>(back)] =
                    static_cast<std::uint8_t>(level);
                paid = paid || level > 0;
            }
            // Where the era is not known: the match itself, when some era pays it.
            table.slot[table.unknownEra][static_cast<std::size_t>(front)]
                      [static_cast<std::size_t>(back)] =
                paid ? static_cast<std::uint8_t>(matchSlot(front, back)) : 0;
        }
    return table;
}

} // namespace

const SlotTable& slotTable(draw::GameId game) {
    static const SlotTable tables[] = {makeSlotTable(draw::ssqGame()),
                                       makeSlotTable(draw::dltGame())};
    // Any game other than Dlt reads the first table.
    return tables[game == draw::GameId::Dlt ? 1 : 0];
}

std::vector<std::size_t> countedSlots(draw::GameId game) {
    const SlotTable& table = slotTable(game);
    // The loop below post-decrements, so it visits used − 1 down to kFirstMatchSlot. A match slot
    // is kept only where the unknown-era row maps that slot's own match back to it, which happens
    // only where some era pays that match.
    std::vector<std::size_t> slots;
    for (int level = 1; level <= draw::game(game).tableLevels; ++level)
        slots.push_back(static_cast<std::size_t>(level));
    // Best first, as the levels: more front numbers, then more back numbers.
    for (std::size_t slot = table.used; slot-- > kFirstMatchSlot;)
        if (table.of(table.unknownEra, matchedFront(slot), matchedBack(slot)) == slot)
            slots.push_back(slot);
    return slots;
}

TicketChecker::TicketChecker(const draw::Ticket& ticket)
    : m_slots(&slotTable(ticket.game)), m_redCount(static_cast<int>(ticket.reds.size())),
      m_blueCount(static_cast<int>(ticket.blues.size())),
      m_redsTaken(draw::game(ticket.game).front.drawn - static_cast<int>(ticket.redBankers.size())),
      m_bluesTaken(draw::game(ticket.game).back.drawn -
                   static_cast<int>(ticket.blueBankers.size())),
      m_bluesDrawn(draw::game(ticket.game).back.drawn), m_singles(betsOf(ticket)),
      m_multiple(ticket.multiple), m_additional(ticket.additional) {
    // Bit n stands for number n, so front numbers must be below 64 and back numbers below 32.
    for (int red : ticket.reds)
        m_reds |= std::uint64_t{1} << red;
    for (int blue : ticket.blues)
        m_blues |= std::uint32_t{1} << blue;
    for (int red : ticket.redBankers)
        m_redBankers |= std::uint64_t{1} << red;
    for (int blue : ticket.blueBankers)
        m_blueBankers |= std::uint32_t{1} << blue;
}

void TicketChecker::check(DrawBits draw, LevelCounts& counts) const {
    if (single()) {
        // A single ticket adds exactly one to its slot, whatever its 倍数.
        ++counts[singleSlot(draw)];
        return;
    }
    // Every single ticket holds all the zone's 胆 (those drawn are matched in
    // each) and `taken` of its other numbers: of their C(others, taken) sets,
    // C(hits, j) × C(others − hits, taken − j) hold j drawn numbers. Each front
    // set goes with each back set.
    const int redBankerHits = std::popcount(m_redBankers & draw.reds);
    const int blueBankerHits = std::popcount(m_blueBankers & draw.blues);
    const int reds = redMatches(draw);
    const int blues = blueMatches(draw);
    // E.g. 双色球 "(01 04) 16 22 26 31 33 + 04" (5 bets) against a draw holding 01, 16, 22, 26 and
    // blue 04: j = 3 gives C(3,3)·C(2,1) = 2 tickets at 4+1, j = 2 gives C(3,2)·C(2,2) = 3 at 3+1,
    // and smaller j give 0.
    for (int j = 0; j <= m_redsTaken && j <= reds; ++j) {
        const std::int64_t frontSets = choose(reds, j) * choose(m_redCount - reds, m_redsTaken - j);
        if (frontSets == 0)
            continue;
        for (int k = 0; k <= m_bluesTaken && k <= blues; ++k) {
            const std::int64_t backSets =
                choose(blues, k) * choose(m_blueCount - blues, m_bluesTaken - k);
            counts[m_slots->of(draw.era, redBankerHits + j, blueBankerHits + k)] +=
                frontSets * backSets;
        }
    }
}

// Match slots count too, and the counts are single tickets, not multiplied by any 倍数.
std::int64_t winningBets(const LevelCounts& counts) {
    std::int64_t bets = 0;
    for (std::size_t slot = 1; slot < counts.size(); ++slot)
        bets += counts[slot];
    return bets;
}

} // namespace ssq::tickets
