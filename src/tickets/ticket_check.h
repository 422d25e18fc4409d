#pragma once
// Checking typed tickets: every line against one draw or against every draw
// of a history, with the money each draw's prize table gives and the totals
// a reader wants at the end.

#include "tickets/prize_money.h"
#include "tickets/ticket_line.h"

#include <span>
#include <string>
#include <vector>

namespace ssq::tickets {

// A draw made ready for checking tickets against it.
struct CheckedDraw {
    DrawBits bits;
    PrizeTerms terms;
};

CheckedDraw checkedDraw(const draw::Draw& draw);

struct TicketResult {
    TicketLine line;
    LevelCounts counts{}; // single tickets per level, summed over the draws checked
    Winnings money;       // summed over the draws checked, times the ticket's 倍数
};

struct TicketReport {
    std::vector<TicketResult> results; // one per non-blank line, bad lines included
    LevelCounts counts{};              // all good lines together
    Winnings money;
    std::int64_t singleTickets = 0; // single tickets the good lines stand for
    std::int64_t price = 0;         // what the good lines cost a draw (ticket_cost.h), yuan
    int badLines = 0;
};

// Checks every good line against every draw given (one draw for a chosen
// period, the whole history otherwise).
TicketReport checkTickets(std::vector<TicketLine> lines, std::span<const CheckedDraw> draws);

// What the user's own tickets (one line each, of the draws' game) won in
// draws of one game just added, oldest first: a line for each winning ticket
// of each draw with its levels and money, or one line saying that none won
// (UTF-8); a game other than 双色球 is named at the start of each line.
std::string newDrawsReport(const std::vector<std::string>& tickets,
                           std::span<const draw::Draw> draws);

} // namespace ssq::tickets
