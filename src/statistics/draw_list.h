#pragma once
// The draws the number analysis reads: made from the texts of a file's
// fields, and put in period order.

#include "draw/draw.h"

#include <array>
#include <optional>
#include <string_view>
#include <vector>

namespace ssq::statistics {

// A draw from its field texts, or nullopt when the period is not five or
// seven digits, a number is not a decimal of 1..RedNumbers (reds) or
// 1..BlueNumbers (blue) or a red repeats. A five-digit period gains the
// century. Reds come back ascending.
std::optional<draw::Draw> makeDraw(std::string_view period, std::string_view date,
                                   const std::array<std::string_view, draw::RedsPerDraw>& reds,
                                   std::string_view blue);

// Oldest first by period, each period once (the first of repeated rows kept).
// Lists that show the newest draw on top, or that read a page twice, give
// the analysis the same history.
std::vector<draw::Draw> inPeriodOrder(std::vector<draw::Draw> draws);

} // namespace ssq::statistics
