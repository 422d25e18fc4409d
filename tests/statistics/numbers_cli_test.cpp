// The command-line companion: commands, their output and exit codes, with the
// bundled history and with files of our own.
#include "cli_run.h"
#include "numbers_cli.h"
#include "store/draw_store.h"

#include "cli_folder.h"
#include "file_fixture.h"
#include "store/user_store.h"

#include "sources/draw_csv.h"
#include "statistics/table_csv.h"
#include "store/bundled_history.h"
#include "text/csv.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace ssq::numbers_cli {
namespace {

namespace fs = std::filesystem;

using test::CommandRun;
using test::runWith;

// Two draws, 2026001 and 2026002; one bad line the reader skips with a warning.
constexpr const char* kTwoDraws = "issue,date,r1,r2,r3,r4,r5,r6,b1\n"
                                  "26001,2026-01-01,1,2,3,4,5,6,7\n"
                                  "26002,2026-01-04,10,11,12,13,14,15,16\n"
                                  "26003,2026-01-06,1,2,3,4,5,99,1\n";

TEST_F(Folder, CommandsAndTheirExitCodes) {
    const std::string data = write("draws.csv", kTwoDraws);
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::string input;
        int code;
        const char* out; // a part of the output, or empty
        const char* err; // a part of the errors, or empty
    };
    // Worked counts behind the expected texts: 7 reds and 2 blues make C(7,6)×2 = 14 bets. The 胆拖
    // (10 11) with five 拖 needs four of the five, so 5 bets; ×3 costs 5×2×3 = 30 元. Against 10–15
    // + 16, the one bet holding 14 and 15 wins first prize and the other four match 5 reds plus
    // the blue, so 三等奖 4 注.
    const Case cases[] = {
        {"first prize on the newest draw",
         {"--data", data, "check", "10 11 12 13 14 15 + 16"},
         "",
         kExitOk,
         "一等奖 1 注",
         "第 4 行"},
        {"unquoted ticket is one ticket",
         {"--data", data, "check", "01", "02", "03", "04", "05", "06", "07", "--period", "2026001"},
         "",
         kExitOk,
         "一等奖 1 注",
         ""},
        {"five-digit period",
         {"--data", data, "check", "1 2 3 4 5 6 + 7", "--period", "26001"},
         "",
         kExitOk,
         "第 2026001 期",
         ""},
        {"compound against all draws",
         {"--data", data, "check", "1 2 3 4 5 6 8 + 7 16", "--all"},
         "",
         kExitOk,
         "复式 14 注",
         ""},
        {"a 胆拖 bought three times: its bets, its price and what it won",
         {"--data", data, "check", "（10 11）12 13 14 15 20 + 16 ×3"},
         "",
         kExitOk,
         "第 1 注 (10 11) 12 13 14 15 20 + 16 ×3（胆拖 5 注，3 倍，30 元）：一等奖 1 注，三等奖 4 "
         "注",
         ""},
        {"a 胆拖 of six 胆 is refused with its reason",
         {"--data", data, "check", "10 11 12 13 14 15 + 16", "(1 2 3 4 5 6) 7 8 + 9"},
         "",
         kExitBadInput,
         "投注 2 元",
         "第 2 注“(1 2 3 4 5 6) 7 8 + 9”：红球胆码最多 5 个，这里有 6 个"},
        {"a 倍数 over 99 is refused",
         {"--data", data, "check", "1 2 3 4 5 6 + 7 100倍"},
         "",
         kExitBadInput,
         "",
         "倍数须是 1–99"},
        {"tickets from standard input",
         {"--data", data, "check", "-"},
         "10 11 12 13 14 15 16\n\n01 02 03 04 05 06 16\r\n",
         kExitOk,
         "合计：2 注，一等奖 1 注，六等奖 1 注",
         ""},
        {"bad ticket still checks the good one",
         {"--data", data, "check", "10 11 12 13 14 15 + 16", "1 2 3 + 4"},
         "",
         kExitBadInput,
         "第 1 注",
         "第 2 注“1 2 3 + 4”：红球不足 6 个"},
        {"unknown period",
         {"--data", data, "check", "1 2 3 4 5 6 + 7", "--period", "2026009"},
         "",
         kExitBadInput,
         "",
         "没有第 2026009 期"},
        {"a period that is no period",
         {"--data", data, "check", "1 2 3 4 5 6 + 7", "--period", "xx"},
         "",
         kExitUsage,
         "",
         "“xx”不是期号"},
        {"draw of text that is no period",
         {"--data", data, "draw", "abc"},
         "",
         kExitUsage,
         "",
         "“abc”不是期号"},
        {"draw of a period the history lacks",
         {"--data", data, "draw", "2026009"},
         "",
         kExitBadInput,
         "",
         "没有第 2026009 期"},
        {"period and all together",
         {"--data", data, "check", "1 2 3 4 5 6 + 7", "--period", "26001", "--all"},
         "",
         kExitUsage,
         "",
         "只能选一个"},
        {"check without tickets", {"check"}, "", kExitUsage, "", "至少一注"},
        {"stats of the last draw",
         {"--data", data, "stats", "--last", "1"},
         "",
         kExitOk,
         "红10     1",
         ""},
        {"stats as csv", {"--data", data, "stats", "--csv"}, "", kExitOk, "号码,颜色,出现次数", ""},
        {"last is not a number",
         {"stats", "--last", "ten"},
         "",
         kExitUsage,
         "",
         "--last 需要正整数"},
        {"last of zero", {"stats", "--last", "0"}, "", kExitUsage, "", "--last 需要正整数"},
        {"missing value", {"stats", "--last"}, "", kExitUsage, "", "--last 后面缺少值"},
        {"unknown command", {"predict"}, "", kExitUsage, "", "不认识的命令 predict"},
        {"no command", {}, "", kExitUsage, "", "缺少命令"},
        {"help", {"--help"}, "", kExitOk, "用法", ""},
        {"missing data file", {"--data", arg("none.csv"), "stats"}, "", kExitFile, "", "无法读取"},
        {"export into a missing folder",
         {"--data", data, "export", "--csv", arg("no/x.csv")},
         "",
         kExitFile,
         "",
         "无法写入"},
    };
    // Each case runs on its own, and SCOPED_TRACE puts its name on any failure inside the loop.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // `c.input` becomes the program's standard input, which only the "-" case reads; the blank
        // line and the CRLF ending in that input must still give exactly 2 tickets.
        const CommandRun r = runWith(c.args, c.input);
        EXPECT_EQ(r.code, c.code) << r.out << r.err;
        // std::string::find of an empty string returns 0, never npos, so a case with an empty
        // `out` or `err` checks nothing in that stream.
        EXPECT_NE(r.out.find(c.out), std::string::npos) << r.out;
        EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
    }
}

// The local draw store as the history: its draws, oldest first; a store
// file that is not there is an error, not an empty history.
TEST_F(Folder, ReadsTheLocalDrawStore) {
    // store() is arg("draws.sqlite"), the same file the next line fills through `dir`, so the
    // command reads the two made draws.
    const std::string path = store();
    storeTwoDraws(dir / u8"draws.sqlite");
    // Without --period the newest draw, 2026002, is the one checked, so this ticket wins first
    // prize there.
    const CommandRun latest = runWith({"--store", path, "check", "10 11 12 13 14 15 + 16"});
    EXPECT_EQ(latest.code, kExitOk) << latest.err;
    EXPECT_NE(latest.out.find("2026002"), std::string::npos) << latest.out;
    EXPECT_NE(latest.out.find("一等奖"), std::string::npos) << latest.out;

    // A missing store must fail with exit 3 and must not be created as an empty one.
    const CommandRun missing = runWith({"--store", arg("none.sqlite"), "stats"});
    EXPECT_EQ(missing.code, kExitFile);
    EXPECT_FALSE(fs::exists(dir / u8"none.sqlite"));
    // Naming both sources is a usage error even though the path itself is a good store.
    const CommandRun both = runWith({"--store", path, "--data", path, "stats"});
    EXPECT_EQ(both.code, kExitUsage);
}

// With neither --data nor --store, export writes the bundled history.
TEST_F(Folder, ExportWritesTheBundledHistoryThatReadsBack) {
    const std::string path = arg("out.csv");
    const CommandRun r = runWith({"export", "--csv", path});
    ASSERT_EQ(r.code, kExitOk) << r.err;
    std::ifstream in((dir / u8"out.csv").native(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // The export starts with the UTF-8 byte-order mark.
    EXPECT_TRUE(text.str().starts_with(text::kUtf8Bom));
    // Reading the export back gives no errors and as many draws as the bundled history holds.
    const sources::HistoryFile back = sources::readHistoryCsv(text.str());
    EXPECT_TRUE(back.errors.empty());
    EXPECT_EQ(back.draws.size(), store::bundledHistory()->size());

    // The export is a history file the tool reads again.
    const CommandRun again = runWith({"--data", path, "stats", "--last", "30"});
    EXPECT_EQ(again.code, kExitOk);
    EXPECT_NE(again.out.find("最近 30 期"), std::string::npos);
    EXPECT_NE(again.out.find("每期开奖相互独立"), std::string::npos);
}

// The CSV of stats holds what its text holds, in the same units: each
// number's figures (the share in per cent) and both chi-square tests with the
// range they cover.
TEST_F(Folder, StatsAsCsvHoldsWhatTheTextHolds) {
    // The same 100 draws are shown twice, once as text and once as CSV, so the figures can be
    // compared field by field.
    const CommandRun shown = runWith({"stats", "--last", "100"});
    const CommandRun csv = runWith({"stats", "--last", "100", "--csv"});
    ASSERT_EQ(shown.code, kExitOk);
    ASSERT_EQ(csv.code, kExitOk);
    const std::vector<std::vector<std::string>> records = text::parseCsv(csv.out);
    // 1 header row, 33 red and 16 blue rows, a second header and one test row per colour: 53
    // records.
    ASSERT_EQ(records.size(), 1 + 33 + 16 + 1 + 2u);
    EXPECT_EQ(records[0][3], "占比%");
    // "红01    18  18.00  18.18 …" against "01,红,18,18.00,18.18,…".
    for (std::size_t i = 1; i <= 33 + 16; ++i) {
        const std::vector<std::string>& r = records[i];
        // The colour comes before the number in the text, e.g. "红" + "01" gives "红01"; the leading
        // newline and trailing space keep "红01" from matching inside another row.
        const std::string name = r[1] + r[0];
        const std::size_t at = shown.out.find("\n" + name + " ");
        ASSERT_NE(at, std::string::npos) << name;
        const std::size_t from = at + 1 + name.size();
        // The rest of that text line, split on whitespace, must equal the CSV fields from the
        // third column on.
        std::istringstream line(shown.out.substr(from, shown.out.find('\n', from) - from));
        const std::vector<std::string> fields{std::istream_iterator<std::string>(line), {}};
        EXPECT_EQ(fields, std::vector<std::string>(r.begin() + 2, r.end())) << name;
    }
    // Index 50 is the header of the tests, placed after the 49 number rows.
    const std::vector<std::string>& fairnessHeader = records[1 + 33 + 16];
    EXPECT_EQ(fairnessHeader, (std::vector<std::string>{"颜色", "期数", "首期", "末期",
                                                        "卡方统计量", "自由度", "p值"}));
    // The last two records are the red and blue tests; the text rounds the chi-square to 2 places
    // and p to 4, so the CSV values are rounded the same way before the two are compared.
    for (const std::vector<std::string>& r :
         {records[records.size() - 2], records[records.size() - 1]}) {
        const std::string range = "最近 " + r[1] + " 期（" + r[2] + " 至 " + r[3] + "）";
        EXPECT_NE(shown.out.find(range), std::string::npos) << range;
        const std::string test = r[0] + "球：卡方 " + statistics::fixedText(std::stod(r[4]), 2) +
                                 "，自由度 " + r[5] +
                                 "，p = " + statistics::fixedText(std::stod(r[6]), 4);
        EXPECT_NE(shown.out.find(test), std::string::npos) << test << "\n" << shown.out;
    }
}

// --store names files as the user typed them, Chinese names and spaces
// included: what lies there is told apart exactly as on an ASCII path. A
// folder or a text file is refused and left as it is (exit 3), never set
// aside for a new store; a store there is used, never taken for a new one.
// --game dlt: 大乐透's draws and tickets on the bundled history, written as
// its own results write them; bad tickets named in Chinese with exit code 1,
// as 双色球's are; what it cannot do yet is a wrong command line.
TEST(DltCommands, DrawAndCheckOnTheBundledHistory) {
    // Three spellings of the game and both the 5- and 7-digit forms of the period must give the
    // same draw text.
    for (const char* game : {"dlt", "大乐透", "DLT"})
        for (const char* period : {"23075", "2023075"}) {
            const CommandRun shown = runWith({"--game", game, "draw", period});
            EXPECT_EQ(shown.code, kExitOk) << shown.err;
            // "奖金表：未知": the bundled history holds no prize table for this period, as the output
            // states.
            EXPECT_NE(shown.out.find("第 23075 期（2023-07-03）开奖：07 17 20 23 32 + 05 11\n"
                                     "销售额：291,887,672 元；奖池：917,148,171 元\n"
                                     "奖金表：未知"),
                      std::string::npos)
                << shown.out;
        }
    // The first ticket matches all 5 + 2 numbers with 追加, priced 3 元; with no prize table its
    // prize counts as 0 and is reported as unknown.
    const CommandRun checked = runWith({"--game", "dlt", "check", "07 17 20 23 32 + 05 11 追加",
                                        "01 02 03 04 06 + 01 02", "--period", "23075"});
    EXPECT_EQ(checked.code, kExitOk) << checked.err;
    EXPECT_NE(checked.out.find(
                  "第 1 注 07 17 20 23 32 + 05 11 追加（单式 1 注，追加，3 元）：前区5+后区2 1 注"
                  "（奖级规则未知的期按对中个数计），奖金 0 元；另有 1 注的奖金未知"),
              std::string::npos)
        << checked.out;
    EXPECT_NE(checked.out.find("第 2 注 01 02 03 04 06 + 01 02（单式 1 注，2 元）：未中奖"),
              std::string::npos)
        << checked.out;
    // Typed without quotes, a 复式 over every draw.
    const CommandRun all = runWith(
        {"--game", "dlt", "check", "01", "02", "03", "04", "05", "06", "+", "01", "02", "--all"});
    // Typed as separate arguments, 6 front and 2 back numbers make C(6,5) = 6 bets at 2 元, 12 元 in
    // all.
    EXPECT_EQ(all.code, kExitOk) << all.err;
    // Over every draw means the whole bundled 大乐透 history, 2911 periods from 07001 to 26093.
    EXPECT_NE(all.out.find("对照全部 2911 期（07001 至 26093）"), std::string::npos) << all.out;
    EXPECT_NE(all.out.find("（复式 6 注，12 元）"), std::string::npos) << all.out;

    struct Bad {
        std::vector<std::string> args;
        int code;
        const char* reason;
    };
    // Each bad command line with its exit code and a part of its Chinese reason: out-of-range,
    // repeated or too few or too many numbers, a repeated 追加, 追加 on 双色球, an unknown period or
    // game, a missing value, and --mine with no store (exit 3).
    const Bad bad[] = {
        {{"--game", "dlt", "check", "01 02 03 04 36 + 01 02"},
         kExitBadInput,
         "前区号码 36 超出 1–35"},
        {{"--game", "dlt", "check", "01 02 03 04 05 + 01 13"},
         kExitBadInput,
         "后区号码 13 超出 1–12"},
        {{"--game", "dlt", "check", "01 01 02 03 04 + 01 02"}, kExitBadInput, "重复"},
        {{"--game", "dlt", "check", "01 02 03 04 + 01 02"}, kExitBadInput, "前区"},
        {{"--game", "dlt", "check", "01 02 03 04 05 06 + 07"}, kExitBadInput, "后区"},
        {{"--game", "dlt", "check", "01 02 03 04 05 + 01 02 追加 追加"}, kExitBadInput, "追加"},
        {{"check", "01 02 03 04 05 06 + 07 追加"}, kExitBadInput, "双色球没有追加"},
        {{"--game", "dlt", "draw", "07000"}, kExitBadInput, "大乐透开奖数据里没有第 07000 期"},
        {{"--game", "dlt", "draw", "2a075"}, kExitUsage, "不是期号"},
        {{"--game", "kl8", "draw", "23075"}, kExitUsage, "“kl8”不是彩种"},
        {{"--game"}, kExitUsage, "--game 后面缺少值"},
        {{"--game", "dlt", "stats", "--last", "0"}, kExitUsage, "--last 需要正整数"},
        {{"--game", "dlt", "check", "--mine"}, kExitFile, "没有开奖数据库，读不到我的号码"},
    };
    for (const Bad& b : bad) {
        const CommandRun r = runWith(b.args);
        // The last argument names the case in a failure message, since the cases have no names of
        // their own.
        EXPECT_EQ(r.code, b.code) << b.args.back() << r.err;
        EXPECT_NE(r.err.find(b.reason), std::string::npos) << b.args.back() << " -> " << r.err;
    }
}

// stats of 大乐透: its 35 front and 12 back numbers over the bundled history,
// the figures and tests as worked out apart from the program (see
// numbers_core_test), in text and as CSV.
TEST(DltCommands, StatsOfBothZones) {
    // The last 100 大乐透 draws run from 25144 to 26093.
    const CommandRun text = runWith({"--game", "dlt", "stats", "--last", "100"});
    EXPECT_EQ(text.code, kExitOk) << text.err;
    for (const char* line : {"范围：最近 100 期（25144 至 26093）\n",
                             "\n前01    10  10.00  14.29        18      8.18        24         2\n",
                             "\n后12    20  20.00  16.67         7      3.81        10         4\n",
                             "\n前区：卡方 29.13，自由度 34，p = 0.7054\n",
                             "\n后区：卡方 11.26，自由度 11，p = 0.4214\n"})
        EXPECT_NE(text.out.find(line), std::string::npos) << line << text.out;
    // Front numbers stop at 35 and back numbers at 12, so rows 前36 and 后13 must not appear.
    EXPECT_EQ(text.out.find("前36"), std::string::npos);
    EXPECT_EQ(text.out.find("后13"), std::string::npos);

    const CommandRun csv = runWith({"--game", "大乐透", "stats", "--csv"});
    EXPECT_EQ(csv.code, kExitOk) << csv.err;
    const auto records = text::parseCsv(csv.out);
    // 1 header, 35 front rows, 12 back rows, a second header and 2 test rows: 51 records.
    ASSERT_EQ(records.size(), 1 + 35 + 12 + 1 + 2u);
    EXPECT_EQ(records[0][1], "区");
    // Row 35 is front number 35, since row 1 is front 01.
    EXPECT_EQ(records[35], (std::vector<std::string>{"35", "前", "479", "16.45", "415.86", "7",
                                                     "5.07", "43", "4"}));
    // The second header at 48 is followed by the front test at 49 (34 = 35 − 1 degrees of freedom,
    // from 07001) and the back test at 50 (11 = 12 − 1).
    EXPECT_EQ(records[48][0], "区");
    EXPECT_EQ(records[49][0], "前");
    EXPECT_EQ(records[49][2], "07001");
    EXPECT_EQ(records[49][5], "34");
    EXPECT_EQ(records[50][0], "后");
    EXPECT_EQ(records[50][5], "11");
}

// A folder and a text file on Chinese paths with spaces are refused as stores and left untouched;
// a real store on such a path is read and exported.
TEST_F(Folder, StoreOnAChinesePathIsThatFile) {
    const platform::FilePath documents = dir / u8"我的文档";
    std::filesystem::create_directories(documents / u8"照片");
    const platform::FilePath notes = folder.write(u8"笔记 2026.txt", "买菜\n");
    const platform::FilePath good = dir / u8"开奖 数据.sqlite";
    storeTwoDraws(good);
    const std::string saved = (platform::FilePath::fromUtf8(SSQ_SOURCE_DIR) /
                               u8"tests/data/real/cwl-page-2026-01-20.json")
                                  .utf8();
    // The snapshot is taken after every file is in place, so any change a refused import makes
    // shows up in the comparison.
    const auto before = test::snapshot(dir);
    for (const platform::FilePath& taken : {documents, notes}) {
        // Import is the command that would write to the store, so the refusal and the unchanged
        // snapshot show the named file is never replaced.
        const CommandRun refused = runWith({"--store", taken.utf8(), "import", saved});
        EXPECT_EQ(refused.code, kExitFile) << taken.utf8() << refused.out;
        EXPECT_NE(refused.err.find("开奖数据库未改动"), std::string::npos) << refused.err;
        EXPECT_EQ(test::snapshot(dir), before) << taken.utf8();
    }
    // The good store's two made draws, not the bundled history, answer for 2026002.
    const CommandRun shown = runWith({"--store", good.utf8(), "draw", "2026002"});
    EXPECT_EQ(shown.code, kExitOk) << shown.err;
    EXPECT_NE(shown.out.find(kMadeDraw2026002), std::string::npos) << shown.out;
    const CommandRun exported =
        runWith({"--store", good.utf8(), "export", "--csv", arg("导出 数据.csv")});
    // "已导出 2 期" because the store holds only the two made draws.
    EXPECT_NE(exported.out.find("已导出 2 期"), std::string::npos) << exported.err;
    EXPECT_NE(test::readFile(dir / u8"导出 数据.csv").find("26002"), std::string::npos);
}

// Without --store, ssq-numbers reads the store the window keeps for this user
// (store::userStorePath), also when the user's name is Chinese with a space:
// under Wine the tests run as the user 张 三 (%APPDATA% is C:\users\张 三\...),
// on Linux the data folder is named so here.
TEST_F(Folder, FindsTheUsersStoreUnderAChineseName) {
#ifndef _WIN32
    // Outside Windows, points XDG_DATA_HOME at a folder under `dir` named with Chinese and a space
    // for this test, and unsets it when the test ends.
    struct DataHome {
        explicit DataHome(const platform::FilePath& folder) {
            setenv("XDG_DATA_HOME", folder.utf8().c_str(), 1);
        }
        ~DataHome() { unsetenv("XDG_DATA_HOME"); }
    } dataHome(dir / u8"张 三" / u8"数据");
#endif
    // The user's store path is worked out from the environment set above.
    const platform::FilePath file = store::userStorePath();
    ASSERT_FALSE(file.empty());
    // A store already at that path is never written over; the test is skipped instead.
    if (std::filesystem::exists(file))
        GTEST_SKIP() << "a store is already at " << file.utf8() << ": left alone";
    storeTwoDraws(file);
    // Removes the store's whole folder when the test ends, pass or fail.
    struct Remove {
        platform::FilePath folder;
        ~Remove() { std::filesystem::remove_all(folder); }
    } remove{file.parent()};

    const CommandRun shown = test::runForUser({"draw", "2026002"});
    // A store holding no 大乐透 draws: its bundled history is read.
    const CommandRun dlt = test::runForUser({"--game", "dlt", "draw", "26093"});
    EXPECT_EQ(dlt.code, kExitOk) << dlt.err;
    EXPECT_NE(dlt.out.find("第 26093 期"), std::string::npos) << dlt.out;
    EXPECT_EQ(shown.code, kExitOk) << shown.err;
    EXPECT_NE(shown.out.find(kMadeDraw2026002), std::string::npos) << file.utf8() << shown.out;
    const CommandRun exported = test::runForUser({"export", "--csv", arg("全部.csv")});
    // "已导出 2 期" shows the export read the user's store and not the bundled history.
    EXPECT_NE(exported.out.find("已导出 2 期"), std::string::npos) << exported.out;
    const CommandRun imported =
        test::runForUser({"import", (platform::FilePath::fromUtf8(SSQ_SOURCE_DIR) /
                                     u8"tests/data/real/cwl-page-2026-01-20.json")
                                        .utf8()});
    // Importing into the user's store must reuse the existing file, so the output never reports
    // creating a new store.
    EXPECT_EQ(imported.out.find("新建开奖数据库"), std::string::npos) << imported.out;
}

} // namespace
} // namespace ssq::numbers_cli
