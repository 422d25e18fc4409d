#include "store/bundled_history.h"

#include "bundled_history_data.h"

#include "draw/draw_check.h"
#include "draw/number_text.h"

namespace ssq::store {
namespace {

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

// The draw's own columns, before its prize table.
constexpr std::size_t kDrawColumns = 11;

} // namespace

HistoryRead readBundledHistory(std::string_view text) {
    HistoryRead result;
    std::size_t lineNo = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++lineNo;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.empty() || (lineNo == 1 && line.substr(0, 5) == "issue"))
            continue;
        const auto fail = [&](const std::string& why) {
            result.draws.clear();
            result.error = "line " + std::to_string(lineNo) + ": " + why;
            return result;
        };
        const std::vector<std::string_view> c = splitLine(line);
        if (c.size() != kDrawColumns && c.size() != kDrawColumns + 2 * draw::PrizeLevels)
            return fail("expected 11 or 25 fields");
        draw::Draw d;
        if (c[0].size() != 5 || !draw::readShortOrLongPeriod(c[0], d.period))
            return fail("issue is not five digits");
        d.date = std::string(c[1]);
        for (std::size_t i = 0; i < d.reds.size(); ++i)
            if (!draw::readBall(c[2 + i], d.reds[i]))
                return fail("red is not a number");
        if (!draw::readBall(c[8], d.blue))
            return fail("blue is not a number");
        if (!draw::readAmount(c[9], d.sales) || !draw::readAmount(c[10], d.pool))
            return fail("amount is not a number");
        for (std::size_t at = kDrawColumns; at < c.size(); at += 2) {
            draw::PrizeLevel& level = d.prizes.levels[(at - kDrawColumns) / 2];
            if (!draw::readAmount(c[at], level.winners) ||
                !draw::readAmount(c[at + 1], level.amount))
                return fail("prize is not a number");
        }
        result.draws.push_back(std::move(d));
    }
    if (const Result<> checked = draw::checkAnswer(result.draws, 0); !checked) {
        result.draws.clear();
        result.error = checked.error();
    }
    return result;
}

std::string_view bundledHistoryText() {
    return {reinterpret_cast<const char*>(kBundledHistoryBytes), sizeof kBundledHistoryBytes};
}

const HistoryRead& bundledHistory() {
    static const HistoryRead read = readBundledHistory(bundledHistoryText());
    return read;
}

} // namespace ssq::store
