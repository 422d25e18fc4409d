#pragma once
// Where a row of the draw table holds each part of a draw.

#include "draw/game_rules.h"

namespace ssq::history {

// Columns of a draw row: serial, date, period, six reds, blue, sales amount.
namespace draw_column {
inline constexpr int Serial = 0;
inline constexpr int Date = 1;
inline constexpr int Period = 2;
inline constexpr int FirstRed = 3; // 红球1 .. 红球6 are columns 3 .. 8
inline constexpr int Blue = FirstRed + draw::RedsPerDraw;
inline constexpr int Sales = Blue + 1;
inline constexpr int Count = Sales + 1;
} // namespace draw_column

// The cells of a draw row after its serial, as a list page gives them
// (DrawFields): cell i is column i + 1.
namespace draw_field {
inline constexpr int Date = draw_column::Date - 1;
inline constexpr int Period = draw_column::Period - 1;
inline constexpr int FirstRed = draw_column::FirstRed - 1;
inline constexpr int Blue = draw_column::Blue - 1;
inline constexpr int Sales = draw_column::Sales - 1;
inline constexpr int Count = draw_column::Count - 1;
} // namespace draw_field

} // namespace ssq::history
