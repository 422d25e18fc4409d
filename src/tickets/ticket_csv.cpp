/*
 * Writes a ticket report as CSV, led by the UTF-8 byte-order mark: a header, one record per report
 * line, then a totals row. The level columns of all three come from one countedSlots list, so they
 * line up.
 */
#include "tickets/ticket_csv.h"

#include "text/csv.h"
#include "tickets/prize_text.h"
#include "tickets/ticket_cost.h"

namespace ssq::tickets {
namespace {

// Fills the last three columns in the header's order: yuan won, then bets at standard amounts,
// then bets of unknown amount.
void addMoney(const Winnings& money, std::vector<std::string>& fields) {
    fields.push_back(std::to_string(money.totalYuan()));
    fields.push_back(std::to_string(money.standardBets));
    fields.push_back(std::to_string(money.unpricedBets()));
}

} // namespace

std::string ticketReportCsv(const TicketReport& report, draw::GameId game) {
    const std::vector<std::size_t> slots = countedSlots(game);
    std::vector<std::string> header{"行", "号码", "错误", "注数", "倍数", "投注金额（元）"};
    for (std::size_t slot : slots)
        header.push_back(slotName(slot, game));
    header.emplace_back("奖金（元）");
    header.emplace_back("按标准奖金计的注数");
    header.emplace_back("奖金未知的注数");
    std::string out(text::kUtf8Bom);
    out += text::csvRecord(header);
    for (const TicketResult& r : report.results) {
        std::vector<std::string> fields{std::to_string(r.line.lineNumber), r.line.text,
                                        r.line.ticket.error()};
        // A bad line's record ends after its error column, so it is shorter than the header.
        if (r.line.ticket) {
            const draw::Ticket& ticket = *r.line.ticket;
            fields.push_back(std::to_string(betsOf(ticket)));
            fields.push_back(std::to_string(ticket.multiple));
            fields.push_back(std::to_string(priceOf(ticket)));
            for (std::size_t slot : slots)
                fields.push_back(std::to_string(r.counts[slot]));
            addMoney(r.money, fields);
        }
        out += text::csvRecord(fields);
    }
    // The line, text, error and 倍数 columns stay empty in the totals row.
    std::vector<std::string> total{
        "合计", "", "", std::to_string(report.singleTickets), "", std::to_string(report.price)};
    for (std::size_t slot : slots)
        total.push_back(std::to_string(report.counts[slot]));
    addMoney(report.money, total);
    out += text::csvRecord(total);
    return out;
}

} // namespace ssq::tickets
