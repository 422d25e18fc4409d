#pragma once
// What the tests need to know of the bundled history, read from the bundled
// file itself, so that a new copy of the data changes no test: its draws by
// the program's one reader, its rows as the draw table shows them by a plain
// reading apart from that reader, and believable draws after its last one.

#include "draw/draw.h"
#include "draw/game_rules.h"
#include "draw/number_text.h"
#include "store/bundled_history.h"

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <span>
#include <sstream>
#include <string>
#include <vector>

namespace ssq::test {

// The bundled draws, oldest first.
inline const std::vector<draw::Draw>& realHistory() {
    return *store::bundledHistory();
}

inline int bundledCount() {
    return static_cast<int>(realHistory().size());
}

inline int bundledFirstPeriod() {
    return realHistory().front().period;
}

inline int bundledLastPeriod() {
    return realHistory().back().period;
}

// The draws of the bundled history read here, apart from its reader: date,
// period, six reds, blue and sales as the draw table shows them (columns
// 1 .. 10), oldest first.
inline std::vector<std::vector<std::string>> historyRows() {
    std::vector<std::vector<std::string>> rows;
    std::istringstream in{std::string(store::bundledHistoryText())};
    std::string line;
    std::getline(in, line); // the column names
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::vector<std::string> f;
        std::stringstream fields(line);
        for (std::string cell; std::getline(fields, cell, ',');)
            f.push_back(cell);
        std::int32_t period = 0;
        std::int64_t sales = 0;
        if (f.size() < 10 || !draw::readShortOrLongPeriod(f[0], period) ||
            !draw::readDigits(f[9], sales))
            continue;
        std::vector<std::string> row{f[1], std::to_string(period)};
        for (int i = 2; i <= 8; ++i)
            row.push_back((f[i].size() == 1 ? "0" : "") + f[i]);
        row.push_back(draw::groupThousands(sales));
        rows.push_back(std::move(row));
    }
    return rows;
}

// The period and date of a believable draw `k` draws after the game's
// bundled history (k = 1: the next one): each on the next day the game
// draws, the period numbered on, from 001 again in a new year.
struct LaterDraw {
    std::int32_t period = 0;
    std::string date; // YYYY-MM-DD
};

inline LaterDraw drawAfterBundled(int k, draw::GameId game = draw::GameId::Ssq) {
    using namespace std::chrono;
    const std::vector<draw::Draw>& history = *store::bundledHistory(game);
    const std::span<const weekday> drawDays = draw::game(game).drawDays;
    int y = 0;
    unsigned m = 0;
    unsigned d = 0;
    std::sscanf(history.back().date.c_str(), "%d-%u-%u", &y, &m, &d);
    sys_days day{year{y} / month{m} / d};
    std::int32_t period = history.back().period;
    for (int i = 0; i < k; ++i) {
        const int before = static_cast<int>(year_month_day{day}.year());
        do
            day += days{1};
        while (std::ranges::find(drawDays, weekday{day}) == drawDays.end());
        const int now = static_cast<int>(year_month_day{day}.year());
        period = now == before ? period + 1 : now * 1000 + 1;
    }
    const year_month_day date{day};
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    return {period, text};
}

} // namespace ssq::test
