#pragma once
// What a draw is, and where a row of the draw table holds each of its parts.
// Every subsystem that reads draws or writes numbers takes them from here.

namespace ssq::history {

inline constexpr int RedNumbers = 33;  // reds are drawn from 1 .. 33
inline constexpr int BlueNumbers = 16; // the blue from 1 .. 16
inline constexpr int RedsPerDraw = 6;  // six different reds, one blue

// The calendar of draws: three a week (Tuesday, Thursday, Sunday), numbered
// from 001 each year.
// A year touches at most 53 weeks: no year holds more draws than 3 x 53.
inline constexpr int MaxDrawsPerYear = 159;
// Draws are never closer than two days apart on average: draw n of a year
// falls on day 2n - 1 of the year or later.
inline constexpr int MinDaysPerDraw = 2;
// A year's last draw falls in its last days: on or after this day of December.
inline constexpr int LastDrawOfYearFrom = 22;
// A draw dated up to this many days after today is believed (clocks differ).
inline constexpr int ClockSkewDays = 1;

// Columns of a draw row: serial, date, period, six reds, blue, sales amount.
namespace draw_column {
inline constexpr int Serial = 0;
inline constexpr int Date = 1;
inline constexpr int Period = 2;
inline constexpr int FirstRed = 3; // 红球1 .. 红球6 are columns 3 .. 8
inline constexpr int Blue = FirstRed + RedsPerDraw;
inline constexpr int Sales = Blue + 1;
inline constexpr int Count = Sales + 1;
} // namespace draw_column

} // namespace ssq::history
