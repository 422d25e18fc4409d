#pragma once
// The bundled draw history: data/ssq_history.csv, compiled into every program
// that needs it, and the one reader of that form. The file has the header
// issue,date,r1,r2,r3,r4,r5,r6,b1,sales,pool[,n1,m1,...,n7,m7] and one draw a
// line, oldest first. Issues are five digits ("03001": two of the year, three
// of the draw); nK and mK are the winners and the amount per bet of prize
// level K, empty where unknown. scripts/bundle-history.py builds it from the
// published text history (data/ssq_asc.txt).

#include "base/result.h"
#include "draw/draw.h"

#include <string>
#include <string_view>
#include <vector>

namespace ssq::store {

// Reads a whole file of that form, oldest draw first, or nothing: a damaged
// line, a draw failing the checks or a gap in the periods fails the whole
// read with the reason.
Result<std::vector<draw::Draw>> readBundledHistory(std::string_view text);

// The compiled-in file's bytes, unchanged.
std::string_view bundledHistoryText();

// The compiled-in file read by readBundledHistory (read once).
const Result<std::vector<draw::Draw>>& bundledHistory();

} // namespace ssq::store
