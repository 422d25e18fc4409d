#pragma once
// The bundled draw history of each game, compiled into every program that
// needs it, and the one reader of that form: one draw a line, oldest first,
// under the header issue,date,r1..,b1..,sales,pool[,n1,m1,...]: the game's
// front numbers, its back numbers, and where given winners and amount per
// bet of each prize level K (nK, mK; empty where unknown). Issues are five
// digits ("03001": two of the year, three of the draw).
//   data/ssq_history.csv  双色球 r1..r6,b1 and levels 1..7; scripts/bundle-history.py
//                         builds it from the published text history (data/ssq_asc.txt)
//   data/dlt_history.csv  大乐透 r1..r5,b1,b2, no prize tables: the published
//                         history of 07001 on, as two independent copies agree

#include "base/result.h"
#include "draw/draw.h"

#include <string>
#include <string_view>
#include <vector>

namespace ssq::store {

// Reads a whole file of that form, oldest draw first, or nothing: a damaged
// line, a draw failing the checks or a gap in the periods fails the whole
// read with the reason.
Result<std::vector<draw::Draw>> readBundledHistory(std::string_view text,
                                                   draw::GameId game = draw::GameId::Ssq);

// The game's compiled-in file's bytes, unchanged.
std::string_view bundledHistoryText(draw::GameId game = draw::GameId::Ssq);

// The game's compiled-in file read by readBundledHistory (read once).
const Result<std::vector<draw::Draw>>& bundledHistory(draw::GameId game = draw::GameId::Ssq);

} // namespace ssq::store
