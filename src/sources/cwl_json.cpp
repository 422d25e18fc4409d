#include "sources/cwl_json.h"

#include "draw/number_text.h"
#include "sources/json_fields.h"
#include "sources/prize_fields.h"

namespace ssq::sources {

std::string cwlPageQuery(std::int32_t issueStart, std::int32_t issueEnd, int pageNo, int pageSize) {
    return std::string(kCwlPath) + "?name=ssq&issueStart=" + std::to_string(issueStart) +
           "&issueEnd=" + std::to_string(issueEnd) + "&pageNo=" + std::to_string(pageNo) +
           "&pageSize=" + std::to_string(pageSize) + "&systemType=PC";
}

Result<SourceAnswer> parseCwlPage(std::string_view body) {
    const nlohmann::json doc = parseAnswer(body);
    if (doc.is_discarded() || !doc.is_object())
        return fail("not a JSON object");
    const auto state = fieldCount(doc, "state", -1);
    if (!state || *state != 0) {
        const auto message = fieldText(doc, "message");
        return fail("state not 0" + (message ? ": " + *message : std::string()));
    }
    const auto pages = fieldCount(doc, "pageCount", 1);
    const auto result = doc.find("result");
    if (!pages || result == doc.end() || !result->is_array())
        return fail("no result list");
    SourceAnswer answer;
    answer.pages = static_cast<int>(*pages);
    for (const nlohmann::json& row : *result) {
        if (!row.is_object())
            return fail("a row is not an object");
        draw::Draw d;
        const auto code = fieldText(row, "code");
        const auto date = fieldText(row, "date");
        const auto reds = fieldText(row, "red");
        const auto blue = fieldText(row, "blue");
        if (!code || !draw::readPeriod(*code, d.period))
            return fail("a row without a valid code");
        const std::string who = "code " + *code + ": ";
        if (!date || !reds || !blue)
            return fail(who + "missing field");
        // "2023-10-15(日)": the weekday in brackets is dropped.
        const std::size_t bracket = date->find('(');
        if (bracket != std::string::npos && bracket != 10)
            return fail(who + "date unreadable");
        d.date = date->substr(0, bracket);
        if (!readSixNumbers(*reds, ',', d.reds) || !draw::readBall(*blue, d.blue))
            return fail(who + "numbers unreadable");
        if (!draw::readAmount(fieldText(row, "sales").value_or(""), d.sales) ||
            !draw::readAmount(fieldText(row, "poolmoney").value_or(""), d.pool))
            return fail(who + "amount unreadable");
        if (const Result<> prizes = readCwlPrizes(row, d.prizes); !prizes)
            return fail(who + prizes.error());
        answer.draws.push_back(std::move(d));
    }
    return answer;
}

} // namespace ssq::sources
