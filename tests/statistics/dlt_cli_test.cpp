// ssq-numbers --game dlt with files and stores: import of the sports-lottery
// interface's real answers and of the program's own 大乐透 CSV, export that
// reads back to the same draws and prize tables (追加 rows too), --data and
// --store of 大乐透, 我的号码 per game; and the files import refuses, each
// with its reason, the store left as it was.
#include "cli_folder.h"
#include "cli_run.h"
#include "file_fixture.h"
#include "numbers_cli.h"
#include "store/draw_store.h"
#include "store/my_tickets.h"

#include <gtest/gtest.h>

#include <string>

namespace ssq::numbers_cli {
namespace {

using test::CommandRun;
using test::runWith;

// A real answer of the sports-lottery interface, as saved.
std::string answer(const char* name) {
    return test::readSourceFile(std::string("tests/data/real/dlt/") + name);
}

// `text` with every `from` replaced by `to` (an answer repeats its latest
// draw in lastPoolDraw).
std::string altered(std::string text, const std::string& from, const std::string& to) {
    EXPECT_NE(text.find(from), std::string::npos) << from;
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// The 大乐透 draws (with their prize tables) a store holds.
std::vector<draw::Draw> dltDraws(const std::string& file) {
    store::DrawStore::Problem problem{};
    const auto stored = store::DrawStore::openToRead(platform::FilePath::fromUtf8(file), problem);
    EXPECT_TRUE(stored) << static_cast<int>(problem);
    return stored ? stored->draws(draw::GameId::Dlt, store::Order::OldestFirst)
                  : std::vector<draw::Draw>{};
}

using DltCli = Folder;

// Real answers imported, exported, imported into a new store and exported
// again: the same draws, prize tables and bytes. The export reads back with
// --data, and the other game's commands refuse it.
TEST_F(DltCli, ExportAndImportLoseNothing) {
    const std::string first = store();
    const std::string whole = write("sporttery-23075.json", answer("sporttery-23075.json"));
    const std::string trimmed =
        write("sporttery-26090.json", answer("sporttery-26090-trimmed.json"));
    const CommandRun imported =
        runWith({"--game", "dlt", "--store", first, "import", whole, trimmed});
    ASSERT_EQ(imported.code, kExitOk) << imported.err;
    EXPECT_NE(imported.out.find("体彩JSON，大乐透 1 期（2023075 至 2023075）"), std::string::npos)
        << imported.out;
    EXPECT_NE(imported.out.find("补全奖金表 2 期"), std::string::npos) << imported.out;

    const std::string csv = arg("大乐透 一.csv");
    const CommandRun exported =
        runWith({"--game", "dlt", "--store", first, "export", "--csv", csv});
    ASSERT_EQ(exported.code, kExitOk) << exported.err;
    const std::string text = test::readFile(platform::FilePath::fromUtf8(csv));
    const std::string header = text.substr(0, text.find('\n'));
    for (const char* column :
         {"彩种,期号,日期,前区1,前区2,前区3,前区4,前区5,后区1,后区2,销售额,奖池",
          "一等奖追加注数,一等奖追加奖金,一等奖追加说明", "九等奖说明"})
        EXPECT_NE(header.find(column), std::string::npos) << column;
    EXPECT_NE(text.find("dlt,2023075,2023-07-03,07,17,20,23,32,05,11,291887672,917148171,9,"
                        "7321734,,3,5857387,,172,57997,,36,46397,"),
              std::string::npos);

    const std::string second = arg("二.sqlite");
    const CommandRun again = runWith({"--game", "dlt", "--store", second, "import", csv});
    ASSERT_EQ(again.code, kExitOk) << again.err;
    const std::vector<draw::Draw> before = dltDraws(first);
    const std::vector<draw::Draw> after = dltDraws(second);
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        SCOPED_TRACE(before[i].period);
        ASSERT_TRUE(after[i].sameDraw(before[i]));
        EXPECT_EQ(after[i].sales, before[i].sales);
        EXPECT_EQ(after[i].pool, before[i].pool);
        ASSERT_EQ(after[i].prizes, before[i].prizes);
    }
    const std::string csv2 = arg("大乐透 二.csv");
    ASSERT_EQ(runWith({"--game", "dlt", "--store", second, "export", "--csv", csv2}).code, kExitOk);
    EXPECT_EQ(test::readFile(platform::FilePath::fromUtf8(csv2)), text);

    const CommandRun shown = runWith({"--game", "dlt", "--data", csv, "draw", "23075"});
    ASSERT_EQ(shown.code, kExitOk) << shown.err;
    for (const char* part : {"07 17 20 23 32 + 05 11", "一等奖（追加）", "5857387", "九等奖"})
        EXPECT_NE(shown.out.find(part), std::string::npos) << part << "\n" << shown.out;
    const CommandRun otherGame = runWith({"--data", csv, "draw", "2023075"});
    EXPECT_EQ(otherGame.code, kExitFile);
    EXPECT_NE(otherGame.err.find("是大乐透的，不是双色球的（彩种用 --game dlt）"),
              std::string::npos)
        << otherGame.err;
    const CommandRun stats = runWith({"--game", "dlt", "--data", csv, "stats", "--csv"});
    ASSERT_EQ(stats.code, kExitOk) << stats.err;
    EXPECT_NE(stats.out.find("前,2911,07001,26093,"), std::string::npos) << stats.out;
}

// 我的号码 of each game from the same store: --mine checks the game's own,
// paid by the draw's table with its 追加 row.
TEST_F(DltCli, MyTicketsOfEachGame) {
    const std::string file = store();
    storeTwoDraws(platform::FilePath::fromUtf8(file));
    ASSERT_EQ(runWith({"--game", "dlt", "--store", file, "import",
                       write("23075.json", answer("sporttery-23075.json"))})
                  .code,
              kExitOk);
    {
        store::DrawStore stored(platform::FilePath::fromUtf8(file));
        ASSERT_TRUE(store::MyTickets(stored, draw::GameId::Dlt).add("07 17 20 23 32 + 05 11 追加"));
        ASSERT_TRUE(store::MyTickets(stored, draw::GameId::Ssq).add("01 02 03 04 05 06 + 07"));
        ASSERT_TRUE(store::MyTickets(stored, draw::GameId::Ssq).add("01 02 03 04 05 06 + 08"));
    }
    const CommandRun dlt =
        runWith({"--game", "dlt", "--store", file, "check", "--mine", "--period", "23075"});
    ASSERT_EQ(dlt.code, kExitOk) << dlt.err;
    EXPECT_NE(dlt.out.find("我的号码：1 注"), std::string::npos) << dlt.out;
    // 7,321,734 and the 追加 row's 5,857,387.
    EXPECT_NE(dlt.out.find("奖金 13179121 元"), std::string::npos) << dlt.out;
    const CommandRun ssq = runWith({"--store", file, "check", "--mine"});
    ASSERT_EQ(ssq.code, kExitOk) << ssq.err;
    EXPECT_NE(ssq.out.find("我的号码：2 注"), std::string::npos) << ssq.out;
}

// Files import refuses, each with its reason naming what is wrong, the store
// as it was (real files altered): numbers of the other game's count, a day
// the game does not draw, a period beyond the game's year, a file of the
// other game than --game names.
TEST_F(DltCli, BadFilesChangeNothing) {
    const std::string file = store();
    storeTwoDraws(platform::FilePath::fromUtf8(file));
    const std::string whole = answer("sporttery-23075.json");
    ASSERT_EQ(runWith({"--game", "dlt", "--store", file, "import", write("good.json", whole)}).code,
              kExitOk);
    const std::string csv = arg("dlt.csv");
    ASSERT_EQ(runWith({"--game", "dlt", "--store", file, "export", "--csv", csv}).code, kExitOk);
    const std::string dltCsv = test::readFile(platform::FilePath::fromUtf8(csv));
    const std::string ssqCsv = arg("ssq.csv");
    ASSERT_EQ(runWith({"--store", file, "export", "--csv", ssqCsv}).code, kExitOk);
    const std::string ssqText = test::readFile(platform::FilePath::fromUtf8(ssqCsv));
    const std::string cwl = test::readSourceFile("tests/data/real/cwl-page-2026-01-20.json");

    struct Case {
        const char* what;
        const char* game;
        std::string text;
        const char* reason;
    };
    const Case cases[] = {
        {"a 大乐透 answer holding 双色球's 6 + 1 numbers (2023075's)", "dlt",
         altered(whole, "07 17 20 23 32 05 11", "13 15 24 28 30 31 01"),
         "合双色球的 6 + 1 个号码，不合大乐透的 5 + 2 个"},
        {"a 大乐透 answer of eight numbers", "dlt",
         altered(whole, "07 17 20 23 32 05 11", "07 17 20 23 32 33 05 11"),
         "不是 5 个前区号码和 2 个后区号码"},
        {"a 大乐透 draw on a Tuesday", "dlt", altered(whole, "2023-07-03", "2023-07-04"),
         "是星期二，开奖日是"},
        {"a 大乐透 period beyond its year", "dlt", altered(whole, "\"23075\"", "\"23160\""),
         "一年最多 159 期"},
        {"a 大乐透 CSV line of 双色球's 6 + 1 numbers", "dlt",
         altered(ssqText.substr(0, ssqText.find('\n', ssqText.find('\n') + 1) + 1), "\nssq,",
                 "\ndlt,"),
         "彩种“dlt”不是双色球（ssq）：这一行的号码是双色球的红球 6 个、蓝球 1 个，大乐透是前区 "
         "5 个、后区 2 个"},
        {"a 双色球 CSV line of 大乐透's 5 + 2 numbers", "ssq",
         altered(dltCsv.substr(0, dltCsv.find('\n', dltCsv.find('\n') + 1) + 1), "\ndlt,",
                 "\nssq,"),
         "彩种“ssq”不是大乐透（dlt）：这一行的号码是大乐透的前区 5 个、后区 2 个，双色球是红球 6 "
         "个、蓝球 1 个"},
        {"a 双色球 answer holding 5 + 2 numbers", "ssq",
         altered(altered(cwl, "\"red\":\"03,06,13,19,23,25\"", "\"red\":\"03,06,13,19,23\""),
                 "\"blue\":\"10\"", "\"blue\":\"10,11\""),
         "号码“03,06,13,19,23 + 10,11”合大乐透的 5 + 2 个号码，不合双色球的 6 + 1 个"},
        {"a 双色球 answer imported as 大乐透", "dlt", cwl, "是双色球的开奖数据，不是大乐透的"},
        {"a 大乐透 answer imported as 双色球", "ssq", whole, "是大乐透的开奖数据，不是双色球的"},
    };
    const auto before = test::snapshot(dir);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string bad = write("bad.json", c.text);
        const CommandRun r = runWith({"--game", c.game, "--store", file, "import", bad});
        EXPECT_EQ(r.code, kExitFile) << r.out;
        EXPECT_NE(r.err.find(c.reason), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("开奖数据库未改动"), std::string::npos) << r.err;
        auto now = test::snapshot(dir);
        now.erase("bad.json");
        EXPECT_EQ(now, before);
    }
}

} // namespace
} // namespace ssq::numbers_cli
