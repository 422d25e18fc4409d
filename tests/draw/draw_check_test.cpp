// The checks every stored draw passes, and the checks of a whole answer.

#include "draw/draw_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace ssq::draw {
namespace {

// Formats a chrono day as zero-padded YYYY-MM-DD; the year is cast to int and the month and day to
// unsigned because chrono converts them only explicitly, and 16 bytes hold the ten characters and
// the terminator.
std::string dateText(std::chrono::sys_days at) {
    const std::chrono::year_month_day day{at};
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(day.year()),
                  static_cast<unsigned>(day.month()), static_cast<unsigned>(day.day()));
    return text;
}

// Draw n of a year dated on the first draw day from day 3n of it on, a date
// a draw of that number can have.
std::string dayOfDraw(std::int32_t period) {
    using namespace std::chrono;
    // The year is period / 1000 and the draw number n is period % 1000; Jan 1 plus 3n - 1 days is
    // day 3n. For 2026050 that is day 150, 2026-05-30, a Saturday, which the loop steps past to
    // the next weekday listed in DrawDays.
    sys_days at = sys_days{year{period / 1000} / January / 1} + days{3 * (period % 1000) - 1};
    while (std::ranges::find(DrawDays, weekday{at}) == std::end(DrawDays))
        at += days{1};
    return dateText(at);
}

// An empty date means the date is derived from the period, so most cases get a date their draw
// number can have.
Draw draw(std::int32_t period, std::string date = {}) {
    Draw d;
    d.period = period;
    d.date = date.empty() ? dayOfDraw(period) : date;
    // Six distinct ascending reds inside 1..33 and one blue inside 1..16; sales is a known zero
    // rather than missing, so the amount cases below start from values that are present.
    d.reds = {1, 5, 9, 17, 25, 33};
    d.blues = {16};
    d.sales = 0;
    d.pool = 123;
    return d;
}

// Each case makes one change to the valid draw 2026050; its name is printed with the checker's
// error, so a failure shows which fault was missed or which valid draw was refused.
TEST(DrawCheck, AcceptsPlausibleDrawsAndNamesTheFault) {
    struct Case {
        const char* name;
        // The lambdas capture nothing, so they convert to plain function pointers.
        void (*change)(Draw&);
        bool ok;
    };
    const Case cases[] = {
        {"plain draw", [](Draw&) {}, true},
        {"leap day",
         [](Draw& d) {
             d.date = "2024-02-29";
             // Draw 20 dated Feb 29 of the leap year 2024 must pass.
             d.period = 2024020;
         },
         true},
        {"amounts missing",
         [](Draw& d) {
             // Empty optionals stand for amounts a source did not give; they are allowed, unlike
             // negative ones.
             d.sales.reset();
             d.pool.reset();
         },
         true},
        {"year before the game",
         [](Draw& d) {
             d.period = 2002150;
             d.date = "2002-03-01";
         },
         false},
        {"draw number 000", [](Draw& d) { d.period = 2026000; }, false},
        {"six-digit period", [](Draw& d) { d.period = 202601; }, false},
        {"no leap day", [](Draw& d) { d.date = "2026-02-29"; }, false},
        {"day 31 of April", [](Draw& d) { d.date = "2026-04-31"; }, false},
        {"month 13", [](Draw& d) { d.date = "2026-13-01"; }, false},
        {"date with weekday", [](Draw& d) { d.date = "2026-03-01(日)"; }, false},
        {"slashes", [](Draw& d) { d.date = "2026/03/01"; }, false},
        {"date of another year", [](Draw& d) { d.date = "2025-12-30"; }, false},
        {"dated after today",
         [](Draw& d) {
             d.period = 2099001;
             d.date = "2099-01-01";
         },
         false},
        {"the most draws a year holds",
         [](Draw& d) {
             // This case and the next bracket the checker's bound on draws in a year: 2025159
             // passes and 2025160 fails, even on the year's last day.
             d.period = 2025159;
             d.date = "2025-12-30";
         },
         true},
        {"a Saturday", [](Draw& d) { d.date = "2026-08-22"; }, false},
        {"more draws than a year holds",
         [](Draw& d) {
             d.period = 2025160;
             d.date = "2025-12-31";
         },
         false},
        {"draw 999 of a year",
         [](Draw& d) {
             d.period = 2025999;
             d.date = "2025-12-31";
         },
         false},
        {"draw 100 as early as March",
         [](Draw& d) {
             // Draw 100 falls around day 300 by the day-3n rule, so March 1 is too early for it.
             d.period = 2026100;
             d.date = "2026-03-01";
         },
         false},
        {"red 0", [](Draw& d) { d.reds[0] = 0; }, false},
        {"red 34", [](Draw& d) { d.reds[5] = 34; }, false},
        {"red twice", [](Draw& d) { d.reds[1] = 1; }, false},
        {"reds not ascending", [](Draw& d) { std::swap(d.reds[2], d.reds[3]); }, false},
        {"blue 0", [](Draw& d) { d.blues = {0}; }, false},
        {"blue 17", [](Draw& d) { d.blues = {17}; }, false},
        {"negative sales", [](Draw& d) { d.sales = -1; }, false},
        {"negative pool", [](Draw& d) { d.pool = -5; }, false},
    };
    // Each case starts from a fresh draw, so no change carries into the next case.
    for (const Case& c : cases) {
        Draw d = draw(2026050);
        c.change(d);
        const Result<> checked = checkDraw(d);
        EXPECT_EQ(checked.ok(), c.ok) << c.name << ": " << checked.error();
    }
    // The whole message is compared: period, date, the date's weekday and the list of draw days;
    // 2026-08-21 is a Friday.
    EXPECT_EQ(checkDraw(draw(2026097, "2026-08-21")).error(),
              "第 2026097 期：日期 2026-08-21 是星期五，开奖日是星期日、星期二和星期四");
    // The checks no clock changes leave out only the bound of today.
    EXPECT_TRUE(checkDrawWhateverTheDay(draw(2099001, "2099-01-04")));
    EXPECT_FALSE(checkDrawWhateverTheDay(draw(2099001, "2099-01-03"))); // a Saturday
}

// The order of periods is what checkAnswer's sorting and deduplication are judged by.
std::vector<std::int32_t> periods(const std::vector<Draw>& draws) {
    std::vector<std::int32_t> out;
    for (const Draw& d : draws)
        out.push_back(d.period);
    return out;
}

TEST(DrawCheck, AnswerIsSortedDeduplicatedAndWithoutGaps) {
    // Out of order and repeated, across a year end: sorted and cleaned.
    std::vector<Draw> draws = {draw(2026001), draw(2025152, "2025-12-30"),
                               draw(2025151, "2025-12-28"), draw(2026001)};
    // Draw 2025151 follows the stored 2025150; 2025152 then 2026001 crosses the year end; the
    // exact duplicate of 2026001 is dropped and the vector is sorted in place.
    EXPECT_TRUE(checkAnswer(draws, 2025150).ok());
    EXPECT_EQ(periods(draws), (std::vector<std::int32_t>{2025151, 2025152, 2026001}));

    struct Case {
        const char* name;
        std::vector<Draw> draws;
        std::int32_t after;
    };
    // Same period as draw(2026002) but a different blue, so it is a conflicting duplicate, not a
    // repeat.
    Draw other = draw(2026002);
    other.blues = {3};

    const Case refusedCases[] = {
        {"gap inside", {draw(2026001), draw(2026003)}, 0},
        {"gap after the stored period", {draw(2026003)}, 2026001},
        {"year skipped", {draw(2028001)}, 2026153},
        {"new year not from 001", {draw(2027002)}, 2026153},
        {"same period, other numbers", {draw(2026002), other}, 2026001},
        {"one bad draw", {draw(2026002), draw(2026003, "2026-02-30")}, 2026001},
        {"dates going back", {draw(2026002, "2026-01-08"), draw(2026003, "2026-01-06")}, 0},
        {"a new year after a draw of August",
         {draw(2024097, "2024-08-20"), draw(2025001, "2025-01-02")},
         0},
        // One answer of the live service, stored whole by an earlier release.
        {"a chain of years",
         {draw(2026097, "2026-08-23"), draw(2027001, "2027-01-01"), draw(2028001, "2028-01-02"),
          draw(2029001, "2029-01-01")},
         2026096},
    };
    for (const Case& c : refusedCases) {
        // The check runs on a copy so the case's own order stays as the reference for the next
        // line.
        std::vector<Draw> copy = c.draws;
        EXPECT_FALSE(checkAnswer(copy, c.after).ok()) << c.name;
        // A refused answer must not be sorted or deduplicated, unlike the accepted one above.
        EXPECT_EQ(periods(copy), periods(c.draws)) << c.name << ": left unchanged";
    }

    // Made up after the last real draw: one a day up to tomorrow, 2026097 to
    // the most draws a year holds, each dated late enough for its number.
    std::vector<Draw> oneADay;
    // Periods 2026097 to 2026159 dated 2026-10-13 to 2026-12-14, one per day; 13 October plus 62
    // days is 14 December.
    for (int i = 0; i < 63; ++i) {
        using namespace std::chrono;
        oneADay.push_back(draw(2026097 + i, dateText(sys_days{2026y / October / 13} + days{i})));
    }
    const Result<> fakes = checkAnswer(oneADay, 2026096, "2026-12-14");
    // 2026-10-13 is a Tuesday, a draw day, and the next day is a Wednesday, so the second made-up
    // draw is the one the error is expected to name.
    EXPECT_NE(fakes.error().find("2026-10-14 是星期三"), std::string::npos) << fakes.error();
}

} // namespace
} // namespace ssq::draw
