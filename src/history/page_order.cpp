/*
 * Checks each page's periods against the oldest period read so far. Direct succession is required
 * only where no gap is known; across a gap a period only has to be older.
 */
#include "history/page_order.h"

#include "draw/draw_check.h"
#include "draw/number_text.h"

namespace ssq::history {

bool PageOrder::continues(const std::vector<DrawFields>& rows, bool whole) {
    std::int32_t newer = m_oldest;
    bool gap = m_gap || !whole;
    for (const DrawFields& row : rows) {
        std::int32_t period = 0;
        if (!draw::readPeriod(row[1], period))
            return false;
        const bool follows =
            newer == 0 || (gap ? period < newer : draw::followsDirectly(period, newer));
        if (!follows) {
            // The page gives nothing: the next one follows a gap.
            m_gap = true;
            return false;
        }
        newer = period;
        // Within a whole page only the first draw may follow a gap; each later draw must directly
        // follow the one before it.
        gap = !whole;
    }
    m_oldest = newer;
    m_gap = rows.empty() || !whole;
    return true;
}

} // namespace ssq::history
