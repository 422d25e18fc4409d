#pragma once
// The draws the number analysis reads, put in period order.

#include "draw/draw.h"

#include <vector>

namespace ssq::statistics {

// Oldest first by period, each period once (the first of repeated rows kept).
// Lists that show the newest draw on top, or that read a page twice, give
// the analysis the same history.
std::vector<draw::Draw> inPeriodOrder(std::vector<draw::Draw> draws);

} // namespace ssq::statistics
