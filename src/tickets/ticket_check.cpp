#include "tickets/ticket_check.h"

#include "tickets/prize_text.h"

namespace ssq::tickets {

CheckedDraw checkedDraw(const draw::Draw& draw) {
    CheckedDraw checked;
    checked.terms = prizeTerms(draw.prizes);
    for (int red : draw.reds)
        checked.bits.reds |= std::uint64_t{1} << red;
    checked.bits.blue = std::uint32_t{1} << draw.blue;
    checked.bits.luckyLevel = checked.terms.luckyLevel;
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
        if (line.ticket) {
            const TicketChecker checker(*line.ticket);
            for (std::size_t d = 0; d < bits.size(); ++d) {
                if (checker.single()) { // the common case, kept quick for long lists
                    const int level = checker.singleLevel(bits[d]);
                    ++result.counts[static_cast<std::size_t>(level)];
                    if (level != 0)
                        addWinnings(result.money, level, 1, draws[d].terms);
                    continue;
                }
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
        result.line = std::move(line);
        report.results.push_back(std::move(result));
    }
    return report;
}

std::string newDrawsReport(const std::vector<std::string>& tickets,
                           std::span<const draw::Draw> draws) {
    const std::vector<TicketLine> lines = ticketLines(tickets);
    std::string text;
    for (const draw::Draw& d : draws) {
        const CheckedDraw checked = checkedDraw(d);
        const TicketReport report = checkTickets(lines, std::span(&checked, 1));
        for (const TicketResult& r : report.results) {
            if (!r.line.ticket || winningBets(r.counts) == 0)
                continue;
            text += "第 " + std::to_string(d.period) + " 期：我的号码 " +
                    ticketText(*r.line.ticket) + " 中 " + levelsText(r.counts);
            text += "，" + winningsText(r.money) + "\n";
        }
    }
    if (!text.empty())
        return text;
    const std::string range = draws.size() == 1
                                  ? "第 " + std::to_string(draws.front().period) + " 期"
                                  : "第 " + std::to_string(draws.front().period) + " 至 " +
                                        std::to_string(draws.back().period) + " 期";
    return "新开奖" + range + "：我的号码 " + std::to_string(tickets.size()) + " 注都未中奖。\n";
}

} // namespace ssq::tickets
