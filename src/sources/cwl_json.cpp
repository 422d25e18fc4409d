/*
 * Builds the query for one page of the centre's draw notices and parses its answer with the shared
 * JSON answer reader. kCwlAnswer supplies the field names that reader uses.
 */
#include "sources/cwl_json.h"

#include "sources/json_answer.h"
#include "sources/json_fields.h"
#include "sources/prize_fields.h"

namespace ssq::sources {
namespace {

// state 0, or its message.
Result<> cwlStatus(const nlohmann::json& answer) {
    // A missing state reads as -1, so such an answer fails like a nonzero state; a message, when
    // present, follows after a colon.
    const auto state = fieldCount(answer, "state", -1);
    if (!state || *state != 0) {
        const auto message = fieldText(answer, "message");
        return fail("state not 0" + (message ? ": " + *message : std::string()));
    }
    return {};
}

// weekdayAfterDate means the date carries a weekday after it; reds arrive as one comma-separated
// field.
constexpr JsonAnswerFormat kCwlAnswer{
    .status = cwlStatus,
    .pages = "pageCount",
    .rows = "result",
    .period = "code",
    .date = "date",
    .weekdayAfterDate = true,
    .reds = "red",
    .redSeparator = ',',
    .blue = "blue",
    .sales = "sales",
    .pool = "poolmoney",
    .prizes = readCwlPrizes,
};

} // namespace

std::string cwlPageQuery(std::int32_t issueStart, std::int32_t issueEnd, int pageNo, int pageSize) {
    return std::string(kCwlPath) + "?name=ssq&issueStart=" + std::to_string(issueStart) +
           "&issueEnd=" + std::to_string(issueEnd) + "&pageNo=" + std::to_string(pageNo) +
           "&pageSize=" + std::to_string(pageSize) + "&systemType=PC";
}

Result<SourceAnswer> parseCwlPage(std::string_view body) {
    return parseJsonAnswer(body, kCwlAnswer);
}

} // namespace ssq::sources
