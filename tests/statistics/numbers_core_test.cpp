// The number-analysis core against hand-worked tables.
#include "statistics/fairness.h"
#include "statistics/table_csv.h"
#include "statistics/trend.h"
#include "store/bundled_history.h"
#include "text/csv.h"

#include "made_draw.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>

namespace ssq::statistics {
namespace {

using test::smallHistory;

// Gathers one red number's omission across all rows, oldest first; the number is 1-based, so only
// 1 through 33 stay inside the 33-entry omission vectors of this game.
std::vector<int> redColumn(const TrendTable& t, int number) {
    std::vector<int> column;
    for (const TrendRow& row : t.rows)
        column.push_back(row.redOmission[number - 1]);
    return column;
}

TEST(Trend, OmissionsAndColumnFiguresOfAWholeHistory) {
    const std::vector<draw::Draw> history = smallHistory();
    const TrendTable t = buildTrend(history);
    ASSERT_EQ(t.rows.size(), 5u);
    // An omission resets to 0 in a draw that holds the number and otherwise grows by one from the
    // row before: red 1 is drawn in the first three draws, then missed twice.
    EXPECT_EQ(redColumn(t, 1), (std::vector<int>{0, 0, 0, 1, 2}));
    EXPECT_EQ(redColumn(t, 2), (std::vector<int>{0, 0, 1, 0, 1}));
    EXPECT_EQ(redColumn(t, 8), (std::vector<int>{1, 2, 0, 0, 0}));
    EXPECT_EQ(redColumn(t, 33), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(t.rows[2].blueOmission[0], 1);
    EXPECT_EQ(t.rows[4].blueOmission[15], 5);

    struct Case {
        int number;
        int count;
        double average;
        int maxOmission;
        int maxStreak;
        int current;
    };
    // The average omission is the missed draws spread over count + 1 gaps: red 1 misses 2 of 5
    // draws, so 2 / (3 + 1) = 0.5; red 33 is never drawn, so 5 / 1 = 5.0; red 17 gives 4 / 2 =
    // 2.0.
    const Case reds[] = {{1, 3, 0.5, 2, 3, 2},
                         {2, 3, 0.5, 1, 2, 1},
                         {8, 3, 0.5, 2, 3, 0},
                         {33, 0, 5.0, 5, 0, 5},
                         {17, 1, 2.0, 4, 1, 0}};
    for (const Case& c : reds) {
        SCOPED_TRACE(c.number);
        const ColumnFigures& f = t.red[c.number - 1];
        EXPECT_EQ(f.count, c.count);
        EXPECT_DOUBLE_EQ(f.averageOmission, c.average);
        EXPECT_EQ(f.maxOmission, c.maxOmission);
        EXPECT_EQ(f.maxStreak, c.maxStreak);
        EXPECT_EQ(f.currentOmission, c.current);
    }
    // Blue 1 appears three times but misses the third draw (row 2 omission 1), so its longest run
    // is 2.
    EXPECT_EQ(t.blue[0].count, 3);
    EXPECT_EQ(t.blue[0].maxStreak, 2);
}

TEST(Trend, SumSpanAndOddEvenPerDraw) {
    const TrendTable t = buildTrend(smallHistory());
    // Each triple is the draw's red sum, its span (largest red minus smallest) and its odd count.
    const int expected[][3] = {{21, 5, 3}, {22, 6, 4}, {51, 11, 3}, {53, 11, 3}, {73, 14, 3}};
    for (std::size_t i = 0; i < t.rows.size(); ++i) {
        EXPECT_EQ(t.rows[i].sum, expected[i][0]) << i;
        EXPECT_EQ(t.rows[i].span, expected[i][1]) << i;
        EXPECT_EQ(t.rows[i].odd, expected[i][2]) << i;
    }
    // The text puts the odd count against the rest of the six reds, so 4 odd reds give 4:2.
    EXPECT_EQ(oddEvenText(4), "4:2");
}

TEST(Trend, ARangeCarriesOmissionsInButCountsOnlyItsOwnDraws) {
    const std::vector<draw::Draw> history = smallHistory();
    // lastDrawsStart(5, 2) is 5 - 2 = 3, so the table keeps only the last two draws and records 3
    // as its first index.
    const TrendTable t = buildTrend(history, lastDrawsStart(history.size(), 2));
    ASSERT_EQ(t.first, 3u);
    // The first omissions in the range continue from the draws before it: red 1 was last seen in
    // draw 3, so it reads 1 and then 2, not 1 from a fresh start.
    EXPECT_EQ(redColumn(t, 1), (std::vector<int>{1, 2}));
    EXPECT_EQ(redColumn(t, 33), (std::vector<int>{4, 5}));
    EXPECT_EQ(t.red[0].count, 0);
    // Count and average use only the range: red 1 is drawn in neither of its 2 draws, so 2 / (0 +
    // 1) = 2.0.
    EXPECT_DOUBLE_EQ(t.red[0].averageOmission, 2.0);
    EXPECT_EQ(t.red[7].count, 2);
    EXPECT_EQ(t.red[7].maxStreak, 3); // the run began before the range and counts whole
    // The largest omission also includes carried-in misses: red 33 reaches 5 in the last row.
    EXPECT_EQ(t.red[32].maxOmission, 5);

    // A count of 0 or one larger than the history selects the whole history, so the start is
    // clamped to 0.
    EXPECT_EQ(lastDrawsStart(5, 0), 0u);
    EXPECT_EQ(lastDrawsStart(5, 30), 0u);
    EXPECT_TRUE(buildTrend({}).rows.empty());
}

// The list is reversed and one period is added a second time; inPeriodOrder sorts by period
// ascending and keeps one row per period, so six rows come back as five.
TEST(Trend, DrawsTakeThePeriodOrderWhateverTheListOrder) {
    std::vector<draw::Draw> newestFirst = smallHistory();
    std::reverse(newestFirst.begin(), newestFirst.end());
    newestFirst.push_back(newestFirst[1]); // a row read twice
    const std::vector<draw::Draw> ordered = inPeriodOrder(newestFirst);
    ASSERT_EQ(ordered.size(), 5u);
    for (std::size_t i = 0; i < ordered.size(); ++i)
        EXPECT_EQ(ordered[i].period, smallHistory()[i].period);
}

TEST(Fairness, ExpectedCountsAndShares) {
    const TrendTable t = buildTrend(smallHistory());
    const std::vector<NumberFigures> reds = redFigures(t);
    ASSERT_EQ(reds.size(), 33u);
    // The expected count is draws times balls drawn over numbers in the zone: 5 × 6 / 33 for reds,
    // 5 × 1 / 16 for blues; the share is count over draws, so 3 / 5 = 0.6.
    EXPECT_DOUBLE_EQ(reds[0].expected, 5.0 * 6 / 33);
    EXPECT_DOUBLE_EQ(reds[0].share, 0.6);
    const std::vector<NumberFigures> blues = blueFigures(t);
    ASSERT_EQ(blues.size(), 16u);
    EXPECT_EQ(blues[15].number, 16);
    EXPECT_DOUBLE_EQ(blues[15].expected, 5.0 / 16);
}

TEST(Fairness, ChiSquareAgainstWorkedValues) {
    // One ball a draw: Pearson's statistic as it stands; with two degrees of
    // freedom the tail is exp(-x / 2).
    const int oneBall[] = {10, 20, 30};
    // With 60 draws each of three numbers expects 20: (100 + 0 + 100) / 20 = 10, with 3 − 1
    // degrees of freedom, so the tail is exp(−5).
    const std::optional<ChiSquare> plain = fairnessTest(oneBall, 60, 1);
    ASSERT_TRUE(plain);
    EXPECT_DOUBLE_EQ(plain->statistic, 10.0);
    EXPECT_EQ(plain->degreesOfFreedom, 2);
    EXPECT_NEAR(plain->pValue, 0.006737946999085467, 1e-12);

    // Two different numbers of four a draw: Pearson's 1.0 scaled by 3 / 2;
    // the tail of three degrees of freedom worked from erfc.
    const int twoOfFour[] = {3, 1, 2, 2};
    // Four draws of two balls over four numbers expect 2 each: (1 + 1 + 0 + 0) / 2 = 1.0, then
    // multiplied by (4 − 1) / (4 − 2) = 1.5.
    const std::optional<ChiSquare> scaled = fairnessTest(twoOfFour, 4, 2);
    ASSERT_TRUE(scaled);
    EXPECT_DOUBLE_EQ(scaled->statistic, 1.5);
    EXPECT_EQ(scaled->degreesOfFreedom, 3);
    EXPECT_NEAR(scaled->pValue, 0.6822703303362125, 1e-10);

    // Zero draws give no expected count, so no test is returned; an empty table gives none either.
    EXPECT_FALSE(fairnessTest(oneBall, 0, 1));
    EXPECT_FALSE(redFairness(buildTrend({})));
}

TEST(Fairness, ScaledStatisticOfSimulatedFairDrawsCentresOnTheDegreesOfFreedom) {
    // Without the scaling a fair six-of-33 draw would average 27 / 32 of the
    // degrees of freedom; the scaled statistic averages the degrees of freedom.
    std::mt19937 random(12345);
    std::vector<int> pool(33);
    double total = 0;
    const int trials = 400;
    for (int trial = 0; trial < trials; ++trial) {
        std::vector<draw::Draw> history;
        for (int d = 0; d < 300; ++d) {
            std::iota(pool.begin(), pool.end(), 1);
            std::shuffle(pool.begin(), pool.end(), random);
            std::array<int, 6> reds{};
            std::copy_n(pool.begin(), 6, reds.begin());
            std::sort(reds.begin(), reds.end());
            // Every simulated draw has blue 1, so only the red statistic is meaningful here.
            history.push_back(test::madeDraw(reds, 1));
        }
        total += redFairness(buildTrend(history))->statistic;
    }
    EXPECT_NEAR(total / trials, 32.0, 1.5);
}

TEST(TableCsv, TablesParseBackToTheirFigures) {
    const std::vector<draw::Draw> history = smallHistory();
    // Starting at index 1 leaves four draws, so the trend CSV has one header, four draw rows and
    // four figure rows below them.
    const TrendTable t = buildTrend(history, 1);
    const auto trend = text::parseCsv(trendCsv(history, t));
    ASSERT_EQ(trend.size(), 1 + 4 + 4u);
    // Columns are two leading cells, 33 reds, sum, span and odd:even, then 16 blues.
    ASSERT_EQ(trend[0].size(), 2 + 33 + 3 + 16u);
    EXPECT_EQ(trend[1][0], "2026002");
    EXPECT_EQ(trend[3][2 + 0], "1");   // red 1 missing in the fourth draw
    EXPECT_EQ(trend[1][2 + 33], "22"); // 和值
    EXPECT_EQ(trend[1][2 + 35], "4:2");
    EXPECT_EQ(trend[5][0], "出现次数");
    // Red 8 omissions over draws 2 to 5 are 2, 0, 0, 0, so it counts 3 hits in the range.
    EXPECT_EQ(trend[5][2 + 7], "3"); // red 8

    const auto figures = text::parseCsv(figuresCsv(t));
    ASSERT_EQ(figures.size(), 1 + 33 + 16u);
    // For red 1, 2 hits in 4 draws give 50.00 per cent, 4 × 6 / 33 ≈ 0.73 expected and 2 / (2 + 1)
    // ≈ 0.67 average omission.
    EXPECT_EQ(figures[1],
              (std::vector<std::string>{"01", "红", "2", "50.00", "0.73", "2", "0.67", "2", "3"}));
    const auto fairness = text::parseCsv(fairnessCsv(t));
    ASSERT_EQ(fairness.size(), 3u);
    // Cells 4 and 6 are compared with themselves, so the statistic and p-value are not checked
    // here, only the draw count, first and last period, and 15 degrees of freedom.
    EXPECT_EQ(fairness[2], (std::vector<std::string>{"蓝", "4", "2026002", "2026005",
                                                     fairness[2][4], "15", fairness[2][6]}));
}

// 大乐透's figures over its real history, each worked out apart from the
// program from /work/shared/data/dlt/dlt_history.csv (the bundled history's
// source): counts and omissions walked draw by draw, Pearson's statistic
// scaled by (n - 1) / (n - drawn) and its upper tail.
class DltFigures : public ::testing::Test {
protected:
    // Every test in the fixture reads the same bundled 大乐透 history through this reference.
    const std::vector<draw::Draw>& history = *store::bundledHistory(draw::GameId::Dlt);
};

TEST_F(DltFigures, CountsAndOmissionsOfBothZones) {
    struct Case {
        std::size_t last; // the range: the last draws, 0 for all
        bool front;
        int number;
        int count;
        int current;
        int maxOmission;
        int maxStreak;
        double average;
    };
    // Averages follow the same rule as above: back 1 misses 2911 − 462 = 2449 draws over 463 gaps;
    // over the last 100 draws front 1 gives 90 / 11.
    const Case cases[] = {
        {0, true, 1, 427, 18, 34, 4, 5.803738317757009},
        {0, true, 7, 430, 2, 31, 4, 5.756380510440835},
        {0, true, 35, 479, 7, 43, 4, 5.066666666666666},
        {0, false, 1, 462, 2, 40, 5, 2449.0 / 463},
        {0, false, 12, 497, 7, 30, 4, 2414.0 / 498},
        {100, true, 1, 10, 18, 24, 2, 8.181818181818182},
        {100, true, 35, 11, 7, 15, 2, 7.416666666666667},
        {100, false, 1, 18, 2, 16, 3, 82.0 / 19},
        {100, false, 12, 20, 7, 10, 4, 80.0 / 21},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.last << (c.front ? " 前 " : " 后 ") << c.number);
        const TrendTable t =
            buildTrend(draw::GameId::Dlt, history, lastDrawsStart(history.size(), c.last));
        ASSERT_EQ(t.red.size(), 35u);
        ASSERT_EQ(t.blue.size(), 12u);
        // A range of 0 means the whole history of 2911 draws.
        EXPECT_EQ(t.rows.size(), c.last == 0 ? 2911u : c.last);
        const ColumnFigures& f = (c.front ? t.red : t.blue)[static_cast<std::size_t>(c.number - 1)];
        EXPECT_EQ(f.count, c.count);
        EXPECT_EQ(f.currentOmission, c.current);
        EXPECT_EQ(f.maxOmission, c.maxOmission);
        EXPECT_EQ(f.maxStreak, c.maxStreak);
        EXPECT_NEAR(f.averageOmission, c.average, 1e-12);
        const std::vector<int>& lastRow =
            c.front ? t.rows.back().redOmission : t.rows.back().blueOmission;
        // The last row's omission must match the column's current omission.
        EXPECT_EQ(lastRow[static_cast<std::size_t>(c.number - 1)], c.current);
    }

    // 26093: 08 10 22 26 29 + 03 10.
    const TrendTable all = buildTrend(history);
    EXPECT_EQ(all.game, draw::GameId::Dlt);
    // Sum 8 + 10 + 22 + 26 + 29 = 95, span 29 − 8 = 21, and only 29 is odd, so 1:4 against five
    // front numbers.
    EXPECT_EQ(all.rows.back().sum, 95);
    EXPECT_EQ(all.rows.back().span, 21);
    EXPECT_EQ(all.rows.back().odd, 1);
    EXPECT_EQ(oddEvenText(1, draw::GameId::Dlt), "1:4");
    EXPECT_EQ(all.rows.back().redOmission[7], 0);
    EXPECT_EQ(all.rows.back().blueOmission[9], 0);
    EXPECT_DOUBLE_EQ(redFigures(all)[0].expected, 2911.0 * 5 / 35);
    EXPECT_DOUBLE_EQ(blueFigures(all)[11].expected, 2911.0 * 2 / 12);
}

TEST_F(DltFigures, ChiSquareWithTheGamesDegreesOfFreedom) {
    struct Case {
        std::size_t last;
        bool front;
        double statistic;
        int freedom;
        double p;
    };
    // The front zone scales by (35 − 1) / (35 − 5) = 17 / 15 and the back by (12 − 1) / (12 − 2) =
    // 11 / 10; degrees of freedom are the zone size minus one.
    const Case cases[] = {
        {0, true, 101.8395969312, 34, 1.081295173e-08},
        {0, false, 12.0610786671, 11, 0.359069693},
        {100, true, 29.1266666667, 34, 0.7053594811},
        {100, false, 11.264, 11, 0.4214186707},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.last << (c.front ? " 前区" : " 后区"));
        const TrendTable t =
            buildTrend(draw::GameId::Dlt, history, lastDrawsStart(history.size(), c.last));
        const std::optional<ChiSquare> test = c.front ? redFairness(t) : blueFairness(t);
        ASSERT_TRUE(test);
        EXPECT_NEAR(test->statistic, c.statistic, 1e-9);
        EXPECT_EQ(test->degreesOfFreedom, c.freedom);
        // The p tolerance is relative, so the tiny whole-history front p-value is held to the same
        // eight digits as the others.
        EXPECT_NEAR(test->pValue, c.p, c.p * 1e-8);
    }
    EXPECT_EQ(fairnessMethod(draw::GameId::Ssq),
              "卡方拟合优度检验：把所选范围内每个号码的出现次数与公平开奖的期望次数比较。"
              "红球每期不放回地开出 6 个，统计量已按此校正（乘以 32/27），自由度 32；"
              "蓝球每期 1 个，自由度 15。p 值是公平开奖得到至少这样偏离的概率。");
    EXPECT_EQ(fairnessMethod(draw::GameId::Dlt),
              "卡方拟合优度检验：把所选范围内每个号码的出现次数与公平开奖的期望次数比较。"
              "前区每期不放回地开出 5 个，统计量已按此校正（乘以 17/15），自由度 34；"
              "后区每期不放回地开出 2 个，统计量已按此校正（乘以 11/10），自由度 11。"
              "p 值是公平开奖得到至少这样偏离的概率。");
}

TEST_F(DltFigures, TablesCarryTheGamesColumnNames) {
    const TrendTable t = buildTrend(history, lastDrawsStart(history.size(), 10));
    const auto trend = text::parseCsv(trendCsv(history, t));
    ASSERT_EQ(trend.size(), 1 + 10 + 4u);
    ASSERT_EQ(trend[0].size(), 2 + 35 + 3 + 12u);
    EXPECT_EQ(trend[0][2], "前01");
    EXPECT_EQ(trend[0][2 + 34], "前35");
    EXPECT_EQ(trend[0][2 + 35], "和值");
    EXPECT_EQ(trend[0][2 + 38], "后01");
    EXPECT_EQ(trend[0].back(), "后12");
    // Row 10 is the last of the ten draws, and its period keeps the game's five-digit form.
    EXPECT_EQ(trend[10][0], "26093"); // as 大乐透 publishes its periods
    EXPECT_EQ(trend[10][2 + 35], "95");
    EXPECT_EQ(trend[10][2 + 37], "1:4");

    const auto figures = text::parseCsv(figuresCsv(t));
    ASSERT_EQ(figures.size(), 1 + 35 + 12u);
    EXPECT_EQ(figures[0][1], "区");
    EXPECT_EQ(figures[1][1], "前");
    // Row 36 is the first back-zone row, after the header and 35 front rows.
    EXPECT_EQ(figures[36][0], "01");
    EXPECT_EQ(figures[36][1], "后");
    const auto fairness = text::parseCsv(fairnessCsv(t));
    ASSERT_EQ(fairness.size(), 3u);
    EXPECT_EQ(fairness[1][0], "前");
    EXPECT_EQ(fairness[1][5], "34");
    EXPECT_EQ(fairness[2][0], "后");
    EXPECT_EQ(fairness[2][5], "11");
    EXPECT_EQ(fairness[2][3], "26093");

    // An empty 大乐透 range still has the game's columns.
    const TrendTable none = buildTrend(draw::GameId::Dlt, {});
    EXPECT_EQ(none.red.size(), 35u);
    EXPECT_EQ(text::parseCsv(trendCsv({}, none))[0].size(), 2 + 35 + 3 + 12u);
    EXPECT_FALSE(redFairness(none));
}

// A draw whose numbers lie outside the table's zones (another game's, read
// as this one) is walked as a draw without them, never past a column.
TEST(Trend, NumbersOutsideTheZonesAreNotCounted) {
    draw::Draw dlt = draw::blankDraw(draw::GameId::Dlt);
    dlt.period = 2026001;
    dlt.reds = {1, 2, 3, 34, 35};
    dlt.blues = {0, 12};
    const std::vector<draw::Draw> history{dlt};
    // Fronts 34 and 35 lie past the 33 reds and blue 0 below 1, so they are dropped; back 12 fits
    // among 16 blues and counts at index 11.
    const TrendTable t = buildTrend(draw::GameId::Ssq, history);
    ASSERT_EQ(t.red.size(), 33u);
    EXPECT_EQ(t.red[0].count, 1);
    EXPECT_EQ(t.red[32].count, 0);
    EXPECT_EQ(t.blue[11].count, 1);
    EXPECT_EQ(t.rows[0].redOmission.size(), 33u);
}

} // namespace
} // namespace ssq::statistics
