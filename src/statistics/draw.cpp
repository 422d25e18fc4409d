/*
 * Builds the analysis's Draw from cell texts, writes ball numbers as two digits, and puts draw
 * lists in period order with repeats dropped. makeDraw checks each number with smallNumber and the
 * zone's range, then sorts the reds and refuses repeats, so every Draw it returns has ascending,
 * distinct reds.
 */
#include "statistics/draw.h"

#include <algorithm>
#include <cstdio>

namespace ssq::statistics {

std::string twoDigits(int number) {
    char text[12];
    // %02d pads 1..9 to "01".."09", and the buffer is large enough for any int's sign and digits.
    std::snprintf(text, sizeof text, "%02d", number);
    return text;
}

std::optional<int> smallNumber(std::string_view text) {
    // Only one or two ASCII digits pass. "7" and "07" both give 7, "00" gives 0 and is left to the
    // caller's range check, and "+7", " 7" or "100" give nullopt.
    if (text.empty() || text.size() > 2)
        return std::nullopt;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

std::optional<Draw> makeDraw(std::string_view period, std::string_view date,
                             const std::array<std::string_view, kRedsPerDraw>& reds,
                             std::string_view blue) {
    Draw draw;
    // Only a five-digit period gains "20"; a period of any other length is kept as given.
    draw.period = period.size() == 5 ? "20" + std::string(period) : std::string(period);
    draw.date = std::string(date);
    for (std::size_t i = 0; i < reds.size(); ++i) {
        const std::optional<int> red = smallNumber(reds[i]);
        if (!red || *red < 1 || *red > kRedNumbers)
            return std::nullopt;
        draw.reds[i] = *red;
    }
    // Sorting first puts equal reds side by side, so adjacent_find catches a repeat such as 05,
    // 12, 05.
    std::sort(draw.reds.begin(), draw.reds.end());
    if (std::adjacent_find(draw.reds.begin(), draw.reds.end()) != draw.reds.end())
        return std::nullopt;
    const std::optional<int> blueNumber = smallNumber(blue);
    if (!blueNumber || *blueNumber < 1 || *blueNumber > kBlueNumbers)
        return std::nullopt;
    draw.blue = *blueNumber;
    return draw;
}

} // namespace ssq::statistics

namespace ssq::statistics {

std::vector<Draw> inPeriodOrder(std::vector<Draw> draws) {
    // Shorter periods sort first, then by text; for digit strings of equal length, text order is
    // numeric order.
    const auto byPeriod = [](const Draw& a, const Draw& b) {
        return a.period.size() != b.period.size() ? a.period.size() < b.period.size()
                                                  : a.period < b.period;
    };
    std::stable_sort(draws.begin(), draws.end(), byPeriod);
    const auto samePeriod = [](const Draw& a, const Draw& b) { return a.period == b.period; };
    // stable_sort keeps repeated periods in their input order, so unique keeps the first row of
    // each.
    draws.erase(std::unique(draws.begin(), draws.end(), samePeriod), draws.end());
    return draws;
}

} // namespace ssq::statistics
