#include "statistics/draw_list.h"

#include "draw/number_text.h"

#include <algorithm>

namespace ssq::statistics {

std::optional<draw::Draw> makeDraw(std::string_view period, std::string_view date,
                                   const std::array<std::string_view, draw::RedsPerDraw>& reds,
                                   std::string_view blue) {
    draw::Draw made;
    if (!draw::readShortOrLongPeriod(period, made.period))
        return std::nullopt;
    made.date = std::string(date);
    for (std::size_t i = 0; i < reds.size(); ++i)
        if (!draw::readBall(reds[i], made.reds[i]) || made.reds[i] < 1 ||
            made.reds[i] > draw::RedNumbers)
            return std::nullopt;
    std::sort(made.reds.begin(), made.reds.end());
    if (std::adjacent_find(made.reds.begin(), made.reds.end()) != made.reds.end())
        return std::nullopt;
    if (!draw::readBall(blue, made.blue) || made.blue < 1 || made.blue > draw::BlueNumbers)
        return std::nullopt;
    return made;
}

std::vector<draw::Draw> inPeriodOrder(std::vector<draw::Draw> draws) {
    const auto byPeriod = [](const draw::Draw& a, const draw::Draw& b) {
        return a.period < b.period;
    };
    std::stable_sort(draws.begin(), draws.end(), byPeriod);
    const auto samePeriod = [](const draw::Draw& a, const draw::Draw& b) {
        return a.period == b.period;
    };
    draws.erase(std::unique(draws.begin(), draws.end(), samePeriod), draws.end());
    return draws;
}

} // namespace ssq::statistics
