#include "draw/game.h"

#include "draw/game_rules.h"
#include "draw/prize_rules.h"

#include <algorithm>
#include <initializer_list>

namespace ssq::draw {
namespace {

struct Match {
    int front;
    int back;
};
struct LevelRule {
    int level;
    std::initializer_list<Match> matches;
};
struct LevelYuan {
    int level;
    std::int64_t yuan;
};

constexpr LevelMap levelMap(std::initializer_list<LevelRule> rules) {
    LevelMap map{};
    for (const LevelRule& rule : rules)
        for (const Match& m : rule.matches)
            map[static_cast<std::size_t>(m.front)][static_cast<std::size_t>(m.back)] =
                static_cast<std::uint8_t>(rule.level);
    return map;
}

constexpr std::array<std::int64_t, MaxPrizeLevels + 1>
amounts(std::initializer_list<LevelYuan> levelAmounts) {
    std::array<std::int64_t, MaxPrizeLevels + 1> yuan{};
    for (const LevelYuan& a : levelAmounts)
        yuan[static_cast<std::size_t>(a.level)] = a.yuan;
    return yuan;
}

constexpr std::uint32_t levels(std::initializer_list<int> numbers) {
    std::uint32_t bits = 0;
    for (int n : numbers)
        bits |= 1u << n;
    return bits;
}

// 双色球: the facts of game_rules.h and prize_rules.h. Two eras: the six
// levels of every draw, and from LuckyLevelFrom 福运奖 (level 7: three reds
// without the blue) in the draws whose tables list its winners.
constexpr PrizeEra ssqEra(bool luckyLevel) {
    PrizeEra era{};
    era.seen = luckyLevel ? "2026014 起奖金表列出福运奖中奖注数的各期" : "2003001 起各期";
    era.levels = luckyLevel ? LuckyLevel : LuckyLevel - 1;
    era.from = luckyLevel ? LuckyLevelFrom : 0;
    for (int reds = 0; reds <= RedsPerDraw; ++reds)
        for (int blue = 0; blue <= 1; ++blue)
            era.levelOf[static_cast<std::size_t>(reds)][static_cast<std::size_t>(blue)] =
                static_cast<std::uint8_t>(prizeLevel(reds, blue != 0, luckyLevel));
    // The standard amount of every level, won in this era or not.
    for (int level = 1; level <= LuckyLevel; ++level)
        era.fixed[static_cast<std::size_t>(level)] = standardPrize(level);
    return era;
}

constexpr std::string_view kSsqLevelNames[] = {"未中奖", "一等奖", "二等奖", "三等奖",
                                               "四等奖", "五等奖", "六等奖", "福运奖"};
constexpr std::string_view kDltLevelNames[] = {"未中奖", "一等奖", "二等奖", "三等奖", "四等奖",
                                               "五等奖", "六等奖", "七等奖", "八等奖", "九等奖"};

// 大乐透: every draw from 07001 (2007-05-30) fell on a Monday, Wednesday or
// Saturday.
constexpr std::chrono::weekday kDltDrawDays[] = {std::chrono::Monday, std::chrono::Wednesday,
                                                 std::chrono::Saturday};

// 大乐透's eras as the winning-bet counts of real draws confirm them (the
// winners of adjacent levels in the ratio of their combinations). The periods
// at which the rules changed are not known (between 17070 and 21102, and
// between 23075 and 26087), nor the rules before 2014: a draw's era comes
// from its own prize table.
constexpr PrizeEra kDltEras[] = {
    {.seen = "17070",
     .levels = 6,
     .levelOf = levelMap({{1, {{5, 2}}},
                          {2, {{5, 1}}},
                          {3, {{5, 0}, {4, 2}}},
                          {4, {{4, 1}, {3, 2}}},
                          {5, {{4, 0}, {3, 1}, {2, 2}}},
                          {6, {{3, 0}, {2, 1}, {1, 2}, {0, 2}}}}),
     .fixed = amounts({{4, 200}, {5, 10}, {6, 5}}),
     .additionalRows = levels({1, 2, 3, 4, 5}),
     .fixedAdditional = amounts({{4, 100}, {5, 5}})},
    {.seen = "21102、23075",
     .levels = 9,
     .levelOf = levelMap({{1, {{5, 2}}},
                          {2, {{5, 1}}},
                          {3, {{5, 0}}},
                          {4, {{4, 2}}},
                          {5, {{4, 1}}},
                          {6, {{3, 2}}},
                          {7, {{4, 0}}},
                          {8, {{3, 1}, {2, 2}}},
                          {9, {{3, 0}, {2, 1}, {1, 2}, {0, 2}}}}),
     .fixed = amounts({{3, 10000}, {4, 3000}, {5, 300}, {6, 200}, {7, 100}, {8, 15}, {9, 5}}),
     .additionalRows = levels({1, 2}),
     .fixedAdditional = {}},
    // 26090 shows the amounts of levels 3 and 7; those of 4 to 6 are not known.
    {.seen = "26087–26090",
     .levels = 7,
     .levelOf = levelMap({{1, {{5, 2}}},
                          {2, {{5, 1}}},
                          {3, {{5, 0}, {4, 2}}},
                          {4, {{4, 1}}},
                          {5, {{4, 0}, {3, 2}}},
                          {6, {{3, 1}, {2, 2}}},
                          {7, {{3, 0}, {2, 1}, {1, 2}, {0, 2}}}}),
     .fixed = amounts({{3, 6666}, {7, 7}}),
     .additionalRows = levels({1, 2}),
     .fixedAdditional = {}},
};

constexpr PrizeEra kSsqEras[] = {ssqEra(false), ssqEra(true)};

// 胆拖, by the published play rules: 1–5 red 胆 with at least 7 reds, the
// blues as in a 复式 (no 胆). The seller's limit of a 胆拖's reds is not known
// here: it holds at most the 20 reds of the largest 复式.
constexpr Game kSsq{.id = GameId::Ssq,
                    .name = "双色球",
                    .shortName = "ssq",
                    .front = {"红球", "红球", "红", RedNumbers, RedsPerDraw, MaxTicketReds, 5, 7},
                    .back = {"蓝球", "蓝球", "蓝", BlueNumbers, 1, BlueNumbers},
                    .drawDays = DrawDays,
                    .firstYear = 2003,
                    .maxDrawsPerYear = MaxDrawsPerYear,
                    .publishedPeriodDigits = 7,
                    .price = 2,
                    .additionalPrice = 0,
                    .levelNames = kSsqLevelNames,
                    .tableLevels = LuckyLevel,
                    .eras = kSsqEras,
                    .defaultEra = 0,
                    .markTitle = "颜色"};

// The seller's limits of a 大乐透 复式 are not known here: a ticket may hold
// every number of a zone. 胆拖, by the published play rules: 1–4 front 胆
// with at least 6 front numbers; the back either without 胆 (as a 复式) or
// with one 胆 and at least two 拖.
constexpr Game kDlt{.id = GameId::Dlt,
                    .name = "大乐透",
                    .shortName = "dlt",
                    .front = {"前区", "前区号码", "前", 35, 5, 35, 4, 6},
                    .back = {"后区", "后区号码", "后", 12, 2, 12, 1, 3},
                    .drawDays = kDltDrawDays,
                    .firstYear = 2007,
                    .maxDrawsPerYear = MaxDrawsPerYear,
                    .publishedPeriodDigits = 5,
                    .price = 2,
                    .additionalPrice = 1,
                    .levelNames = kDltLevelNames,
                    .tableLevels = MaxPrizeLevels,
                    .eras = kDltEras,
                    .defaultEra = -1,
                    .markTitle = "区"};

} // namespace

std::string weekdayName(std::chrono::weekday day) {
    static const char* const names[] = {"星期日", "星期一", "星期二", "星期三",
                                        "星期四", "星期五", "星期六"};
    return names[day.c_encoding()];
}

const Game& game(GameId id) {
    return id == GameId::Dlt ? kDlt : kSsq;
}

bool levelExisted(const Game& game, int level, std::int32_t period) {
    return std::ranges::any_of(
        game.eras, [&](const PrizeEra& era) { return level <= era.levels && era.from <= period; });
}

std::optional<GameId> gameNamed(std::string_view text) {
    std::string lower(text);
    std::ranges::transform(lower, lower.begin(), [](unsigned char c) {
        return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    });
    for (GameId id : kGames)
        if (lower == game(id).shortName || text == game(id).name)
            return id;
    return std::nullopt;
}

std::string publishedPeriod(const Game& game, std::int32_t period) {
    std::string text = std::to_string(period);
    if (game.publishedPeriodDigits < static_cast<int>(text.size()))
        text.erase(0, text.size() - static_cast<std::size_t>(game.publishedPeriodDigits));
    return text;
}

std::string drawDaysText(const Game& game) {
    std::string text;
    const std::size_t count = game.drawDays.size();
    for (std::size_t i = 0; i < count; ++i)
        text += (i == 0 ? "" : i + 1 == count ? "和" : "、") + weekdayName(game.drawDays[i]);
    return text;
}

std::string otherGamesNumbersText(const Game& fits, const Game& expected) {
    const auto shape = [](const Game& g) {
        return std::string(g.name) + "的 " + std::to_string(g.front.drawn) + " + " +
               std::to_string(g.back.drawn) + " 个";
    };
    return "合" + shape(fits) + "号码，不合" + shape(expected);
}

} // namespace ssq::draw
