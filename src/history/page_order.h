#pragma once
// PageOrder: whether list pages, read in page order, give one unbroken
// history, newest draw first. A page answered with another page's draws (a
// repeat, a page skipped, pages swapped) would put draws twice, leave draws
// out or put them out of order in the table without a word.

#include "history/results_page.h"

#include <cstdint>
#include <vector>

namespace ssq::history {

class PageOrder {
public:
    // True when a page's draws continue the pages read before, and they are
    // then the pages read so far. A whole page's draws follow each other
    // directly, newest first, its first one directly before the last draw of
    // the previous page. Only the order is known across a gap: after a page
    // that gave nothing, and within and after a damaged page, draws are only
    // older than every draw before them. A page without draws, or one that
    // does not continue, is such a gap.
    bool continues(const std::vector<DrawFields>& rows, bool whole);

private:
    std::int32_t m_oldest = 0; // the oldest period read, 0 before the first
    bool m_gap = true;         // draws may be missing after m_oldest
};

} // namespace ssq::history
