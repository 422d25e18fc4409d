/*
 * Parses the compiled-in draw histories into lists of Draw. readBundledHistory walks the text line
 * by line, splits each line on commas, fills a blank draw of the game from the cells, and fails
 * the whole read on the first bad line, then checks the finished list as one answer.
 * bundledHistory parses each game's bytes once and keeps the result, failure included, for later
 * calls.
 */
#include "store/bundled_history.h"

#include "bundled_dlt_history_data.h"
#include "bundled_ssq_history_data.h"

#include "draw/draw_check.h"
#include "draw/number_text.h"

#include <algorithm>

namespace ssq::store {
namespace {

// Every comma ends a cell, so empty cells are kept: "1,,2" gives three cells, the middle one
// empty, and a line without commas is one cell. The last cell runs to the end because substr
// clamps the npos-based length.
std::vector<std::string_view> splitLine(std::string_view line) {
    std::vector<std::string_view> cells;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = line.find(',', start);
        cells.push_back(line.substr(start, comma - start));
        if (comma == std::string_view::npos)
            return cells;
        start = comma + 1;
    }
}

} // namespace

Result<std::vector<draw::Draw>> readBundledHistory(std::string_view text, draw::GameId game) {
    const draw::Game& rules = draw::game(game);
    const std::size_t fronts = static_cast<std::size_t>(rules.front.drawn);
    const std::size_t backs = static_cast<std::size_t>(rules.back.drawn);
    // The draw's own columns, before its prize table: issue, date, the
    // numbers, sales and pool.
    const std::size_t drawColumns = 2 + fronts + backs + 2;
    // For a game drawing 6 front and 1 back numbers, drawColumns is 2 + 6 + 1 + 2 = 11, and each
    // prize level adds a winners cell and an amount cell.
    const std::size_t withPrizes = drawColumns + 2 * static_cast<std::size_t>(rules.tableLevels);
    std::vector<draw::Draw> draws;
    // One entry per newline, plus a last line without one, is an upper bound on the draws.
    draws.reserve(static_cast<std::size_t>(std::ranges::count(text, '\n')) + 1);
    std::size_t lineNo = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++lineNo;
        // Lines ending in CRLF read like LF lines.
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        // Blank lines are skipped anywhere; a header is skipped only as the first line.
        if (line.empty() || (lineNo == 1 && line.substr(0, 5) == "issue"))
            continue;
        const auto damaged = [lineNo](const std::string& why) {
            return fail("line " + std::to_string(lineNo) + ": " + why);
        };
        const std::vector<std::string_view> c = splitLine(line);
        if (c.size() != drawColumns && c.size() != withPrizes)
            return damaged("expected " + std::to_string(drawColumns) + " or " +
                           std::to_string(withPrizes) + " fields");
        draw::Draw d = draw::blankDraw(game);
        if (c[0].size() != 5 || !draw::readShortOrLongPeriod(c[0], d.period))
            return damaged("issue is not five digits");
        d.date = std::string(c[1]);
        for (std::size_t i = 0; i < fronts; ++i)
            if (!draw::readBall(c[2 + i], d.reds[i]))
                return damaged("red is not a number");
        for (std::size_t i = 0; i < backs; ++i)
            if (!draw::readBall(c[2 + fronts + i], d.blues[i]))
                return damaged("blue is not a number");
        if (!draw::readAmount(c[2 + fronts + backs], d.sales) ||
            !draw::readAmount(c[3 + fronts + backs], d.pool))
            return damaged("amount is not a number");
        for (std::size_t at = drawColumns; at < c.size(); at += 2) {
            // Cells from drawColumns on come in pairs: with 11 draw columns, cells 11 and 12 fill
            // level 0, and cells 13 and 14 fill level 1.
            draw::PrizeLevel& level = d.prizes.levels[(at - drawColumns) / 2];
            if (!draw::readAmount(c[at], level.winners) ||
                !draw::readAmount(c[at + 1], level.amount))
                return damaged("prize is not a number");
        }
        draws.push_back(std::move(d));
    }
    // Checked whatever the day: a clock that is behind does not make the
    // bundled history unreadable (its draws after that day wait for it when
    // seeded, user_store.h).
    if (const Result<> checked = draw::checkAnswer(draws, 0, draw::kNoDayBound); !checked)
        return fail(checked.error());
    return draws;
}

std::string_view bundledHistoryText(draw::GameId game) {
    if (game == draw::GameId::Dlt)
        return {reinterpret_cast<const char*>(kBundledDltHistoryBytes),
                sizeof kBundledDltHistoryBytes};
    // Any game other than GameId::Dlt reads the kBundledSsqHistoryBytes array.
    return {reinterpret_cast<const char*>(kBundledSsqHistoryBytes), sizeof kBundledSsqHistoryBytes};
}

const Result<std::vector<draw::Draw>>& bundledHistory(draw::GameId game) {
    // Each read once, when first asked for.
    if (game == draw::GameId::Dlt) {
        // A function-local static is initialised on the first call, once even across threads, and
        // a failed read is kept as well, so it is not retried.
        static const Result<std::vector<draw::Draw>> dlt =
            readBundledHistory(bundledHistoryText(game), game);
        return dlt;
    }
    static const Result<std::vector<draw::Draw>> ssq =
        readBundledHistory(bundledHistoryText(game), game);
    return ssq;
}

} // namespace ssq::store
