// The draw history as a CSV file: both forms read back, bad lines reported
// and left out, and the program's export read again.
#include "sources/draw_csv.h"
#include "store/bundled_history.h"
#include "text/csv.h"

#include "bundled_facts.h"

#include <gtest/gtest.h>

namespace ssq::sources {
namespace {

TEST(HistoryFile, ReadsBundledAndExportedFormsAndReportsBadLines) {
    const char* text = "issue,date,r1,r2,r3,r4,r5,r6,b1,sales,pool\r\n"
                       "03001,2003-02-23,10,11,12,13,26,28,11,10307806,2097070\r\n"
                       "03002,2003-02-27,4,9,19,20,21,34,12,1,2\r\n"
                       "03003,2003-03-02\r\n"
                       "3x004,2003-03-06,4,6,7,10,13,25,3,1,2\r\n"
                       "2003005,2003-03-09,26,5,8,9,12,15,9,1,2\r\n"
                       "03006,2003-03-13,1,2,3,4,5,6,7,1x,2\r\n";
    const HistoryFile file = readHistoryCsv(text);
    ASSERT_EQ(file.draws.size(), 2u);
    EXPECT_EQ(file.draws[0].period, 2003001);
    EXPECT_EQ(file.draws[0].sales, 10307806);
    EXPECT_EQ(file.draws[0].pool, 2097070);
    EXPECT_EQ(file.draws[1].reds, (std::array<int, 6>{5, 8, 9, 12, 15, 26}));
    ASSERT_EQ(file.errors.size(), 4u);
    EXPECT_TRUE(file.errors[0].starts_with("第 3 行")) << file.errors[0];
    EXPECT_TRUE(file.errors[3].starts_with("第 7 行")) << file.errors[3];

    const std::string exported = historyCsv(file.draws);
    EXPECT_TRUE(exported.starts_with(text::kUtf8Bom));
    const HistoryFile again = readHistoryCsv(exported);
    EXPECT_TRUE(again.errors.empty());
    ASSERT_EQ(again.draws.size(), 2u);
    EXPECT_EQ(again.draws[1].period, 2003005);
    EXPECT_EQ(again.draws[1].reds, file.draws[1].reds);
    EXPECT_EQ(again.draws[1].blue, 9);
}

// A --data file's dates are checked like every other draw's: a formula, a
// date that is no date or one years ahead is no draw.
TEST(HistoryFile, DatesAreCheckedLikeEveryDraw) {
    const std::string text = "issue,date,r1,r2,r3,r4,r5,r6,b1\n"
                             "03001,2003-02-23,10,11,12,13,26,28,11\n"
                             "03002,=HYPERLINK(\"x\"),4,9,19,20,21,26,12\n"
                             "03003,2003-02-30,1,7,10,23,28,32,16\n"
                             "2098004,2098-03-06,4,6,7,10,13,25,3\n";
    const HistoryFile file = readHistoryCsv(text);
    ASSERT_EQ(file.draws.size(), 1u);
    ASSERT_EQ(file.errors.size(), 3u);
    EXPECT_TRUE(file.errors[0].starts_with("第 3 行")) << file.errors[0];
    EXPECT_TRUE(file.errors[2].starts_with("第 5 行")) << file.errors[2];
}

TEST(HistoryFile, TheBundledHistoryReadsWhole) {
    const HistoryFile file = readHistoryCsv(store::bundledHistoryText());
    EXPECT_TRUE(file.errors.empty());
    ASSERT_GT(file.draws.size(), 3000u);
    EXPECT_EQ(file.draws.size(), test::realHistory().size());
    EXPECT_EQ(file.draws.front().period, test::bundledFirstPeriod());
    EXPECT_EQ(file.draws.back().sales, test::realHistory().back().sales);
    EXPECT_EQ(file.draws.back().pool, test::realHistory().back().pool);
}

} // namespace
} // namespace ssq::sources
