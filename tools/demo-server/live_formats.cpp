// The live result formats: 双色球's three, rendered from the same draw
// history as the list pages (the zhcw JSON service, the welfare-lottery
// centre's JSON service and the plain-text history file), and 大乐透's
// sports-lottery interface, from its own.

#include "demo_server.h"

#include "draw/number_text.h"

#include <cstdio>
#include <span>

namespace ssq::demo {
namespace {

// Two-digit numbers with the separator only between them; an empty span gives "".
std::string joined(std::span<const int> reds, char separator) {
    std::string out;
    for (int r : reds) {
        if (!out.empty())
            out.push_back(separator);
        out += draw::twoDigits(r);
    }
    return out;
}

// The front numbers in a drawing order made up from the draw (stable for one
// period).
draw::Balls<draw::MaxFrontDrawn> drawingOrder(const draw::Draw& d) {
    // Rotates the sorted front numbers left by period % 10, taken modulo their count. For example,
    // period 2024037 with six reds 01 05 09 12 20 33 gives a shift of 7 % 6 = 1, so the order is
    // 05 09 12 20 33 01.
    const std::size_t count = d.reds.size();
    const std::size_t shift = static_cast<std::size_t>(d.period % 10) % count;
    draw::Balls<draw::MaxFrontDrawn> out(count);
    for (std::size_t i = 0; i < count; ++i)
        out[i] = d.reds[(i + shift) % count];
    return out;
}

const char* weekdayOf(const std::string& date) {
    // Sakamoto's rule; the date is "YYYY-MM-DD" from the history file.
    static const int t[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    static const char* const names[] = {"日", "一", "二", "三", "四", "五", "六"};
    // A date too short to hold "YYYY-MM-DD", or one with a month outside 1..12, is given 日.
    if (date.size() < 10)
        return names[0];
    int y = std::stoi(date.substr(0, 4));
    const int m = std::stoi(date.substr(5, 2)), dd = std::stoi(date.substr(8, 2));
    if (m < 1 || m > 12)
        return names[0];
    if (m < 3)
        --y;
    // For example, 2024-01-01: January moves y to 2023, and 2023 + 505 − 20 + 5 + 0 + 1 = 2514.
    // 2514 % 7 = 1, which gives 一 (Monday).
    return names[(y + y / 4 - y / 100 + y / 400 + t[m - 1] + dd) % 7];
}

// Used by the text history, whose columns are positional, so a missing amount must still fill its
// place.
std::string orZero(const std::optional<std::int64_t>& amount) {
    return std::to_string(amount.value_or(0));
}

// Used by the JSON services, where a missing amount becomes an empty string.
std::string orEmpty(const std::optional<std::int64_t>& amount) {
    return amount ? std::to_string(*amount) : std::string();
}

std::string groupedOrEmpty(const std::optional<std::int64_t>& amount) {
    return amount ? draw::groupThousands(*amount) : std::string();
}

// One row of prizeLevelList, numbered `row` from 1 in the answer's order;
// `none` is the interface's word for an amount nobody won.
std::string sportteryPrizeRow(int row, const std::string& name, const draw::PrizeLevel& level,
                              const char* none) {
    // Row 3 gives "301", used both as the group string and as the numeric sort.
    const std::string sort = std::to_string(row * 100 + 1);
    // A known amount is grouped. When the amount is unknown but the winner count is known to be 0,
    // the interface's `none` word is used. Otherwise the field is empty, and that includes a
    // winner count that is also unknown.
    const std::string amount = level.amount         ? draw::groupThousands(*level.amount)
                               : level.winners == 0 ? std::string(none)
                                                    : std::string();
    // The total needs both the amount and a nonzero winner count. An amount of 10000 with 3
    // winners gives "30,000"; anything else gives "---".
    const std::string total = level.amount && level.winners
                                  ? draw::groupThousands(*level.amount * *level.winners)
                                  : std::string("---");
    return "{\"awardType\":0,\"group\":\"" + sort +
           "\",\"lotteryCondition\":\"\",\"prizeLevel\":\"" + name + "\",\"sort\":" + sort +
           ",\"stakeAmount\":\"" + amount + "\",\"stakeCount\":\"" + groupedOrEmpty(level.winners) +
           "\",\"totalPrizeamount\":\"" + total + "\"}";
}

// The rows of the levels the table knows something of, each followed by its
// 追加 row where known, as the interface lists them.
std::string sportteryPrizeRows(const draw::PrizeTable& prizes) {
    // Walks levels 1..tableLevels. The 追加 row is tried only up to MaxAdditionalLevels. A level
    // with neither a count nor an amount is skipped, and `row` grows only for rows written, so
    // sort numbers stay consecutive.
    const draw::Game& dlt = draw::dltGame();
    const auto known = [](const draw::PrizeLevel& level) {
        return level.winners.has_value() || level.amount.has_value();
    };
    std::string out;
    int row = 0;
    for (int n = 1; n <= dlt.tableLevels; ++n) {
        const std::string name(dlt.levelName(n));
        for (const bool additional : {false, true}) {
            if (additional && n > draw::MaxAdditionalLevels)
                break;
            const draw::PrizeLevel& level =
                additional ? prizes.additionalLevel(n) : prizes.level(n);
            if (!known(level))
                continue;
            out += row == 0 ? "" : ",";
            // Unwon base levels read "---" and unwon 追加 levels read "-1".
            out += additional ? sportteryPrizeRow(++row, name + "(追加)", level, "-1")
                              : sportteryPrizeRow(++row, name, level, "---");
        }
    }
    return out;
}

} // namespace

std::string renderZhcwPage(const std::vector<draw::Draw>& pageDraws, int pageNum, int pageSize,
                           int total) {
    // Ceiling division: a total of 45 with a page size of 20 gives 3 pages. A page size of 0 gives
    // 0 pages instead of dividing by zero.
    const int pages = pageSize > 0 ? (total + pageSize - 1) / pageSize : 0;
    std::string out = "{\"resCode\":\"000000\",\"resCodeMsg\":\"\",\"pageNum\":\"" +
                      std::to_string(pageNum) + "\",\"pageSize\":\"" + std::to_string(pageSize) +
                      "\",\"total\":\"" + std::to_string(total) + "\",\"pages\":\"" +
                      std::to_string(pages) + "\",\"data\":[";
    bool first = true;
    for (const draw::Draw& d : pageDraws) {
        out += first ? "" : ",";
        first = false;
        // Every field is a quoted string. The back number appears twice, as both sorted and
        // drawing order. winnerDetails is the same fixed first-prize entry for every draw.
        out += "{\"issue\":\"" + std::to_string(d.period) + "\",\"openTime\":\"" + d.date +
               "\",\"frontWinningNum\":\"" + joined(d.reds, ' ') + "\",\"seqFrontWinningNum\":\"" +
               joined(drawingOrder(d), ' ') + "\",\"backWinningNum\":\"" +
               draw::twoDigits(d.blues[0]) + "\",\"seqBackWinningNum\":\"" +
               draw::twoDigits(d.blues[0]) + "\",\"saleMoney\":\"" + orEmpty(d.sales) +
               "\",\"prizePoolMoney\":\"" + orEmpty(d.pool) + "\",\"week\":\"星期" +
               weekdayOf(d.date) +
               "\",\"winnerDetails\":[{\"awardEtc\":\"1\",\"baseBetWinner\":{\"awardNum\":\"3\","
               "\"awardMoney\":\"6000000\"}}]}";
    }
    return out + "]}";
}

std::string renderZhcwError(const std::string& code, const std::string& message) {
    return "{\"resCode\":\"" + code + "\",\"resCodeMsg\":\"" + message +
           "\",\"pageNum\":null,\"pageSize\":null,\"total\":null,\"pages\":null,\"data\":null}";
}

std::string renderCwlPage(const std::vector<draw::Draw>& pageDraws, int pageSize, int total) {
    const int pages = pageSize > 0 ? (total + pageSize - 1) / pageSize : 0;
    // pageNum carries the page count here, and pageNo is always 0, whatever page was served.
    std::string out = "{\"state\":0,\"message\":\"查询成功\",\"total\":" + std::to_string(total) +
                      ",\"pageNum\":" + std::to_string(pages) +
                      ",\"pageNo\":0,\"pageSize\":" + std::to_string(pageSize) +
                      ",\"pageCount\":" + std::to_string(pages) + ",\"result\":[";
    bool first = true;
    for (const draw::Draw& d : pageDraws) {
        out += first ? "" : ",";
        first = false;
        // The weekday appears twice: in parentheses after the date and again in "week".
        // prizegrades is a fixed pair of entries.
        out += "{\"name\":\"双色球\",\"code\":\"" + std::to_string(d.period) +
               "\",\"detailsLink\":\"\","
               "\"date\":\"" +
               d.date + "(" + weekdayOf(d.date) + ")\",\"week\":\"" + weekdayOf(d.date) +
               "\",\"red\":\"" + joined(d.reds, ',') + "\",\"blue\":\"" +
               draw::twoDigits(d.blues[0]) + "\",\"sales\":\"" + orEmpty(d.sales) +
               "\",\"poolmoney\":\"" + orEmpty(d.pool) +
               "\",\"content\":\"\",\"prizegrades\":[{\"type\":1,\"typenum\":\"3\","
               "\"typemoney\":\"6000000\"},{\"type\":7,\"typenum\":\"_\",\"typemoney\":\"_\"}]}";
    }
    return out + "]}";
}

std::string renderCwlError(const std::string& message) {
    // Error answers carry state 1 and an empty result array, not null.
    return "{\"state\":1,\"message\":\"" + message + "\",\"result\":[]}";
}

std::string renderTextHistory(const std::vector<draw::Draw>& oldestFirst) {
    std::string out;
    out.reserve(oldestFirst.size() * 130);
    for (const draw::Draw& d : oldestFirst) {
        // The line order is period, date, sorted reds, blue, drawing order, sales and pool.
        // Missing amounts become 0 so the fixed prize columns after them keep their positions.
        out += std::to_string(d.period) + " " + d.date + " " + joined(d.reds, ' ') + " " +
               draw::twoDigits(d.blues[0]) + " " + joined(drawingOrder(d), ' ') + " " +
               orZero(d.sales) + " " + orZero(d.pool) +
               " 3 6000000 100 200000 1000 3000 50000 200 900000 10 8000000 5\n";
    }
    return out;
}

std::string renderSportteryPage(const std::vector<draw::Draw>& pageDraws, int pageNo, int pageSize,
                                int total) {
    const int pages = pageSize > 0 ? (total + pageSize - 1) / pageSize : 0;
    const draw::Game& dlt = draw::dltGame();
    // emptyFlag is true only when the total is 0, not when this page happens to be empty.
    std::string out =
        "{\"dataFrom\":\"\",\"emptyFlag\":" + std::string(total == 0 ? "true" : "false") +
        ",\"errorCode\":\"0\",\"errorMessage\":\"处理成功\",\"success\":true,"
        "\"value\":{\"list\":[";
    bool first = true;
    for (const draw::Draw& d : pageDraws) {
        out += first ? "" : ",";
        first = false;
        // Front numbers, then back numbers, separated by single spaces.
        const std::string numbers = joined(d.reds, ' ') + " " + joined(d.blues, ' ');
        const std::string unsorted = joined(drawingOrder(d), ' ') + " " + joined(d.blues, ' ');
        // The period goes through publishedPeriod, not std::to_string. The pool carries ".00"
        // after its thousands grouping, and a missing pool leaves the field empty.
        out += "{\"drawFlowFund\":\"0\",\"lotteryDrawNum\":\"" +
               draw::publishedPeriod(dlt, d.period) + "\",\"lotteryDrawResult\":\"" + numbers +
               "\",\"lotteryDrawStatus\":20,\"lotteryDrawTime\":\"" + d.date +
               "\",\"lotteryGameName\":\"超级大乐透\",\"lotteryGameNum\":\"85\","
               "\"lotteryUnsortDrawresult\":\"" +
               unsorted + "\",\"matchList\":[],\"poolBalanceAfterdraw\":\"" +
               (d.pool ? draw::groupThousands(*d.pool) + ".00" : std::string()) +
               "\",\"prizeLevelList\":[" + sportteryPrizeRows(d.prizes) +
               "],\"prizeLevelListRj\":[],\"termList\":[],\"totalSaleAmount\":\"" +
               groupedOrEmpty(d.sales) + "\"}";
    }
    return out + "],\"pageNo\":" + std::to_string(pageNo) +
           ",\"pageSize\":" + std::to_string(pageSize) + ",\"pages\":" + std::to_string(pages) +
           ",\"total\":" + std::to_string(total) + "}}";
}

std::string renderSportteryError(const std::string& code, const std::string& message) {
    // On error, value is an empty string rather than an object, and success is false.
    return "{\"dataFrom\":\"\",\"emptyFlag\":true,\"errorCode\":\"" + code +
           "\",\"errorMessage\":\"" + message + "\",\"success\":false,\"value\":\"\"}";
}

} // namespace ssq::demo
