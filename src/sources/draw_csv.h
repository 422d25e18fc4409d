#pragma once
// The draw history as a CSV file: the bundled history
// (issue,date,r1..r6,b1[,sales,pool], five-digit periods) and the program's
// own export (期号,日期,红球1..红球6,蓝球, seven-digit periods) both read back.

#include "draw/draw.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ssq::sources {

struct HistoryFile {
    std::vector<draw::Draw> draws;   // the good lines, in file order
    std::vector<std::string> errors; // "第 N 行：reason" for each line left out
};

// Reads every line that holds a draw, with its sales and pool where the line
// has them; a first line that does not start with a digit is the column
// names. A bad line is reported and left out, never allowed to stop the lines
// after it.
HistoryFile readHistoryCsv(std::string_view text);

// UTF-8 with a byte-order mark: the column names, then one draw a line with
// two-digit numbers.
std::string historyCsv(std::span<const draw::Draw> draws);

} // namespace ssq::sources
