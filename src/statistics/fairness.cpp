/*
 * Compares the per-number counts of a trend table's range with a fair draw. The red and blue
 * functions take the table's column figures, its row count as the number of draws, and, from the
 * table's game, how many numbers each zone draws. figuresOf turns these into shares and expected
 * counts, and testColumns pulls out the counts for fairnessTest. fairnessTest scales Pearson's
 * chi-square for drawing without replacement and takes the p value from Boost's chi-squared
 * distribution. fairnessMethod states the same test in Chinese, built from each zone's rules.
 */
#include "statistics/fairness.h"

#include <boost/math/distributions/chi_squared.hpp>

#include <numeric>

namespace ssq::statistics {
namespace {

std::vector<NumberFigures> figuresOf(const std::vector<ColumnFigures>& columns, std::size_t draws,
                                     int perDraw) {
    std::vector<NumberFigures> rows;
    rows.reserve(columns.size());
    const double n = static_cast<double>(draws);
    for (std::size_t i = 0; i < columns.size(); ++i) {
        NumberFigures row;
        // Column i is number i + 1, so the columns run from 1 upward with no gap.
        row.number = static_cast<int>(i) + 1;
        row.figures = columns[i];
        // With no draws, share is 0 instead of a division by zero. expected is the same for every
        // number, e.g. 100 draws × 6 / 33 ≈ 18.18.
        row.share = draws == 0 ? 0 : columns[i].count / n;
        row.expected = n * perDraw / static_cast<double>(columns.size());
        rows.push_back(row);
    }
    return rows;
}

std::optional<ChiSquare> testColumns(const std::vector<ColumnFigures>& columns, std::size_t draws,
                                     int perDraw) {
    std::vector<int> counts(columns.size());
    for (std::size_t i = 0; i < columns.size(); ++i)
        counts[i] = columns[i].count;
    return fairnessTest(counts, static_cast<int>(draws), perDraw);
}

// "红球每期不放回地开出 6 个，统计量已按此校正（乘以 32/27），自由度 32" or,
// for one number a draw, "蓝球每期 1 个，自由度 15".
std::string zoneMethod(const draw::Zone& zone) {
    // The fraction shown is the scaling fairnessTest applies, (numbers − 1)/(numbers − drawn),
    // reduced by its gcd: for 6 of 33 reds, 32/27.
    const int freedom = zone.numbers - 1;
    if (zone.drawn == 1)
        return std::string(zone.name) + "每期 1 个，自由度 " + std::to_string(freedom);
    const int over = zone.numbers - zone.drawn;
    const int common = std::gcd(freedom, over);
    return std::string(zone.name) + "每期不放回地开出 " + std::to_string(zone.drawn) +
           " 个，统计量已按此校正（乘以 " + std::to_string(freedom / common) + "/" +
           std::to_string(over / common) + "），自由度 " + std::to_string(freedom);
}

} // namespace

std::vector<NumberFigures> redFigures(const TrendTable& table) {
    return figuresOf(table.red, table.rows.size(), draw::game(table.game).front.drawn);
}

std::vector<NumberFigures> blueFigures(const TrendTable& table) {
    return figuresOf(table.blue, table.rows.size(), draw::game(table.game).back.drawn);
}

std::optional<ChiSquare> fairnessTest(std::span<const int> counts, int draws, int perDraw) {
    const auto numbers = static_cast<int>(counts.size());
    // Also refuses perDraw outside 1..numbers − 1. This keeps numbers − perDraw above zero in the
    // scaling, and with draws > 0 it keeps expected above zero.
    if (draws <= 0 || numbers < 2 || perDraw < 1 || perDraw >= numbers)
        return std::nullopt;
    const double expected = static_cast<double>(draws) * perDraw / numbers;
    double pearson = 0;
    for (int count : counts) {
        const double d = count - expected;
        pearson += d * d / expected;
    }
    ChiSquare result;
    // With one number a draw the scale is 1 and this is plain Pearson; for six reds of 33 it is
    // 32/27 ≈ 1.185.
    result.statistic = pearson * (numbers - 1) / (numbers - perDraw);
    result.degreesOfFreedom = numbers - 1;
    const boost::math::chi_squared distribution(result.degreesOfFreedom);
    // complement gives the upper tail: the chance that a fair draw yields a statistic at least
    // this large.
    result.pValue = boost::math::cdf(boost::math::complement(distribution, result.statistic));
    return result;
}

std::optional<ChiSquare> redFairness(const TrendTable& table) {
    return testColumns(table.red, table.rows.size(), draw::game(table.game).front.drawn);
}

std::optional<ChiSquare> blueFairness(const TrendTable& table) {
    return testColumns(table.blue, table.rows.size(), draw::game(table.game).back.drawn);
}

std::string fairnessMethod(draw::GameId game) {
    const draw::Game& rules = draw::game(game);
    return "卡方拟合优度检验：把所选范围内每个号码的出现次数与公平开奖的期望次数比较。" +
           zoneMethod(rules.front) + "；" + zoneMethod(rules.back) +
           "。p 值是公平开奖得到至少这样偏离的概率。";
}

} // namespace ssq::statistics
