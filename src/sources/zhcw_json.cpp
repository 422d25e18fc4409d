/*
 * Reads the zhcw JSON service. zhcwPageQuery builds the path and query for one page of a period
 * range. parseZhcwPage hands a page's body to the shared JSON reader, together with a table that
 * names this service's fields. That table also carries zhcwStatus, which passes only resCode
 * "000000" and otherwise fails with the code and any resCodeMsg.
 */
#include "sources/zhcw_json.h"

#include "sources/json_answer.h"
#include "sources/json_fields.h"
#include "sources/prize_fields.h"

namespace ssq::sources {
namespace {

// resCode "000000", or the code and its message.
Result<> zhcwStatus(const nlohmann::json& answer) {
    const auto code = fieldText(answer, "resCode");
    if (!code)
        return fail("no resCode");
    // Any other code fails, and the message is added after a space only when resCodeMsg reads as
    // text.
    if (*code != "000000") {
        const auto message = fieldText(answer, "resCodeMsg");
        return fail("resCode " + *code + (message ? " " + *message : std::string()));
    }
    return {};
}

// Field names of a zhcw answer: the reds come as one text split at spaces, and no weekday follows
// the date.
constexpr JsonAnswerFormat kZhcwAnswer{
    .status = zhcwStatus,
    .pages = "pages",
    .rows = "data",
    .period = "issue",
    .date = "openTime",
    .weekdayAfterDate = false,
    .reds = "frontWinningNum",
    .redSeparator = ' ',
    .blue = "backWinningNum",
    .sales = "saleMoney",
    .pool = "prizePoolMoney",
    .prizes = readZhcwPrizes,
};

} // namespace

std::string zhcwPageQuery(std::int32_t startIssue, std::int32_t endIssue, int pageNum, int pageSize,
                          const std::string& tt) {
    // The numbers go in through std::to_string and tt goes in unescaped, so the caller must pass a
    // tt that needs no URL encoding.
    return std::string(kZhcwPath) +
           "?transactionType=10001001&lotteryId=1&type=1&startIssue=" + std::to_string(startIssue) +
           "&endIssue=" + std::to_string(endIssue) + "&pageNum=" + std::to_string(pageNum) +
           "&pageSize=" + std::to_string(pageSize) + "&tt=" + tt;
}

Result<SourceAnswer> parseZhcwPage(std::string_view body) {
    return parseJsonAnswer(body, kZhcwAnswer);
}

} // namespace ssq::sources
