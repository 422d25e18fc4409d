// A later answer's prize table meeting the stored one: gaps filled, unknowns
// never erasing, corrections applied with the replaced value handed back for
// the log, a replaced value coming back only from the source that gave it
// first, and a saved file never replacing a known value.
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
    const PrizeValue wrongFirst{1, PrizeField::Amount, 129312866, "", "text"};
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

// Who gives the table decides what a differing value does: the source that
// gave the replaced value first undoes a wrong correction, another source
// cannot bring it back, and a saved file (the weakest witness) only fills
// what is unknown and hands each differing value back as a disagreement.
TEST(PrizeMerge, TheWitnessDecidesWhatADifferingValueDoes) {
    const PrizeValue firstGiven{1, PrizeField::Amount, 5673644, "", "cwl"};
    PrizeTable withSecond = table(17, 129312866);
    withSecond.level(2) = {100, 200000, {}};
    struct Case {
        const char* what;
        // Source and mayCorrect, made a PrizeWitness per case: GCC 12 at -O3
        // (the Windows build) warns falsely about a std::string in this array.
        const char* source;
        bool mayCorrect;
        PrizeTable stored;
        PrizeTable incoming;
        PrizeTable kept;
        std::size_t replaced;
        std::size_t refused;
        std::size_t disagreed;
    };
    const Case cases[] = {
        {"the first source undoes a wrong correction", "cwl", true, table(17, 129312866),
         table(17, 5673644), table(17, 5673644), 1, 0, 0},
        {"another source cannot bring it back", "zhcw", true, table(17, 129312866),
         table(17, 5673644), table(17, 129312866), 0, 1, 0},
        {"a saved file fills, never replaces", "import", false, table(17, 129312866), withSecond,
         withSecond, 0, 0, 0},
        {"a saved file's differing value is told", "import", false, table(17, 5673644), withSecond,
         [&] {
             PrizeTable t = table(17, 5673644);
             t.level(2) = withSecond.level(2);
             return t;
         }(),
         0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const PrizeMerge merge = mergePrizeTable(c.stored, c.incoming, {firstGiven},
                                                 PrizeWitness{c.source, c.mayCorrect});
        EXPECT_EQ(merge.table, c.kept);
        EXPECT_EQ(merge.replaced.size(), c.replaced);
        EXPECT_EQ(merge.refusedReverts.size(), c.refused);
        EXPECT_EQ(merge.disagreed.size(), c.disagreed);
    }
}

} // namespace
} // namespace ssq::store
