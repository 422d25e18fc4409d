#pragma once
// The rules of the game: how many numbers each ball is drawn from, how many
// reds a draw has, and the calendar of draws. Every subsystem takes these
// values from here.

#include <chrono>
#include <string_view>

namespace ssq::draw {

// The game's short name, as the 彩种 column of the program's CSV export writes
// it (and the welfare-lottery centre's service names the game).
inline constexpr std::string_view GameCode = "ssq";

inline constexpr int RedNumbers = 33;  // reds are drawn from 1 .. 33
inline constexpr int BlueNumbers = 16; // the blue from 1 .. 16
inline constexpr int RedsPerDraw = 6;  // six different reds, one blue
// A ticket holds 6 to 20 reds and 1 to 16 blues; more than six reds or one
// blue make it a 复式.
inline constexpr int MaxTicketReds = 20;

// The calendar of draws: three a week, numbered from 001 each year. Every
// draw since the first (2003-02-23, a Sunday) was held on one of these days.
inline constexpr std::chrono::weekday DrawDays[] = {std::chrono::Sunday, std::chrono::Tuesday,
                                                    std::chrono::Thursday};
// A year touches at most 53 weeks: no year holds more draws than 3 x 53.
inline constexpr int MaxDrawsPerYear = 159;
// Draws are never closer than two days apart (no two draw days follow each
// other): draw n of a year falls on day 2n - 1 of the year or later.
inline constexpr int MinDaysPerDraw = 2;
// A year's last draw falls in its last days: on or after this day of December.
inline constexpr int LastDrawOfYearFrom = 22;
// A draw dated up to this many days after today is believed (clocks differ).
inline constexpr int ClockSkewDays = 1;

} // namespace ssq::draw
