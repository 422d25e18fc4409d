#include "sources/json_answer.h"

#include "draw/number_text.h"
#include "sources/json_fields.h"

namespace ssq::sources {
namespace {

// A row's draw, or why it is not one (naming the row's period once read).
Result<draw::Draw> drawOfRow(const nlohmann::json& row, const JsonAnswerFormat& format) {
    draw::Draw d;
    const auto period = fieldText(row, format.period);
    const auto date = fieldText(row, format.date);
    const auto reds = fieldText(row, format.reds);
    const auto blue = fieldText(row, format.blue);
    if (!period || !draw::readPeriod(*period, d.period))
        return fail(std::string("a row without a valid ") + format.period);
    const std::string who = std::string(format.period) + " " + *period + ": ";
    if (!date || !reds || !blue)
        return fail(who + "missing field");
    const std::size_t bracket = format.weekdayAfterDate ? date->find('(') : std::string::npos;
    if (bracket != std::string::npos && bracket != 10)
        return fail(who + "date unreadable");
    d.date = date->substr(0, bracket);
    if (!readDrawnReds(*reds, format.redSeparator, d.reds) || !draw::readBall(*blue, d.blue))
        return fail(who + "numbers unreadable");
    if (!draw::readAmount(fieldText(row, format.sales).value_or(""), d.sales) ||
        !draw::readAmount(fieldText(row, format.pool).value_or(""), d.pool))
        return fail(who + "amount unreadable");
    if (const Result<> prizes = format.prizes(row, d.prizes); !prizes)
        return fail(who + prizes.error());
    return d;
}

} // namespace

Result<SourceAnswer> parseJsonAnswer(std::string_view body, const JsonAnswerFormat& format) {
    const nlohmann::json doc = parseAnswer(body);
    if (doc.is_discarded() || !doc.is_object())
        return fail("not a JSON object");
    if (const Result<> status = format.status(doc); !status)
        return fail(status.error());
    const auto pages = fieldCount(doc, format.pages, 1);
    const auto rows = doc.find(format.rows);
    if (!pages || rows == doc.end() || !rows->is_array())
        return fail(std::string("no ") + format.rows + " list");
    SourceAnswer answer;
    answer.pages = static_cast<int>(*pages);
    for (const nlohmann::json& row : *rows) {
        if (!row.is_object())
            return fail("a row is not an object");
        Result<draw::Draw> d = drawOfRow(row, format);
        if (!d)
            return fail(d.error());
        answer.draws.push_back(std::move(*d));
    }
    return answer;
}

} // namespace ssq::sources
