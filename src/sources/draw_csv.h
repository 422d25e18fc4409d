#pragma once
// The draw history as a CSV file: the program's export, which holds
// everything the store knows of a draw, and the older forms it still reads.
//
// The export (UTF-8 with a byte-order mark, CR LF, one draw a line), one
// game a file:
//
//   彩种,期号,日期,红球1,…,红球6,蓝球,销售额,奖池,
//   一等奖注数,一等奖奖金,一等奖说明,…,福运奖注数,福运奖奖金,福运奖说明
//   彩种,期号,日期,前区1,…,前区5,后区1,后区2,销售额,奖池,一等奖注数,一等奖奖金,
//   一等奖说明,一等奖追加注数,一等奖追加奖金,一等奖追加说明,…,九等奖说明
//
// Columns are found by their names, never by their places:
//   - 彩种 names the game of the line by its short name ("ssq"); each game
//     has its own names for its numbers (one column a ball, the zone's name
//     and its place: 红球1 .. 红球6, 蓝球) and for its prize levels;
//   - a prize level has three columns named after it: winning bets (注数),
//     yuan a bet (奖金) and the note the source added to the amount (说明,
//     such as "含加奖250000"); a level's additional-bet row is a level of its
//     own, named "<level>追加";
//   - an empty cell is a value not known, and all three cells of a level are
//     empty where the draw did not have that level (福运奖 before 2026014).
// A game added later brings its names and levels; the form stays. The game
// of a file is the one whose numbers its columns name (红球 and 蓝球, 前区
// and 后区); a line whose 彩种 is another game's is refused with what each
// game's numbers are.
//
// Read as well: the export of earlier releases (期号,日期,红球1..红球6,蓝球,
// seven-digit periods) and the bundled history of either game
// (issue,date,r1..r6,b1 or r1..r5,b1,b2[,sales,pool[,n1,m1,…]], five-digit
// periods, with or without that first line of names; without it, 双色球's).
// A line without 彩种 is of the game of its columns.

#include "draw/draw.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ssq::sources {

struct HistoryFile {
    draw::GameId game = draw::GameId::Ssq; // whose numbers the file's columns hold
    std::vector<draw::Draw> draws;         // the good lines, in file order
    std::vector<std::string> errors;       // "第 N 行：reason" for each line left out
};

// Whether `text` (after any byte-order mark) begins with the column names of
// one of the forms above.
bool startsAsHistoryCsv(std::string_view text);

// Reads every line that holds a draw, with whatever of its amounts and prize
// table the line has. A bad line is reported and left out, never allowed to
// stop the lines after it; a header without the columns of a draw makes
// every line bad.
HistoryFile readHistoryCsv(std::string_view text);

// The export of the draws of `game` among `draws`, in the order given.
std::string historyCsv(std::span<const draw::Draw> draws, draw::GameId game = draw::GameId::Ssq);

} // namespace ssq::sources
