#pragma once
// What one page of a live source gave, as its parser read it. A parser that
// refuses the page returns the reason instead (Result<SourceAnswer>).

#include "base/result.h"
#include "draw/draw.h"

#include <vector>

namespace ssq::sources {

struct SourceAnswer {
    std::vector<draw::Draw> draws; // in the order the source wrote them
    int pages = 1;                 // pages the source says the query has
};

} // namespace ssq::sources
