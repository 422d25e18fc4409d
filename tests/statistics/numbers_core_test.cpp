// The number-analysis core against hand-worked tables.
#include "statistics/fairness.h"
#include "statistics/table_csv.h"
#include "statistics/trend.h"
#include "text/csv.h"

#include "made_draw.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>

namespace ssq::statistics {
namespace {

using test::smallHistory;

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
    EXPECT_EQ(t.blue[0].count, 3);
    EXPECT_EQ(t.blue[0].maxStreak, 2);
}

TEST(Trend, SumSpanAndOddEvenPerDraw) {
    const TrendTable t = buildTrend(smallHistory());
    const int expected[][3] = {{21, 5, 3}, {22, 6, 4}, {51, 11, 3}, {53, 11, 3}, {73, 14, 3}};
    for (std::size_t i = 0; i < t.rows.size(); ++i) {
        EXPECT_EQ(t.rows[i].sum, expected[i][0]) << i;
        EXPECT_EQ(t.rows[i].span, expected[i][1]) << i;
        EXPECT_EQ(t.rows[i].odd, expected[i][2]) << i;
    }
    EXPECT_EQ(oddEvenText(4), "4:2");
}

TEST(Trend, ARangeCarriesOmissionsInButCountsOnlyItsOwnDraws) {
    const std::vector<draw::Draw> history = smallHistory();
    const TrendTable t = buildTrend(history, lastDrawsStart(history.size(), 2));
    ASSERT_EQ(t.first, 3u);
    EXPECT_EQ(redColumn(t, 1), (std::vector<int>{1, 2}));
    EXPECT_EQ(redColumn(t, 33), (std::vector<int>{4, 5}));
    EXPECT_EQ(t.red[0].count, 0);
    EXPECT_DOUBLE_EQ(t.red[0].averageOmission, 2.0);
    EXPECT_EQ(t.red[7].count, 2);
    EXPECT_EQ(t.red[7].maxStreak, 3); // the run began before the range and counts whole
    EXPECT_EQ(t.red[32].maxOmission, 5);

    EXPECT_EQ(lastDrawsStart(5, 0), 0u);
    EXPECT_EQ(lastDrawsStart(5, 30), 0u);
    EXPECT_TRUE(buildTrend({}).rows.empty());
}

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
    const std::optional<ChiSquare> plain = fairnessTest(oneBall, 60, 1);
    ASSERT_TRUE(plain);
    EXPECT_DOUBLE_EQ(plain->statistic, 10.0);
    EXPECT_EQ(plain->degreesOfFreedom, 2);
    EXPECT_NEAR(plain->pValue, 0.006737946999085467, 1e-12);

    // Two different numbers of four a draw: Pearson's 1.0 scaled by 3 / 2;
    // the tail of three degrees of freedom worked from erfc.
    const int twoOfFour[] = {3, 1, 2, 2};
    const std::optional<ChiSquare> scaled = fairnessTest(twoOfFour, 4, 2);
    ASSERT_TRUE(scaled);
    EXPECT_DOUBLE_EQ(scaled->statistic, 1.5);
    EXPECT_EQ(scaled->degreesOfFreedom, 3);
    EXPECT_NEAR(scaled->pValue, 0.6822703303362125, 1e-10);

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
            history.push_back(test::madeDraw(reds, 1));
        }
        total += redFairness(buildTrend(history))->statistic;
    }
    EXPECT_NEAR(total / trials, 32.0, 1.5);
}

TEST(TableCsv, TablesParseBackToTheirFigures) {
    const std::vector<draw::Draw> history = smallHistory();
    const TrendTable t = buildTrend(history, 1);
    const auto trend = text::parseCsv(trendCsv(history, t));
    ASSERT_EQ(trend.size(), 1 + 4 + 4u);
    ASSERT_EQ(trend[0].size(), 2 + 33 + 3 + 16u);
    EXPECT_EQ(trend[1][0], "2026002");
    EXPECT_EQ(trend[3][2 + 0], "1");   // red 1 missing in the fourth draw
    EXPECT_EQ(trend[1][2 + 33], "22"); // 和值
    EXPECT_EQ(trend[1][2 + 35], "4:2");
    EXPECT_EQ(trend[5][0], "出现次数");
    EXPECT_EQ(trend[5][2 + 7], "3"); // red 8

    const auto figures = text::parseCsv(figuresCsv(t));
    ASSERT_EQ(figures.size(), 1 + 33 + 16u);
    EXPECT_EQ(figures[1],
              (std::vector<std::string>{"01", "红", "2", "50.00", "0.73", "2", "0.67", "2", "3"}));
    const auto fairness = text::parseCsv(fairnessCsv(t));
    ASSERT_EQ(fairness.size(), 3u);
    EXPECT_EQ(fairness[2], (std::vector<std::string>{"蓝", "4", "2026002", "2026005",
                                                     fairness[2][4], "15", fairness[2][6]}));
}

} // namespace
} // namespace ssq::statistics
