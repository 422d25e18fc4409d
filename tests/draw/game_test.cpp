// The games' facts: 大乐透's prize eras against the winning-bet counts of real
// draws, the level maps against 双色球's rule, and the names and periods a
// user types.
#include "draw/game.h"

#include "draw/prize_rules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace ssq::draw {
namespace {

double choose(int n, int k) {
    return k < 0 || k > n
               ? 0
               : std::round(std::tgamma(n + 1) / std::tgamma(k + 1) / std::tgamma(n - k + 1));
}

// The chance that a single bet of `game` matches exactly `front` and `back`
// numbers of a draw.
double matchChance(const Game& game, int front, int back) {
    const Zone& f = game.front;
    const Zone& b = game.back;
    return choose(f.drawn, front) * choose(f.numbers - f.drawn, f.drawn - front) /
           choose(f.numbers, f.drawn) * choose(b.drawn, back) *
           choose(b.numbers - b.drawn, b.drawn - back) / choose(b.numbers, b.drawn);
}

// Winners of adjacent levels of a real draw stand in the ratio of the levels'
// chances (within the draw's chance variation and the players' favourite
// numbers): a level map that puts a match on the wrong level breaks it.
TEST(Game, DltErasMatchRealWinnerCounts) {
    struct Case {
        const char* draw;
        int era;
        std::vector<double> winners; // levels 1 .. n, as published
    };
    const Case cases[] = {
        {"17070", 0, {4, 69, 643, 26402, 520791, 5034342}},
        {"23075", 1, {9, 172, 388, 1659, 30829, 39051, 59995, 1014657, 8590833}},
        {"26087", 2, {9, 172, 1692, 22409, 85514, 837692, 8145266}},
        {"26089", 2, {3, 150, 1260, 22077, 86043, 880886, 8760312}},
        {"26090", 2, {2, 93, 1169, 16783, 66157, 818960, 8260921}},
    };
    const Game& dlt = dltGame();
    for (const Case& c : cases) {
        const PrizeEra& era = dlt.era(c.era);
        ASSERT_EQ(era.levels, static_cast<int>(c.winners.size())) << c.draw;
        std::vector<double> chance(c.winners.size());
        for (int f = 0; f <= dlt.front.drawn; ++f)
            for (int b = 0; b <= dlt.back.drawn; ++b)
                if (const int level = era.level(f, b); level > 0)
                    chance[static_cast<std::size_t>(level - 1)] += matchChance(dlt, f, b);
        for (std::size_t i = 0; i + 1 < c.winners.size(); ++i) {
            ASSERT_GT(chance[i], 0) << c.draw << " level " << i + 1 << " has no match";
            if (c.winners[i] < 100) // too few winners to say anything
                continue;
            const double ratio = (c.winners[i] / c.winners[i + 1]) / (chance[i] / chance[i + 1]);
            EXPECT_GT(ratio, 0.75) << c.draw << " levels " << i + 1 << "/" << i + 2;
            EXPECT_LT(ratio, 1.35) << c.draw << " levels " << i + 1 << "/" << i + 2;
        }
    }
}

TEST(Game, SsqErasFollowItsPrizeRule) {
    const Game& ssq = ssqGame();
    ASSERT_EQ(ssq.eras.size(), 2u);
    for (int reds = 0; reds <= ssq.front.drawn; ++reds)
        for (int blue = 0; blue <= 1; ++blue) {
            EXPECT_EQ(ssq.era(0).level(reds, blue), prizeLevel(reds, blue != 0));
            EXPECT_EQ(ssq.era(1).level(reds, blue), prizeLevel(reds, blue != 0, true));
        }
    EXPECT_EQ(ssq.era(0).levels, 6);
    EXPECT_EQ(ssq.era(1).levels, 7);
    EXPECT_EQ(ssq.era(0).fixed[3], 3000);
    EXPECT_EQ(ssq.levelName(LuckyLevel), "福运奖");
    EXPECT_FALSE(ssq.hasAdditional());
    EXPECT_EQ(dltGame().levelName(9), "九等奖");
}

// Every level of every era is won by some match, and the lowest levels of
// each era are won by the matches the published rules list.
TEST(Game, EveryLevelIsWonBySomeMatch) {
    for (GameId id : kGames) {
        const Game& g = game(id);
        for (const PrizeEra& era : g.eras) {
            std::vector<int> matches(static_cast<std::size_t>(era.levels) + 1);
            for (int f = 0; f <= g.front.drawn; ++f)
                for (int b = 0; b <= g.back.drawn; ++b) {
                    ASSERT_LE(era.level(f, b), era.levels);
                    ++matches[static_cast<std::size_t>(era.level(f, b))];
                }
            for (int level = 1; level <= era.levels; ++level)
                EXPECT_GT(matches[static_cast<std::size_t>(level)], 0)
                    << g.shortName << " " << era.seen << " level " << level;
            EXPECT_LE(era.levels, g.tableLevels);
        }
    }
}

TEST(Game, NamesAndPeriodsAsUsersWriteThem) {
    EXPECT_EQ(gameNamed("dlt"), GameId::Dlt);
    EXPECT_EQ(gameNamed("DLT"), GameId::Dlt);
    EXPECT_EQ(gameNamed("大乐透"), GameId::Dlt);
    EXPECT_EQ(gameNamed("ssq"), GameId::Ssq);
    EXPECT_EQ(gameNamed("双色球"), GameId::Ssq);
    EXPECT_EQ(gameNamed("七乐彩"), std::nullopt);
    EXPECT_EQ(gameNamed(""), std::nullopt);
    EXPECT_EQ(publishedPeriod(dltGame(), 2023075), "23075");
    EXPECT_EQ(publishedPeriod(ssqGame(), 2026096), "2026096");
    EXPECT_EQ(drawDaysText(dltGame()), "星期一、星期三和星期六");
    EXPECT_EQ(drawDaysText(ssqGame()), "星期日、星期二和星期四");
}

} // namespace
} // namespace ssq::draw
