#include "sources/text_history.h"

#include "draw/number_text.h"
#include "sources/prize_fields.h"

#include <algorithm>
#include <span>
#include <vector>

namespace ssq::sources {
namespace {

std::vector<std::string_view> splitSpaces(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && (line[at] == ' ' || line[at] == '\t'))
            ++at;
        std::size_t end = at;
        while (end < line.size() && line[end] != ' ' && line[end] != '\t')
            ++end;
        if (end > at)
            fields.push_back(line.substr(at, end - at));
        at = end;
    }
    return fields;
}

// Fields of a line before its prize table.
constexpr std::size_t kDrawFields = 17;

} // namespace

Result<SourceAnswer> parseTextHistory(std::string_view body) {
    SourceAnswer answer;
    std::size_t lineNo = 0, at = 0;
    while (at < body.size()) {
        std::size_t end = body.find('\n', at);
        if (end == std::string_view::npos)
            end = body.size();
        std::string_view line = body.substr(at, end - at);
        at = end + 1;
        ++lineNo;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        const std::vector<std::string_view> f = splitSpaces(line);
        if (f.empty())
            continue;
        const std::string who = "line " + std::to_string(lineNo) + ": ";
        // period, date, 6 reds, blue, 6 reds drawn, sales, pool; then the prize
        // table: 6 levels (29 fields) or 7 with 福运奖 (31).
        if (f.size() < kDrawFields)
            return fail(who + "too few fields");
        if (f.size() != kDrawFields && f.size() != kDrawFields + 12 && f.size() != kDrawFields + 14)
            return fail(who + std::to_string(f.size()) + " fields, not 17, 29 or 31");
        draw::Draw d;
        if (!draw::readPeriod(f[0], d.period))
            return fail(who + "no period");
        d.date = std::string(f[1]);
        std::array<int, draw::RedsPerDraw> drawn{};
        for (std::size_t i = 0; i < drawn.size(); ++i)
            if (!draw::readBall(f[2 + i], d.reds[i]) || !draw::readBall(f[9 + i], drawn[i]))
                return fail(who + "numbers unreadable");
        if (!draw::readBall(f[8], d.blue))
            return fail(who + "blue unreadable");
        std::sort(drawn.begin(), drawn.end());
        if (drawn != d.reds)
            return fail(who + "reds in drawing order differ from the sorted reds");
        const std::span<const std::string_view> money(f.begin() + 15, f.end());
        // The first year's lines give 0 for every amount: not known, not zero.
        if (std::all_of(money.begin(), money.end(), [](std::string_view v) { return v == "0"; })) {
            answer.draws.push_back(std::move(d));
            continue;
        }
        if (!draw::readAmount(f[15], d.sales) || !draw::readAmount(f[16], d.pool))
            return fail(who + "amount unreadable");
        if (const Result<> prizes = readTextPrizes(money.subspan(2), d.prizes); !prizes)
            return fail(who + prizes.error());
        answer.draws.push_back(std::move(d));
    }
    // The file has held draws since 2003: an answer without one (an empty
    // body) is no answer.
    if (answer.draws.empty())
        return fail("no draw in the file");
    return answer;
}

} // namespace ssq::sources
