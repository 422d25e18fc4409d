#pragma once
// A ticket check as a CSV file (UTF-8 with a byte-order mark, CR LF).

#include "tickets/ticket_check.h"

#include <string>

namespace ssq::tickets {

// One row per line: the line, its fault or its 注数, 倍数 and 金额 (a draw's
// buying of it, ticket_cost.h), the single tickets per level (and,
// for a game whose draws may lack an era, per match counted there) and
// the money won (with the bets counted at standard amounts and those of
// unknown amount); a last row of totals.
std::string ticketReportCsv(const TicketReport& report, draw::GameId game = draw::GameId::Ssq);

} // namespace ssq::tickets
