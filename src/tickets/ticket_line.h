#pragma once
// Ticket lines as people type them and as the pick pane writes them, for the
// zones of their game:
//   "01 02 03 04 05 06 + 07"   双色球: six reds, "+", one blue
//   "01 02 03 04 05 06 07"     as many numbers as a draw: the last ones are
//                              the back zone's
//   "01 02 … 09 + 03 11"       复式: 6–20 reds and 1–16 blues around one "+"
//   "01 02 03 04 05 + 06 07"   大乐透: five of the front zone, two of the back;
//                              a trailing "追加" makes it an additional bet
//   "(01 04) 16 22 26 31 33 + 04"
//                              胆拖: the zone's 胆 in brackets before its 拖
//                              (draw::Zone says how many of each)
//   "… + 07 ×3", "*3", "3倍"   倍数 1–99, before or after "追加"
// Numbers are separated by spaces, tabs, commas (also "、"); "|" stands for
// "+"; leading zeros are optional. Full-width forms ("０１", "，", "＋", "｜",
// "（", "＊", the ideographic space) count as their ASCII characters.

#include "base/result.h"
#include "draw/ticket.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace ssq::tickets {

struct TicketLine {
    std::size_t lineNumber = 0;  // from 1
    std::string text;            // the line as given, without its line break
    Result<draw::Ticket> ticket; // or why the line is no ticket (UTF-8)
};

// One line: its ticket of `game`, or why it is none (the first fault found).
Result<draw::Ticket> parseTicket(std::string_view line, draw::GameId game = draw::GameId::Ssq);

// Line `lineNumber` of a text, read by parseTicket.
TicketLine ticketLine(std::string_view line, std::size_t lineNumber,
                      draw::GameId game = draw::GameId::Ssq);

// Every line that is not blank, numbered as in the text; bad lines are kept
// with their reason.
std::vector<TicketLine> parseTickets(std::string_view text, draw::GameId game = draw::GameId::Ssq);

// Each ticket given as a line of its own, numbered from 1.
std::vector<TicketLine> ticketLines(const std::vector<std::string>& tickets,
                                    draw::GameId game = draw::GameId::Ssq);

// "01 02 03 04 05 06 + 07"; "01 02 03 04 05 + 06 07 追加";
// "(01 04) 16 22 26 31 33 + 04 ×3": read back by parseTicket as the same ticket.
std::string ticketText(const draw::Ticket& ticket);

} // namespace ssq::tickets
