// The draw history as a CSV file: the export holds every value of a draw and
// reads back to the same draws and the same bytes; the older forms read;
// columns are found by name; bad lines are reported and left out.
#include "draw/prize_rules.h"
#include "sources/draw_csv.h"
#include "store/bundled_history.h"
#include "text/csv.h"

#include "bundled_facts.h"
#include "prize_tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <span>

namespace ssq::sources {
namespace {

// A file that gives no draw and one error, of which `error` is a part.
struct RefusedFile {
    const char* what;
    const char* text;
    const char* error;
};

void expectEachRefused(std::span<const RefusedFile> cases) {
    for (const RefusedFile& c : cases) {
        SCOPED_TRACE(c.what);
        const HistoryFile file = readHistoryCsv(c.text);
        EXPECT_TRUE(file.draws.empty());
        ASSERT_EQ(file.errors.size(), 1u);
        EXPECT_NE(file.errors[0].find(c.error), std::string::npos) << file.errors[0];
    }
}

void expectSameDraws(const std::vector<draw::Draw>& got, const std::vector<draw::Draw>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(want[i].period);
        EXPECT_TRUE(got[i].sameDraw(want[i]));
        EXPECT_EQ(got[i].sales, want[i].sales);
        EXPECT_EQ(got[i].pool, want[i].pool);
        EXPECT_EQ(got[i].prizes, want[i].prizes);
    }
}

draw::Draw made(std::int32_t period, const char* date, draw::PrizeTable prizes = {}) {
    draw::Draw d;
    d.period = period;
    d.date = date;
    d.reds = {1, 7, 12, 19, 26, 33};
    d.blues[0] = 16;
    d.prizes = std::move(prizes);
    return d;
}

TEST(HistoryFile, TheExportHoldsEveryValueOfADraw) {
    // A promotion with notes, one a spreadsheet would take for a formula and
    // one that begins as the quote put before such a text does; 福运奖 paid;
    // a draw whose amounts and table are unknown.
    draw::PrizeTable noted = test::kPromotion;
    noted.level(2).note = "=1+1";
    noted.level(3).note = "'已更正";
    std::vector<draw::Draw> draws{made(2026061, "2026-05-31", noted),
                                  made(2026063, "2026-06-04", test::k2026063),
                                  made(2026065, "2026-06-09")};
    draws[0].sales = 393294950;
    draws[0].pool = 0;
    draws[1].pool = 816837950;

    const std::string exported = historyCsv(draws);
    EXPECT_TRUE(exported.starts_with(text::kUtf8Bom));
    const std::vector<std::vector<std::string>> records = text::parseCsv(exported);
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[0][0], "彩种");
    EXPECT_EQ(records[1][0], std::string(draw::GameCode));
    EXPECT_EQ(records[0].size(), records[3].size());
    // A spreadsheet shows the formula-like note as text.
    const auto note = std::find(records[0].begin(), records[0].end(), "二等奖说明");
    ASSERT_NE(note, records[0].end());
    EXPECT_EQ(records[1][static_cast<std::size_t>(note - records[0].begin())], "'=1+1");

    const HistoryFile back = readHistoryCsv(exported);
    EXPECT_TRUE(back.errors.empty()) << back.errors.front();
    expectSameDraws(back.draws, draws);
    EXPECT_EQ(historyCsv(back.draws), exported);
}

// 福运奖 began with 2026014: an earlier draw's "0 0" is no level of it and is
// not written, and a file that gives it is not believed.
TEST(HistoryFile, ALevelTheDrawDidNotHaveIsLeftOut) {
    const draw::Draw before = made(2024078, "2024-07-09", test::k2024078);
    const std::string exported = historyCsv(std::vector<draw::Draw>{before});
    const std::vector<std::vector<std::string>> records = text::parseCsv(exported);
    ASSERT_EQ(records.size(), 2u);
    for (std::size_t i = records[1].size() - 3; i < records[1].size(); ++i)
        EXPECT_EQ(records[1][i], "") << records[0][i];
    const HistoryFile back = readHistoryCsv(exported);
    ASSERT_EQ(back.draws.size(), 1u);
    EXPECT_EQ(back.draws[0].prizes.level(draw::LuckyLevel), draw::PrizeLevel{});
    EXPECT_EQ(back.draws[0].prizes.level(1), test::k2024078.level(1));
}

TEST(HistoryFile, ReadsTheOlderFormsAndReportsBadLines) {
    const char* bundled = "issue,date,r1,r2,r3,r4,r5,r6,b1,sales,pool\r\n"
                          "03001,2003-02-23,10,11,12,13,26,28,11,10307806,2097070\r\n"
                          "03002,2003-02-27,4,9,19,20,21,34,12,1,2\r\n"
                          "03003,2003-03-02\r\n"
                          "3x004,2003-03-06,4,6,7,10,13,25,3,1,2\r\n"
                          "2003005,2003-03-09,26,5,8,9,12,15,9,1,2\r\n"
                          "03006,2003-03-13,1,2,3,4,5,6,7,1x,2\r\n";
    const HistoryFile file = readHistoryCsv(bundled);
    ASSERT_EQ(file.draws.size(), 2u);
    EXPECT_EQ(file.draws[0].period, 2003001);
    EXPECT_EQ(file.draws[0].sales, 10307806);
    EXPECT_EQ(file.draws[0].pool, 2097070);
    EXPECT_EQ(file.draws[1].reds, (std::array<int, 6>{5, 8, 9, 12, 15, 26}));
    ASSERT_EQ(file.errors.size(), 4u);
    EXPECT_TRUE(file.errors[0].starts_with("第 3 行")) << file.errors[0];
    EXPECT_TRUE(file.errors[3].starts_with("第 7 行")) << file.errors[3];

    // The export of earlier releases: numbers only, seven-digit periods.
    const HistoryFile earlier =
        readHistoryCsv("\xEF\xBB\xBF期号,日期,红球1,红球2,红球3,红球4,红球5,"
                       "红球6,蓝球\r\n"
                       "2003001,2003-02-23,10,11,12,13,26,28,11\r\n");
    EXPECT_TRUE(earlier.errors.empty());
    ASSERT_EQ(earlier.draws.size(), 1u);
    EXPECT_TRUE(earlier.draws[0].sameDraw(file.draws[0]));
    EXPECT_FALSE(earlier.draws[0].sales);
    for (const char* text : {bundled, "\xEF\xBB\xBF期号,日期\r\n", "彩种,日期,期号\n"})
        EXPECT_TRUE(startsAsHistoryCsv(text)) << text;
    for (const char* text : {"2003001 2003-02-23 10 11", "<html>", "号码,颜色,出现次数\r\n"})
        EXPECT_FALSE(startsAsHistoryCsv(text)) << text;
}

// Columns are found by their names: another order reads the same; a file
// without a draw's columns, or naming one twice, reads nothing and says so;
// a line of another game, or with a prize that is no number, is left out.
TEST(HistoryFile, ColumnsAreFoundByName) {
    const HistoryFile reordered =
        readHistoryCsv("蓝球,日期,红球6,红球5,红球4,红球3,红球2,红球1,奖池,"
                       "期号,彩种,一等奖奖金,一等奖说明\n"
                       "16,2026-06-04,33,26,19,12,7,1,99,2026063,ssq,"
                       "5000000,含加奖\n");
    EXPECT_TRUE(reordered.errors.empty()) << reordered.errors.front();
    ASSERT_EQ(reordered.draws.size(), 1u);
    EXPECT_TRUE(reordered.draws[0].sameDraw(made(2026063, "2026-06-04")));
    EXPECT_EQ(reordered.draws[0].pool, 99);
    EXPECT_EQ(reordered.draws[0].prizes.level(1), (draw::PrizeLevel{{}, 5000000, "含加奖"}));

    const RefusedFile cases[] = {
        {"a draw's column missing", "期号,日期,红球1,红球2,红球3,红球4,红球5,蓝球\n",
         "缺少列 红球6"},
        {"a column twice", "期号,日期,红球1,红球2,红球3,红球4,红球5,红球6,蓝球,期号\n",
         "列“期号”出现了两次"},
        {"another game",
         "彩种,期号,日期,红球1,红球2,红球3,红球4,红球5,红球6,蓝球\n"
         "dlt,2026063,2026-06-04,01,07,12,19,26,33,16\n",
         "第 2 行：彩种“dlt”不是双色球（ssq）"},
        {"a prize that is no number",
         "期号,日期,红球1,红球2,红球3,红球4,红球5,红球6,蓝球,三等奖注数\n"
         "2026063,2026-06-04,01,07,12,19,26,33,16,many\n",
         "第 2 行：三等奖的注数或奖金不是数目"},
    };
    expectEachRefused(cases);
}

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

// The bundled file read as a history file gives the draws and prize tables
// its own reader gives, but for the levels a draw did not have and a "0 0"
// level's 0 amount, and exports to what it reads back.
TEST(HistoryFile, TheBundledHistoryReadsWhole) {
    const HistoryFile file = readHistoryCsv(store::bundledHistoryText());
    EXPECT_TRUE(file.errors.empty());
    ASSERT_EQ(file.draws.size(), test::realHistory().size());
    EXPECT_EQ(file.draws.front().period, test::bundledFirstPeriod());
    EXPECT_EQ(file.draws.back().sales, test::realHistory().back().sales);
    EXPECT_EQ(file.draws.back().prizes, test::realHistory().back().prizes);
    const std::string exported = historyCsv(file.draws);
    EXPECT_EQ(historyCsv(readHistoryCsv(exported).draws), exported);
}

// 大乐透's export: its five and two numbers and nine levels, each followed by
// its 追加 row, read back to the same draws and bytes; its bundled history
// reads as a history file of its game; a line of one game under the other
// game's columns, or columns of both, are refused with what is wrong.
TEST(HistoryFile, DltExportHoldsItsNumbersLevelsAndAdditionalRows) {
    draw::Draw d = draw::blankDraw(draw::GameId::Dlt);
    d.period = 2023075;
    d.date = "2023-07-03";
    d.reds = {7, 17, 20, 23, 32};
    d.blues = {5, 11};
    d.sales = 291887672;
    d.pool = 917148171;
    const std::int64_t levels[][2] = {{9, 7321734}, {172, 57997},  {388, 10000},
                                      {1659, 3000}, {30829, 300},  {39051, 200},
                                      {59995, 100}, {1014657, 15}, {8590833, 5}};
    for (int n = 1; n <= 9; ++n)
        d.prizes.level(n) = {levels[n - 1][0], levels[n - 1][1], ""};
    d.prizes.additionalLevel(1) = {3, 5857387, "含派奖"};
    d.prizes.additionalLevel(2) = {36, 46397, ""};
    draw::Draw unknown = d;
    unknown.period = 2023076;
    unknown.date = "2023-07-05";
    unknown.prizes = {};
    unknown.sales.reset();
    const std::vector<draw::Draw> draws{d, unknown};

    const std::string exported = historyCsv(draws, draw::GameId::Dlt);
    const std::vector<std::vector<std::string>> records = text::parseCsv(exported);
    ASSERT_EQ(records.size(), 3u);
    const std::vector<std::string> start(records[0].begin(), records[0].begin() + 12);
    EXPECT_EQ(start,
              (std::vector<std::string>{"彩种", "期号", "日期", "前区1", "前区2", "前区3", "前区4",
                                        "前区5", "后区1", "后区2", "销售额", "奖池"}));
    // Nine levels and five 追加 rows, three columns each.
    EXPECT_EQ(records[0].size(), 12u + 3 * (9 + 5));
    EXPECT_EQ(records[0][15], "一等奖追加注数");
    EXPECT_EQ(records[1][0], "dlt");
    EXPECT_EQ(records[1][16], "5857387");
    EXPECT_EQ(records[1][17], "含派奖");
    EXPECT_EQ(historyCsv(draws), historyCsv({}, draw::GameId::Ssq)) << "another game's draws";

    const HistoryFile back = readHistoryCsv(exported);
    EXPECT_TRUE(back.errors.empty()) << back.errors.front();
    EXPECT_EQ(back.game, draw::GameId::Dlt);
    expectSameDraws(back.draws, draws);
    EXPECT_EQ(back.draws[0].game, draw::GameId::Dlt);
    EXPECT_EQ(historyCsv(back.draws, draw::GameId::Dlt), exported);

    const HistoryFile bundled = readHistoryCsv(store::bundledHistoryText(draw::GameId::Dlt));
    EXPECT_TRUE(bundled.errors.empty()) << bundled.errors.front();
    EXPECT_EQ(bundled.game, draw::GameId::Dlt);
    ASSERT_EQ(bundled.draws.size(), store::bundledHistory(draw::GameId::Dlt)->size());
    EXPECT_TRUE(bundled.draws.back().sameDraw(store::bundledHistory(draw::GameId::Dlt)->back()));

    const RefusedFile cases[] = {
        {"双色球's line under 大乐透's columns",
         "彩种,期号,日期,前区1,前区2,前区3,前区4,前区5,后区1,后区2\n"
         "ssq,2023075,2023-07-03,07,17,20,23,32,05,11\n",
         "第 2 行：彩种“ssq”不是大乐透（dlt）：这一行的号码是大乐透的前区 5 个、后区 2 个，"
         "双色球是红球 6 个、蓝球 1 个"},
        {"columns of both games", "期号,日期,红球1,红球2,红球3,红球4,红球5,后区1,后区2\n",
         "第 1 行：号码列里既有双色球的也有大乐透的"},
        {"bundled columns of six and two", "issue,date,r1,r2,r3,r4,r5,r6,b1,b2\n",
         "第 1 行：号码列多于双色球的红球 6 个、蓝球 1 个"},
        {"a back number beyond 12",
         "issue,date,r1,r2,r3,r4,r5,b1,b2\n23075,2023-07-03,7,17,20,23,32,5,13\n",
         "第 2 行：号码超出范围或重复"},
        {"a 大乐透 draw on a Tuesday",
         "issue,date,r1,r2,r3,r4,r5,b1,b2\n23075,2023-07-04,7,17,20,23,32,5,11\n", "是星期二"},
    };
    expectEachRefused(cases);
}

} // namespace
} // namespace ssq::sources
