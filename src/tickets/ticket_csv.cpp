#include "tickets/ticket_csv.h"

#include "text/csv.h"
#include "tickets/prize_text.h"

namespace ssq::tickets {
namespace {

void addMoney(const Winnings& money, std::vector<std::string>& fields) {
    fields.push_back(std::to_string(money.totalYuan()));
    fields.push_back(std::to_string(money.standardBets));
    fields.push_back(std::to_string(money.unpricedBets()));
}

} // namespace

std::string ticketReportCsv(const TicketReport& report) {
    std::vector<std::string> header{"行", "号码", "错误", "注数"};
    for (int level = 1; level <= draw::PrizeLevels; ++level)
        header.emplace_back(levelName(level));
    header.emplace_back("奖金（元）");
    header.emplace_back("按标准奖金计的注数");
    header.emplace_back("奖金未知的注数");
    std::string out(text::kUtf8Bom);
    out += text::csvRecord(header);
    for (const TicketResult& r : report.results) {
        std::vector<std::string> fields{std::to_string(r.line.lineNumber), r.line.text,
                                        r.line.ticket.error()};
        if (r.line.ticket) {
            fields.push_back(std::to_string(TicketChecker(*r.line.ticket).singleTickets()));
            for (int level = 1; level <= draw::PrizeLevels; ++level)
                fields.push_back(std::to_string(r.counts[level]));
            addMoney(r.money, fields);
        }
        out += text::csvRecord(fields);
    }
    std::vector<std::string> total{"合计", "", "", std::to_string(report.singleTickets)};
    for (int level = 1; level <= draw::PrizeLevels; ++level)
        total.push_back(std::to_string(report.counts[level]));
    addMoney(report.money, total);
    out += text::csvRecord(total);
    return out;
}

} // namespace ssq::tickets
