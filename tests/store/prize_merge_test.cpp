// A later answer's prize table meeting the stored one: gaps filled, unknowns
// never erasing, corrections applied with the replaced value handed back for
// the log, and a replaced value never coming back.
#include "store/prize_merge.h"

#include <gtest/gtest.h>

namespace ssq::store {
namespace {

using draw::PrizeTable;

PrizeTable table(std::optional<std::int64_t> firstWinners, std::optional<std::int64_t> firstAmount,
                 std::string note = {}) {
    PrizeTable t;
    t.level(1) = {firstWinners, firstAmount, std::move(note)};
    t.level(6) = {13741742, 5, {}};
    return t;
}

TEST(PrizeMerge, LaterAnswersMeetTheStoredTable) {
    const PrizeValue wrongFirst{1, PrizeField::Amount, 129312866, ""};
    struct Case {
        const char* what;
        PrizeTable stored;
        PrizeTable incoming;
        std::vector<PrizeValue> superseded;
        PrizeTable kept;
        int filled;
        std::size_t replaced;
        std::size_t refused;
    };
    const Case cases[] = {
        {"published later: the placeholders filled",
         PrizeTable{},
         table(17, 5673644),
         {},
         table(17, 5673644),
         4,
         0,
         0},
        {"the same again: nothing to do",
         table(17, 5673644),
         table(17, 5673644),
         {},
         table(17, 5673644),
         0,
         0,
         0},
        {"an unknown never erases",
         table(17, 5673644),
         PrizeTable{},
         {},
         table(17, 5673644),
         0,
         0,
         0},
        {"only the amount missing",
         table(17, {}),
         table(17, 5673644),
         {},
         table(17, 5673644),
         1,
         0,
         0},
        {"a correction replaces",
         table(17, 129312866),
         table(17, 5673644),
         {},
         table(17, 5673644),
         0,
         1,
         0},
        {"a replaced value never returns",
         table(17, 5673644),
         table(17, 129312866),
         {wrongFirst},
         table(17, 5673644),
         0,
         0,
         1},
        {"the bonus note comes with the same amount",
         table(5, 5250000),
         table(5, 5250000, "含加奖250000"),
         {},
         table(5, 5250000, "含加奖250000"),
         1,
         0,
         0},
        {"winners corrected too",
         table(16, 5673644),
         table(17, 5673644),
         {},
         table(17, 5673644),
         0,
         1,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const PrizeMerge merge = mergePrizeTable(c.stored, c.incoming, c.superseded);
        EXPECT_EQ(merge.table, c.kept);
        EXPECT_EQ(merge.filled, c.filled);
        EXPECT_EQ(merge.replaced.size(), c.replaced);
        EXPECT_EQ(merge.refusedReverts.size(), c.refused);
        EXPECT_EQ(merge.changed(), c.filled > 0 || c.replaced > 0);
    }

    // The replaced value, with its level and field, goes to the log.
    const PrizeMerge corrected = mergePrizeTable(table(17, 129312866), table(17, 5673644), {});
    ASSERT_EQ(corrected.replaced.size(), 1u);
    EXPECT_EQ(corrected.replaced[0].old.level, 1);
    EXPECT_EQ(corrected.replaced[0].old.field, PrizeField::Amount);
    EXPECT_EQ(corrected.replaced[0].old.value, 129312866);
    EXPECT_EQ(corrected.replaced[0].now.value, 5673644);
}

} // namespace
} // namespace ssq::store
