#include "sources/text_history.h"

#include "draw/number_text.h"
#include "sources/prize_fields.h"

#include <algorithm>
#include <optional>
#include <span>
#include <vector>

namespace ssq::sources {
namespace {

std::vector<std::string_view> splitSpaces(std::string_view line, std::size_t count) {
    std::vector<std::string_view> fields;
    fields.reserve(count);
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

// Calls `take` with each line of a body, without its line end.
template <typename Take> void eachLine(std::string_view body, Take take) {
    std::size_t at = 0;
    while (at < body.size()) {
        std::size_t end = body.find('\n', at);
        if (end == std::string_view::npos)
            end = body.size();
        std::string_view line = body.substr(at, end - at);
        at = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        take(line);
    }
}

std::size_t fieldCount(std::string_view line) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < line.size(); ++i)
        count += line[i] != ' ' && line[i] != '\t' &&
                 (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t');
    return count;
}

// One non-empty line of `count` fields of a file whose lines have `columns`
// fields, read into a draw.
Result<draw::Draw> readLine(std::string_view line, std::size_t count, std::size_t columns) {
    // period, date, 6 reds, blue, 6 reds drawn, sales, pool; then the prize
    // table: 6 levels (29 fields) or 7 with 福运奖 (31).
    if (count < kDrawFields)
        return fail("字段太少");
    if (count != kDrawFields && count != kDrawFields + 12 && count != kDrawFields + 14)
        return fail(std::to_string(count) + " 个字段，应为 17、29 或 31 个");
    if (count != columns)
        return fail(std::to_string(count) + " 个字段，而文件的行有 " + std::to_string(columns) +
                    " 个：这一行被截断了");
    const std::vector<std::string_view> f = splitSpaces(line, count);
    draw::Draw d;
    if (!draw::readPeriod(f[0], d.period))
        return fail("没有期号");
    d.date = std::string(f[1]);
    std::array<int, draw::RedsPerDraw> drawn{};
    for (std::size_t i = 0; i < drawn.size(); ++i)
        if (!draw::readBall(f[2 + i], d.reds[i]) || !draw::readBall(f[9 + i], drawn[i]))
            return fail("号码无法读取");
    if (!draw::readBall(f[8], d.blues[0]))
        return fail("蓝球无法读取");
    std::sort(drawn.begin(), drawn.end());
    if (drawn != d.reds)
        return fail("出球顺序的红球与排好序的红球不一致");
    const std::span<const std::string_view> money(f.begin() + 15, f.end());
    // The first year's lines give 0 for every amount: not known, not zero.
    if (std::all_of(money.begin(), money.end(), [](std::string_view v) { return v == "0"; }))
        return d;
    if (!draw::readAmount(f[15], d.sales) || !draw::readAmount(f[16], d.pool))
        return fail("金额无法读取");
    if (const Result<> prizes = readTextPrizes(money.subspan(2), d.prizes); !prizes)
        return fail(prizes.error());
    return d;
}

} // namespace

Result<SourceAnswer> parseTextHistory(std::string_view body) {
    // Every line of a file has the same columns; a line with fewer than the
    // others was cut off (a transfer broken off, a file being rewritten) even
    // when what is left reads as numbers ("... 351000000 66" for a pool of
    // 661000000), so the file is refused.
    std::size_t columns = 0;
    eachLine(body,
             [&columns](std::string_view line) { columns = std::max(columns, fieldCount(line)); });
    SourceAnswer answer;
    answer.draws.reserve(static_cast<std::size_t>(std::ranges::count(body, '\n')) + 1);
    std::size_t lineNo = 0;
    std::optional<Failure> failed;
    eachLine(body, [&](std::string_view line) {
        ++lineNo;
        const std::size_t count = failed ? 0 : fieldCount(line);
        if (count == 0)
            return;
        Result<draw::Draw> d = readLine(line, count, columns);
        if (d)
            answer.draws.push_back(std::move(*d));
        else
            failed = fail("第 " + std::to_string(lineNo) + " 行：" + d.error());
    });
    if (failed)
        return *failed;
    // The file has held draws since 2003: an answer without one (an empty
    // body) is no answer.
    if (answer.draws.empty())
        return fail("文件里没有开奖");
    return answer;
}

} // namespace ssq::sources
