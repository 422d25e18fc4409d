#include "sources/zhcw_json.h"

#include "draw/number_text.h"
#include "sources/json_fields.h"
#include "sources/prize_fields.h"

namespace ssq::sources {

std::string zhcwPageQuery(std::int32_t startIssue, std::int32_t endIssue, int pageNum, int pageSize,
                          const std::string& tt) {
    return std::string(kZhcwPath) +
           "?transactionType=10001001&lotteryId=1&type=1&startIssue=" + std::to_string(startIssue) +
           "&endIssue=" + std::to_string(endIssue) + "&pageNum=" + std::to_string(pageNum) +
           "&pageSize=" + std::to_string(pageSize) + "&tt=" + tt;
}

Result<SourceAnswer> parseZhcwPage(std::string_view body) {
    const nlohmann::json doc = parseAnswer(body);
    if (doc.is_discarded() || !doc.is_object())
        return fail("not a JSON object");
    const auto code = fieldText(doc, "resCode");
    if (!code)
        return fail("no resCode");
    if (*code != "000000") {
        const auto message = fieldText(doc, "resCodeMsg");
        return fail("resCode " + *code + (message ? " " + *message : std::string()));
    }
    const auto pages = fieldCount(doc, "pages", 1);
    const auto data = doc.find("data");
    if (!pages || data == doc.end() || !data->is_array())
        return fail("no data list");
    SourceAnswer answer;
    answer.pages = static_cast<int>(*pages);
    for (const nlohmann::json& row : *data) {
        if (!row.is_object())
            return fail("a row is not an object");
        draw::Draw d;
        const auto issue = fieldText(row, "issue");
        const auto date = fieldText(row, "openTime");
        const auto reds = fieldText(row, "frontWinningNum");
        const auto blue = fieldText(row, "backWinningNum");
        if (!issue || !draw::readPeriod(*issue, d.period))
            return fail("a row without a valid issue");
        const std::string who = "issue " + *issue + ": ";
        if (!date || !reds || !blue)
            return fail(who + "missing field");
        d.date = *date;
        if (!readSixNumbers(*reds, ' ', d.reds) || !draw::readBall(*blue, d.blue))
            return fail(who + "numbers unreadable");
        if (!draw::readAmount(fieldText(row, "saleMoney").value_or(""), d.sales) ||
            !draw::readAmount(fieldText(row, "prizePoolMoney").value_or(""), d.pool))
            return fail(who + "amount unreadable");
        if (const Result<> prizes = readZhcwPrizes(row, d.prizes); !prizes)
            return fail(who + prizes.error());
        answer.draws.push_back(std::move(d));
    }
    return answer;
}

} // namespace ssq::sources
