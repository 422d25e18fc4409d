/*
 * Checks ticket lines against a list of draws and totals the outcome. checkedDraw prepares each
 * draw once, with its prize terms and its number bits, so checkTickets can reuse them for every
 * line. Each good line's level counts and money go into its own result and are then added into the
 * report's totals.
 */
#include "statistics/ticket_check.h"

namespace ssq::statistics {

CheckedDraw checkedDraw(const draw::Draw& draw) {
    CheckedDraw checked;
    checked.terms = prizeTerms(draw.prizes);
    checked.bits = drawBits(draw, checked.terms);
    return checked;
}

TicketReport checkTickets(std::vector<TicketLine> lines, std::span<const CheckedDraw> draws) {
    // The numbers alone, close together: most checks end at them.
    std::vector<DrawBits> bits;
    bits.reserve(draws.size());
    for (const CheckedDraw& draw : draws)
        bits.push_back(draw.bits);

    TicketReport report;
    report.results.reserve(lines.size());
    for (TicketLine& line : lines) {
        TicketResult result;
        // A line that fails ok() is counted in badLines and still gets a result with zero counts,
        // so results keep one entry per line.
        if (line.ok()) {
            const TicketChecker checker(line.ticket);
            for (std::size_t d = 0; d < bits.size(); ++d) {
                if (checker.single()) { // the common case, kept quick for long lists
                    const int level = checker.singleLevel(bits[d]);
                    ++result.counts[static_cast<std::size_t>(level)];
                    if (level != 0)
                        addWinnings(result.money, level, 1, draws[d].terms);
                    continue;
                }
                // A line standing for several single tickets: check fills the per-level counts for
                // all of them against this one draw.
                LevelCounts counts{};
                checker.check(bits[d], counts);
                if (counts[0] == checker.singleTickets()) {
                    result.counts[0] += counts[0]; // nothing won: no money to work out
                    continue;
                }
                result.money += winnings(counts, draws[d].terms);
                for (std::size_t level = 0; level < counts.size(); ++level)
                    result.counts[level] += counts[level];
            }
            report.singleTickets += checker.singleTickets();
            for (std::size_t level = 0; level < result.counts.size(); ++level)
                report.counts[level] += result.counts[level];
            report.money += result.money;
        } else {
            ++report.badLines;
        }
        // The line is moved into its result only after every use of line.ticket is over.
        result.line = std::move(line);
        report.results.push_back(std::move(result));
    }
    return report;
}

} // namespace ssq::statistics
