/*
 * Orders draw::Draw lists oldest first by their period values, keeping the first of any rows that
 * share a period.
 */
#include "statistics/draw_list.h"

#include <algorithm>

namespace ssq::statistics {

std::vector<draw::Draw> inPeriodOrder(std::vector<draw::Draw> draws) {
    const auto byPeriod = [](const draw::Draw& a, const draw::Draw& b) {
        return a.period < b.period;
    };
    // stable_sort keeps rows of one period in input order, and unique needs equal periods to be
    // adjacent, which this sort ensures.
    std::stable_sort(draws.begin(), draws.end(), byPeriod);
    const auto samePeriod = [](const draw::Draw& a, const draw::Draw& b) {
        return a.period == b.period;
    };
    draws.erase(std::unique(draws.begin(), draws.end(), samePeriod), draws.end());
    return draws;
}

} // namespace ssq::statistics
