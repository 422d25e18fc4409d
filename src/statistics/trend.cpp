/*
 * Builds the trend table in a single pass over the whole history. Each zone has a ZoneWalk holding
 * one ColumnWalk per number. Every draw, in range or not, steps all the walks, so omissions carry
 * over from before the range. Only draws at or after table.first add to the column figures and
 * produce a row. After the pass, finishColumns derives each average omission from the counts, and
 * the range's first and last periods are filled in.
 */
#include "statistics/trend.h"

#include <algorithm>

namespace ssq::statistics {
namespace {

// Running figures of one number while the draws are walked once.
struct ColumnWalk {
    int omission = 0;
    int streak = 0;

    // Steps over one draw; `inRange` adds it to the figures.
    int step(bool drawn, bool inRange, ColumnFigures& figures) {
        // A drawn number resets its gap and extends its run; an undrawn one grows its gap and ends
        // its run.
        omission = drawn ? 0 : omission + 1;
        streak = drawn ? streak + 1 : 0;
        if (inRange) {
            figures.count += drawn ? 1 : 0;
            // The omission compared here may have begun before the range, so a gap that crosses
            // the range's start counts in full.
            figures.maxOmission = std::max(figures.maxOmission, omission);
            figures.maxStreak = std::max(figures.maxStreak, streak);
            // This is overwritten at every in-range draw, so it ends as the omission at the
            // range's last draw.
            figures.currentOmission = omission;
        }
        return omission;
    }
};

// One zone's walk over the draws: its numbers 1..walks.size().
struct ZoneWalk {
    std::vector<ColumnWalk> walks;
    std::vector<bool> drawn; // [n] for the draw being stepped over

    // drawn has one extra slot so that a number n indexes it directly, with slot 0 unused: 34
    // slots for 33 numbers.
    explicit ZoneWalk(int numbers)
        : walks(static_cast<std::size_t>(numbers)), drawn(static_cast<std::size_t>(numbers) + 1) {}

    template <class Numbers>
    std::vector<int> step(const Numbers& numbers, bool inRange,
                          std::vector<ColumnFigures>& figures) {
        drawn.assign(drawn.size(), false);
        // Numbers outside 1..numbers are skipped, which is how a draw of another game leaves these
        // columns untouched.
        for (int n : numbers)
            if (n >= 1 && static_cast<std::size_t>(n) < drawn.size())
                drawn[static_cast<std::size_t>(n)] = true;
        std::vector<int> omissions(walks.size());
        for (std::size_t i = 0; i < walks.size(); ++i)
            omissions[i] = walks[i].step(drawn[i + 1], inRange, figures[i]);
        return omissions;
    }
};

// Mean gap: 100 draws with 19 hits gives (100 - 19) / 20 = 4.05. A number never drawn gets 100 /
// 1.
void finishColumns(std::span<ColumnFigures> columns, std::size_t draws) {
    for (ColumnFigures& c : columns)
        c.averageOmission = static_cast<double>(static_cast<int>(draws) - c.count) / (c.count + 1);
}

} // namespace

TrendTable buildTrend(draw::GameId game, std::span<const draw::Draw> history, std::size_t first) {
    const draw::Game& rules = draw::game(game);
    TrendTable table;
    table.game = game;
    // Clamping keeps first within the history, so the subtraction in reserve cannot wrap, and a
    // first past the end just gives an empty range.
    table.first = std::min(first, history.size());
    table.red.resize(static_cast<std::size_t>(rules.front.numbers));
    table.blue.resize(static_cast<std::size_t>(rules.back.numbers));
    table.rows.reserve(history.size() - table.first);
    ZoneWalk front(rules.front.numbers);
    ZoneWalk back(rules.back.numbers);
    for (std::size_t i = 0; i < history.size(); ++i) {
        const draw::Draw& draw = history[i];
        const bool inRange = i >= table.first;
        TrendRow row;
        row.redOmission = front.step(draw.reds, inRange, table.red);
        row.blueOmission = back.step(draw.blues, inRange, table.blue);
        // Draws before the range only advance the walks; their row is dropped.
        if (!inRange)
            continue;
        for (int red : draw.reds) {
            row.sum += red;
            row.odd += red % 2;
        }
        // An empty reds list leaves span at 0 instead of dereferencing minmax_element's end.
        if (!draw.reds.empty()) {
            const auto [low, high] = std::minmax_element(draw.reds.begin(), draw.reds.end());
            row.span = *high - *low;
        }
        table.rows.push_back(std::move(row));
    }
    finishColumns(table.red, table.rows.size());
    finishColumns(table.blue, table.rows.size());
    if (!table.rows.empty()) {
        table.firstPeriod = history[table.first].period;
        table.lastPeriod = history.back().period;
    }
    return table;
}

TrendTable buildTrend(std::span<const draw::Draw> history, std::size_t first) {
    return buildTrend(history.empty() ? draw::GameId::Ssq : history.front().game, history, first);
}

// For example, size 120 with count 100 gives 20; count 0 or 150 gives 0, meaning all draws.
std::size_t lastDrawsStart(std::size_t size, std::size_t count) {
    return count == 0 || count >= size ? 0 : size - count;
}

std::string oddEvenText(int odd, draw::GameId game) {
    // The even count is the zone's drawn count minus the odd ones: 4 odd of 6 gives "4:2".
    return std::to_string(odd) + ":" + std::to_string(draw::game(game).front.drawn - odd);
}

} // namespace ssq::statistics
