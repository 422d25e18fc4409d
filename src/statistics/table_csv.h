#pragma once
// The analysis tables as CSV files (UTF-8 with a byte-order mark, CR LF),
// numbers only in the figure cells so a spreadsheet can compute with them.

#include "statistics/fairness.h"
#include "statistics/trend.h"

#include <span>
#include <string>

namespace ssq::statistics {

// "3.14" with `decimals` places, no locale.
std::string fixedText(double value, int decimals);

// Column and zone names are the table's game's: 红01 … 红33 and 蓝01 … 蓝16
// with 颜色 红/蓝 for 双色球; 前01 … 前35 and 后01 … 后12 with 区 前/后 for
// 大乐透. Periods are written as the game publishes them.

// One row per draw of the range: period, date, the omission of each front
// number (0 where drawn), 和值, 跨度, 奇偶比, each back number; then the rows
// 出现次数, 平均遗漏, 最大遗漏 and 最大连出.
std::string trendCsv(std::span<const draw::Draw> history, const TrendTable& table);

// One row per front number, then per back number: count, share (in per cent, as the hot/cold
// table and ssq-numbers stats show it), expected count and omissions.
std::string figuresCsv(const TrendTable& table);

// One row each for the front and the back zone: the range (draws, first and last
// period), statistic, degrees of freedom, p.
std::string fairnessCsv(const TrendTable& table);

// What ssq-numbers stats prints, as CSV: the figures, a blank line, then the
// fairness rows.
std::string statsCsv(const TrendTable& table);

} // namespace ssq::statistics
