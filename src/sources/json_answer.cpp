/*
 * Turns one page of a JSON service's answer into draws. parseJsonAnswer parses the body, checks
 * the status with the format's own test, reads the page count and the row list, and then builds
 * each row through drawOfRow. Every field is found under the name the JsonAnswerFormat gives. The
 * first row that fails refuses the whole page. When a row's numbers do not read as 双色球's but do
 * fit 大乐透's two zones, the error says which game's numbers they are.
 */
#include "sources/json_answer.h"

#include "draw/number_text.h"
#include "sources/json_fields.h"

#include <algorithm>
#include <vector>

namespace ssq::sources {
namespace {

// The numbers of `text` separated by `separator` fill `zone` of a draw:
// zone.drawn different numbers of 1..zone.numbers.
bool fillsZone(std::string_view text, char separator, const draw::Zone& zone) {
    std::vector<int> numbers;
    // Going to `at == size` reads the piece after the last separator. With "01,02" and ',': the
    // pieces are "01" at 0..2 and "02" at 3..5, then `at` becomes 6 and the loop ends. A trailing
    // separator leaves an empty last piece for readBall.
    for (std::size_t at = 0; at <= text.size();) {
        const std::size_t end = std::min(text.find(separator, at), text.size());
        int ball = 0;
        if (!draw::readBall(text.substr(at, end - at), ball) || ball < 1 || ball > zone.numbers)
            return false;
        numbers.push_back(ball);
        at = end + 1;
    }
    // Sorting lets adjacent_find catch a repeated number. The count must also equal zone.drawn
    // exactly.
    std::ranges::sort(numbers);
    return static_cast<int>(numbers.size()) == zone.drawn &&
           std::ranges::adjacent_find(numbers) == numbers.end();
}

// A row's draw, or why it is not one (naming the row's period once read).
Result<draw::Draw> drawOfRow(const nlohmann::json& row, const JsonAnswerFormat& format) {
    draw::Draw d;
    const auto period = fieldText(row, format.period);
    const auto date = fieldText(row, format.date);
    const auto reds = fieldText(row, format.reds);
    const auto blue = fieldText(row, format.blue);
    // The period is read first because every later message names it.
    if (!period || !draw::readPeriod(*period, d.period))
        return fail(std::string("有一行没有有效的 ") + format.period);
    const std::string who = std::string(format.period) + " " + *period + "：";
    if (!date || !reds || !blue)
        return fail(who + "缺少字段");
    // The bracket may only follow a full "YYYY-MM-DD". With "2023-10-15(日)" it sits at 10, and the
    // date kept is "2023-10-15". With npos, substr keeps the whole text.
    const std::size_t bracket = format.weekdayAfterDate ? date->find('(') : std::string::npos;
    if (bracket != std::string::npos && bracket != 10)
        return fail(who + "日期无法读取");
    d.date = date->substr(0, bracket);
    if (!readDrawnReds(*reds, format.redSeparator, d.reds) || !draw::readBall(*blue, d.blues[0])) {
        // 大乐透's five and two numbers (its answer, or one changed by hand) are named so.
        const draw::Game& dlt = draw::dltGame();
        // The blue field is split with the red separator here, so it can hold 大乐透's two back
        // numbers.
        if (fillsZone(*reds, format.redSeparator, dlt.front) &&
            fillsZone(*blue, format.redSeparator, dlt.back))
            return fail(who + "号码“" + *reds + " + " + *blue + "”" +
                        draw::otherGamesNumbersText(dlt, draw::ssqGame()));
        return fail(who + "号码无法读取");
    }
    if (!draw::readAmount(fieldText(row, format.sales).value_or(""), d.sales) ||
        !draw::readAmount(fieldText(row, format.pool).value_or(""), d.pool))
        return fail(who + "金额无法读取");
    // The format's own reader fills the draw's prize table. Its reason is prefixed with the
    // period.
    if (const Result<> prizes = format.prizes(row, d.prizes); !prizes)
        return fail(who + prizes.error());
    return d;
}

} // namespace

Result<SourceAnswer> parseJsonAnswer(std::string_view body, const JsonAnswerFormat& format) {
    const nlohmann::json doc = parseAnswer(body);
    if (doc.is_discarded() || !doc.is_object())
        return fail("不是 JSON 对象");
    if (const Result<> status = format.status(doc); !status)
        return fail(status.error());
    // A missing page count means one page. A present but unreadable count refuses the answer.
    const auto pages = fieldCount(doc, format.pages, 1);
    const auto rows = doc.find(format.rows);
    if (!pages || rows == doc.end() || !rows->is_array())
        return fail(std::string("没有 ") + format.rows + " 列表");
    SourceAnswer answer;
    answer.pages = static_cast<int>(*pages);
    // A single non-object row refuses the page, as does any row drawOfRow rejects.
    for (const nlohmann::json& row : *rows) {
        if (!row.is_object())
            return fail("有一行不是 JSON 对象");
        Result<draw::Draw> d = drawOfRow(row, format);
        if (!d)
            return fail(d.error());
        answer.draws.push_back(std::move(*d));
    }
    return answer;
}

} // namespace ssq::sources
