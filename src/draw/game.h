#pragma once
// Game: everything that differs between the lottery games the program knows,
// in one value. A draw, a ticket, a prize table and every reader and table of
// them carry the game they belong to and ask it, never a number of their own:
//
//   names          双色球 / 大乐透, short ssq / dlt (file names, options)
//   zones          the numbers a draw holds: 6 of 1–33 + 1 of 1–16 (红球,
//                  蓝球); 5 of 1–35 + 2 of 1–12 (前区, 后区)
//   calendar       the weekdays of its draws, its first year, the most draws
//                  a year holds; the period as it is published (2026096, 23075)
//   price          yuan a bet, and what 追加 (an additional bet) adds
//   prize eras     the rules of each era the real prize tables show: levels,
//                  which matches win which level, the fixed amounts, the
//                  levels with 追加 rows
//
// A third game adds a GameId, one Game value in game.cpp with the facts above
// (each from published data), and its sources; see ARCHITECTURE.md.

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace ssq::draw {

enum class GameId : std::uint8_t { Ssq, Dlt };

// Sizes that hold the numbers and levels of any game.
inline constexpr int MaxFrontDrawn = 6;  // 双色球's six reds
inline constexpr int MaxBackDrawn = 2;   // 大乐透's two back numbers
inline constexpr int MaxPrizeLevels = 9; // 大乐透's nine levels (2021, 2023)
inline constexpr int MaxEras = 3;
// Levels 1 .. this may have a 追加 row (大乐透's rules of 2017 had them on 1 to 5).
inline constexpr int MaxAdditionalLevels = 5;

// One zone of the numbers: a draw holds `drawn` different numbers of
// 1..numbers; a ticket `drawn` to `maxTicket` of them (more than `drawn`
// make it a 复式). A 胆拖 ticket holds 1..maxBankers banker numbers (胆),
// in every bet, and drag numbers (拖) filling each bet up to `drawn`: at
// least `minWithBankers` numbers of the zone with its 胆, at most maxTicket.
struct Zone {
    std::string_view name;     // 红球 / 前区
    std::string_view ballName; // one of its numbers: 红球 / 前区号码
    std::string_view mark;     // its one-character mark in column names: 红 / 前
    int numbers;
    int drawn;
    int maxTicket;
    int maxBankers = 0; // 0: the zone has no 胆
    int minWithBankers = 0;
};

// [front numbers matched][back numbers matched] -> prize level, 0 for none.
using LevelMap = std::array<std::array<std::uint8_t, MaxBackDrawn + 1>, MaxFrontDrawn + 1>;

// The prize rules of one era of a game, as the real prize tables of its
// draws show them.
struct PrizeEra {
    std::string_view seen; // the draws whose published tables show these rules
    int levels;            // levels 1..levels
    LevelMap levelOf;
    // Yuan a bet of each level ([level]); 0 where the amount floats with the
    // draw's sales or is not known.
    std::array<std::int64_t, MaxPrizeLevels + 1> fixed;
    // Bit `level` set: the level has a 追加 row, paying an additional bet the
    // extra amount of that row.
    std::uint32_t additionalRows;
    // The extra amount of a 追加 row where it is fixed, else 0.
    std::array<std::int64_t, MaxPrizeLevels + 1> fixedAdditional;
    // The first period of these rules where it is known, else 0.
    std::int32_t from = 0;

    int level(int front, int back) const {
        return levelOf[static_cast<std::size_t>(front)][static_cast<std::size_t>(back)];
    }
    bool hasAdditional(int level) const { return (additionalRows >> level) & 1u; }
};

struct Game {
    GameId id;
    std::string_view name;      // 双色球
    std::string_view shortName; // ssq
    Zone front;                 // 红球 / 前区
    Zone back;                  // 蓝球 / 后区
    // The calendar: draws on these weekdays only, numbered from 001 each year.
    std::span<const std::chrono::weekday> drawDays;
    int firstYear;       // the year of the first draw
    int maxDrawsPerYear; // no year holds more
    // Digits of the period as the game's own results publish it: 7 (2026096)
    // or 5 (23075, the two last digits of the year).
    int publishedPeriodDigits;
    int price;           // yuan a bet
    int additionalPrice; // yuan 追加 adds to a bet; 0 where the game has no 追加
    // [level]: 一等奖 …; [0] 未中奖.
    std::span<const std::string_view> levelNames;
    // The most levels a prize table of the game holds (any era's).
    int tableLevels;
    std::span<const PrizeEra> eras;
    // The era of a draw whose own table does not tell it; -1 where no era is
    // known for every draw (the periods at which the rules changed are not
    // known).
    int defaultEra;
    // What the zones' marks (Zone::mark) are called in a column title: 颜色
    // (红, 蓝) / 区 (前, 后).
    std::string_view markTitle;

    bool hasAdditional() const { return additionalPrice > 0; }
    const PrizeEra& era(int index) const { return eras[static_cast<std::size_t>(index)]; }
    std::string_view levelName(int level) const {
        return level >= 0 && level <= tableLevels ? levelNames[static_cast<std::size_t>(level)]
                                                  : levelNames[0];
    }
};

const Game& game(GameId id);
inline const Game& ssqGame() {
    return game(GameId::Ssq);
}
inline const Game& dltGame() {
    return game(GameId::Dlt);
}
inline constexpr GameId kGames[] = {GameId::Ssq, GameId::Dlt};

// Whether level `level` was a level of the draw of `period`: a level of an
// era that began by then (an era whose beginning is not known counts as
// always). A table's values for a level the draw did not have are no prize
// of it.
bool levelExisted(const Game& game, int level, std::int32_t period);

// The game a user names: its name (双色球) or short name (ssq), any case.
std::optional<GameId> gameNamed(std::string_view text);

// A period (seven digits, 2023075) as the game publishes it: "2023075" or
// "23075".
std::string publishedPeriod(const Game& game, std::int32_t period);

// "星期日"; and the game's draw days, "星期日、星期二和星期四".
std::string weekdayName(std::chrono::weekday day);
std::string drawDaysText(const Game& game);

// Why numbers that fit the zones of `fits` are no draw of `expected`: "合双色球的
// 6 + 1 个号码，不合大乐透的 5 + 2 个".
std::string otherGamesNumbersText(const Game& fits, const Game& expected);

} // namespace ssq::draw
