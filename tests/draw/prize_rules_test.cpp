// Which level a match wins, and what a prize table keeps of what a source gave: the first year's
// zeros are unknown, "0 0" is a level nobody won, and amounts that cannot be true are dropped with
// their reason, a source's bonus note allowing a raised amount.
#include "draw/prize_rules.h"

#include "prize_table_rows.h"
#include "prize_tables.h"

#include <gtest/gtest.h>

namespace ssq::draw {
namespace {

using test::Row;
using test::tableOf;

TEST(PrizeRules, LevelOfEveryMatch) {
    struct Case {
        int reds;
        bool blue;
        int level;
    };
    const Case cases[] = {{6, true, 1},  {6, false, 2}, {5, true, 3},  {5, false, 4}, {4, true, 4},
                          {4, false, 5}, {3, true, 5},  {3, false, 0}, {2, true, 6},  {1, true, 6},
                          {0, true, 6},  {2, false, 0}, {1, false, 0}, {0, false, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(prizeLevel(c.reds, c.blue), c.level) << c.reds << (c.blue ? "+blue" : "");
    EXPECT_EQ(prizeLevel(3, false, true), LuckyLevel); // where the draw pays 福运奖
    EXPECT_EQ(prizeLevel(3, true, true), 5);
    EXPECT_EQ(prizeLevel(2, false, true), 0);
}

TEST(PrizeRules, TidyKeepsWhatCanBeTrue) {
    struct Case {
        const char* what;
        PrizeTable given;
        PrizeTable kept;
        std::size_t dropped;
    };
    // 2024078 as the text history gives it (level 7 "0 0" before 福运奖).
    const PrizeTable& real = test::k2024078;
    PrizeTable realKept = real;
    realKept.level(7).amount.reset();
    // 2010083: three fixed levels published as 0 for their winners.
    const PrizeTable zeros = tableOf(
        {{3, 9608061}, {41, 505762}, {850, 0}, {41706, 0}, {744786, 0}, {5947862, 0}, {0, 0}});
    const PrizeTable zerosKept = tableOf(
        {{3, 9608061}, {41, 505762}, {850, {}}, {41706, {}}, {744786, {}}, {5947862, {}}, {0, {}}});
    const PrizeTable& bonus = test::kPromotion;
    PrizeTable raisedSilently = bonus;
    raisedSilently.level(5).note.clear();
    PrizeTable raisedDropped = raisedSilently;
    raisedDropped.level(5).amount.reset();
    PrizeTable negative = real;
    negative.level(2).amount = -5;
    negative.level(3).winners = -1;
    PrizeTable negativeKept = realKept;
    negativeKept.level(2).amount.reset();
    negativeKept.level(3).winners.reset();
    PrizeTable promotedTooFar = bonus;
    promotedTooFar.level(3) = {1800, 99999999, "含加奖"};
    PrizeTable promotedTooFarKept = promotedTooFar;
    promotedTooFarKept.level(3).amount.reset();
    PrizeTable huge = real;
    huge.level(1).amount = 999999999999999;
    PrizeTable hugeKept = realKept;
    hugeKept.level(1).amount.reset();
    const Case cases[] = {
        {"a real table", real, realKept, 0},
        {"a fixed level raised beyond any bonus", promotedTooFar, promotedTooFarKept, 1},
        {"a fifteen-digit amount", huge, hugeKept, 1},
        {"the first year's zeros are unknown",
         tableOf({{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}), PrizeTable{}, 0},
        {"fixed levels published as 0", zeros, zerosKept, 4},
        {"a bonus the source names", bonus, bonus, 0},
        {"a raised fixed amount without a note", raisedSilently, raisedDropped, 1},
        {"negative values", negative, negativeKept, 2},
        {"unknown stays unknown", PrizeTable{}, PrizeTable{}, 0},
        {"nothing but zeros left after the drops", tableOf({{}, {}, {0, 7}, {}, {}, {0, 7}}),
         PrizeTable{}, 2},
        {"a note alone", tableOf({{{}, {}, "含加奖"}}), PrizeTable{}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PrizeTable table = c.given;
        const std::vector<std::string> dropped = tidyPrizeTable(table);
        EXPECT_EQ(table, c.kept);
        EXPECT_EQ(dropped.size(), c.dropped);
        // Tidying a tidy table changes nothing.
        EXPECT_TRUE(tidyPrizeTable(table).empty());
        EXPECT_EQ(table, c.kept);
    }
    // 福运奖 exists from 2026014 on; a note is kept to its bound.
    PrizeTable lucky = real;
    lucky.level(7) = {9373173, 5, std::string(1 << 20, 'x')};
    PrizeTable early = lucky;
    EXPECT_EQ(tidyPrizeTable(early, LuckyLevelFrom - 1).size(), 1u);
    EXPECT_EQ(early.level(7), PrizeLevel{});
    EXPECT_TRUE(tidyPrizeTable(lucky, LuckyLevelFrom).empty());
    EXPECT_EQ(lucky.level(7).amount, 5);
    EXPECT_EQ(lucky.level(7).note.size(), MaxNoteBytes);
    EXPECT_FALSE(anyKnown(PrizeTable{}));
    EXPECT_TRUE(anyKnown(zerosKept));
}

} // namespace
} // namespace ssq::draw
