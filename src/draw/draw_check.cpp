/*
 * Checks draws against each game's rules: the period form, real dates on the game's draw weekdays,
 * zone numbers and non-negative amounts. For a whole answer it also checks that periods are
 * consecutive and that their dates are far enough apart. Dates are read from fixed-width
 * "YYYY-MM-DD" text into a year and a day of the year, then turned into std::chrono days to
 * compare weekdays and distances. checkAnswer runs checkDraw on each draw, then orders the draws
 * and removes duplicates, and it rewrites the caller's vector only when every check passes.
 */
#include "draw/draw_check.h"

#include "draw/game.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <span>

namespace ssq::draw {
namespace {

// Gregorian rule: 2000 is a leap year, 1900 is not.
bool isLeapYear(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// "YYYY-MM-DD" of a real day; the year through `year`, the day of the year
// (from 1) through `dayOfYear`.
bool readDate(const std::string& date, int& year, int& dayOfYear) {
    // Only the exact fixed-width form is read, so "2024-3-1" fails here.
    if (date.size() != 10 || date[4] != '-' || date[7] != '-')
        return false;
    for (std::size_t i : {0u, 1u, 2u, 3u, 5u, 6u, 8u, 9u})
        if (date[i] < '0' || date[i] > '9')
            return false;
    const auto num = [&](std::size_t at, std::size_t len) {
        int v = 0;
        for (std::size_t i = at; i < at + len; ++i)
            v = v * 10 + (date[i] - '0');
        return v;
    };
    year = num(0, 4);
    const int month = num(5, 2), day = num(8, 2);
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12 || day < 1)
        return false;
    const int leap = isLeapYear(year) ? 1 : 0;
    const int last = days[month - 1] + (month == 2 ? leap : 0);
    dayOfYear = day;
    // Example: "2024-03-01" has leap 1, so dayOfYear is 1 + 31 + 29 = 61.
    for (int m = 1; m < month; ++m)
        dayOfYear += days[m - 1] + (m == 2 ? leap : 0);
    // A day past the month's end fails, e.g. "2023-02-29" with last 28, although dayOfYear has
    // already been filled.
    return day <= last;
}

// Day `dayOfYear` (from 1) of `year`.
std::chrono::sys_days dayOf(int year, int dayOfYear) {
    using namespace std::chrono;
    // Day 61 of 2024 is January 1 plus 60 days, which is March 1.
    return sys_days{std::chrono::year{year} / January / 1} + days{dayOfYear - 1};
}

std::string periodText(std::int32_t period) {
    return "第 " + std::to_string(period) + " 期";
}

} // namespace

std::string latestBelievableDate() {
    using namespace std::chrono;
    // This is the clock's calendar day, which system_clock gives in UTC, moved on by
    // ClockSkewDays.
    const year_month_day day{floor<days>(system_clock::now()) + days{ClockSkewDays}};
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(day.year()),
                  static_cast<unsigned>(day.month()), static_cast<unsigned>(day.day()));
    return text;
}

namespace {

// The zone's numbers are `zone.drawn` different ones of 1..numbers, ascending;
// what is wrong with them otherwise (the draw's name for the zone first).
std::optional<std::string> zoneFault(std::span<const int> numbers, const Game& game,
                                     const Zone& zone) {
    const std::string name(zone.name);
    // The count is checked first, so a short zone reports its size rather than its values.
    if (numbers.size() != static_cast<std::size_t>(zone.drawn))
        return name + "有 " + std::to_string(numbers.size()) + " 个号码，" +
               std::string(game.name) + "每期开 " + std::to_string(zone.drawn) + " 个";
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        if (numbers[i] < 1 || numbers[i] > zone.numbers)
            return name + " " + std::to_string(numbers[i]) + " 不在 1 至 " +
                   std::to_string(zone.numbers) + " 之间";
        // Each number must be greater than the one before, which rules out both repeats and
        // disorder: {3, 3} fails here.
        if (i > 0 && numbers[i] <= numbers[i - 1])
            return name + "没有互不相同、从小到大排列";
    }
    return std::nullopt;
}

} // namespace

Result<> checkDraw(const Draw& d, const std::string& latestDate) {
    const Game& g = game(d.game);
    // Made only for a failure: most draws pass.
    const auto who = [&d] { return periodText(d.period) + "："; };
    const int year = periodYear(d.period);
    const int number = periodNumber(d.period);
    // Example: period 2026096 splits into year 2026 and number 96; number 0, or a year before the
    // game's first, fails.
    if (year < g.firstYear || year > 2099 || number < 1)
        return fail(who() + "不是“年份 + 三位序号”的期号");
    if (number > g.maxDrawsPerYear)
        return fail(who() + "一年最多 " + std::to_string(g.maxDrawsPerYear) + " 期");
    int dateYear = 0, dayOfYear = 0;
    if (!readDate(d.date, dateYear, dayOfYear))
        return fail(who() + "日期“" + d.date + "”不存在");
    if (dateYear != year)
        return fail(who() + "日期 " + d.date + " 不在期号的年份里");
    // The two are compared as text, which orders fixed-width dates by day.
    if (d.date > latestDate)
        return fail(who() + "日期 " + d.date + " 晚于今天");
    if (const std::chrono::weekday day{dayOf(dateYear, dayOfYear)};
        std::ranges::find(g.drawDays, day) == g.drawDays.end())
        return fail(who() + "日期 " + d.date + " 是" + weekdayName(day) + "，开奖日是" +
                    drawDaysText(g));
    // Draw 1 may fall on day 1 of the year; each later number moves the earliest possible day on
    // by MinDaysPerDraw.
    if (dayOfYear < MinDaysPerDraw * (number - 1) + 1)
        return fail(who() + "一年的第 " + std::to_string(number) + " 期不可能早在 " + d.date +
                    " 开奖");
    if (const auto front = zoneFault(d.reds, g, g.front))
        return fail(who() + *front);
    if (const auto back = zoneFault(d.blues, g, g.back))
        return fail(who() + *back);
    // Amounts are checked only when the source gave them.
    if ((d.sales && *d.sales < 0) || (d.pool && *d.pool < 0))
        return fail(who() + "金额为负数");
    return {};
}

Result<> checkDrawWhateverTheDay(const Draw& d) {
    // Runs the same checks with kNoDayBound as the latest allowed date.
    return checkDraw(d, kNoDayBound);
}

Result<> checkPace(const Draw& earlier, const Draw& later) {
    int earlierYear = 0, earlierDay = 0, laterYear = 0, laterDay = 0;
    // An unreadable date in either draw is blamed on the later period.
    if (!readDate(earlier.date, earlierYear, earlierDay) ||
        !readDate(later.date, laterYear, laterDay))
        return fail(periodText(later.period) + "：日期不存在");
    const int apart =
        static_cast<int>((dayOf(laterYear, laterDay) - dayOf(earlierYear, earlierDay)).count());
    // Within a year, the period numbers count the draws between: 2024010 to 2024013 is 3. Across a
    // year it counts as 1.
    const int draws = periodYear(later.period) == periodYear(earlier.period)
                          ? periodNumber(later.period) - periodNumber(earlier.period)
                          : 1;
    if (apart < MinDaysPerDraw * draws)
        return fail(periodText(later.period) + "的日期 " + later.date + " 只比" +
                    periodText(earlier.period) + "（" + earlier.date + "）晚 " +
                    std::to_string(apart) + " 天，两期之间的开奖排不下");
    return {};
}

bool followsDirectly(std::int32_t previous, std::int32_t next) {
    if (periodYear(next) == periodYear(previous))
        return next == previous + 1;
    // Across years only the next year's number 1 follows, so 2024153 to 2025001 passes whatever
    // the old year's count was.
    return periodYear(next) == periodYear(previous) + 1 && periodNumber(next) == 1;
}

Result<> checkAnswer(std::vector<Draw>& draws, std::int32_t after, const std::string& latestDate) {
    // Every draw is checked before anything moves, so a failing draw leaves the vector as it was.
    for (const Draw& d : draws)
        if (Result<> checked = checkDraw(d, latestDate); !checked)
            return checked;
    // Checked through their places in period order; the draws move only once
    // the answer passes.
    std::vector<std::size_t> order(draws.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // The sort is stable, so among equal periods the one earliest in the input is kept.
    std::ranges::stable_sort(order, [&draws](std::size_t a, std::size_t b) {
        return draws[a].period < draws[b].period;
    });
    std::vector<std::size_t> kept;
    kept.reserve(order.size());
    for (const std::size_t at : order) {
        const Draw& d = draws[at];
        if (!kept.empty() && draws[kept.back()].period == d.period) {
            const Draw& first = draws[kept.back()];
            // A repeated period passes only when every field matches, and the repeat is then
            // dropped.
            if (!first.sameDraw(d) || first.sales != d.sales || first.pool != d.pool ||
                first.prizes != d.prizes)
                return fail(periodText(d.period) + "出现两次，内容不同");
            continue;
        }
        kept.push_back(at);
    }
    // With `after` set to 0 the first kept draw needs no predecessor; otherwise it must directly
    // follow `after`.
    std::int32_t previous = after;
    const Draw* before = nullptr;
    for (const std::size_t at : kept) {
        const Draw& d = draws[at];
        if (previous != 0 && !followsDirectly(previous, d.period))
            return fail(periodText(previous) + "与" + periodText(d.period) + "之间缺期");
        // The dates have to allow the step: later with every period, and a
        // new year only after the old one's last draw.
        if (before)
            if (Result<> paced = checkPace(*before, d); !paced)
                return paced;
        // The earlier draw's month and day, as text, are compared with "12-" followed by
        // LastDrawOfYearFrom; sorting before that means its year had not ended.
        if (before && periodYear(d.period) != periodYear(before->period) &&
            before->date.compare(5, 5, "12-" + std::to_string(LastDrawOfYearFrom)) < 0)
            return fail(periodText(d.period) + "开始新的一年，而上一期" +
                        periodText(before->period) + "（" + before->date + "）不在年末");
        previous = d.period;
        before = &d;
    }
    std::vector<Draw> unique;
    unique.reserve(kept.size());
    for (const std::size_t at : kept)
        unique.push_back(std::move(draws[at]));
    // Reached only on success: the caller gets the unique draws in period order.
    draws = std::move(unique);
    return {};
}

} // namespace ssq::draw
