// ssq-numbers with real prizes: check tells 福运奖 and the draw's prize
// table, draw shows one draw, and import merges saved answers (any of the
// three formats or the program's CSV, with a byte-order mark or a JSONP
// wrapper) into a store, changing nothing when a file cannot be read.
#include "bundled_facts.h"
#include "cli_folder.h"
#include "cli_run.h"
#include "file_fixture.h"
#include "numbers_cli.h"
#include "store/draw_store.h"
#include "store/my_tickets.h"
#include "store/user_store.h"

#include "prize_tables.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace ssq::numbers_cli {
namespace {

namespace fs = std::filesystem;

using test::CommandRun;
using test::runWith;

const platform::FilePath kReal =
    platform::FilePath::fromUtf8(SSQ_SOURCE_DIR) / u8"tests" / u8"data" / u8"real";

// A real answer as a command-line argument.
std::string real(std::string_view name) {
    return (kReal / platform::FilePath::fromUtf8(name)).utf8();
}

using PrizesCli = Folder;

TEST_F(PrizesCli, CheckAndDrawTellTheDrawsPrizeTable) {
    // The bundled history (no store given) carries the prize tables.
    const CommandRun lucky = runWith({"check", "02 08 25 01 03 04 + 16", "--period", "2026063"});
    EXPECT_EQ(lucky.code, kExitOk) << lucky.err;
    EXPECT_NE(lucky.out.find("福运奖 1 注，奖金 5 元"), std::string::npos) << lucky.out;
    EXPECT_NE(lucky.out.find("10218082"), std::string::npos) << "the table beside";
    const CommandRun after = runWith({"check", "02 08 25 01 03 04 + 16", "--period", "2026076"});
    EXPECT_NE(after.out.find("合计：1 注，未中奖"), std::string::npos) << after.out;
    // A floating level at the amount the draw's table gives.
    const CommandRun first = runWith({"check", "05 09 14 21 22 26 + 12", "--period", "2024078"});
    EXPECT_NE(first.out.find("一等奖 1 注，奖金 5673644 元"), std::string::npos) << first.out;

    const CommandRun shown = runWith({"draw", "2026063"});
    EXPECT_EQ(shown.code, kExitOk);
    for (const char* part : {"02 08 25 28 30 31 + 02", "2026-06-04", "393,294,950", "816,837,950",
                             "一等奖", "5000000", "福运奖"})
        EXPECT_NE(shown.out.find(part), std::string::npos) << part << "\n" << shown.out;
    // 福运奖 began with 2026014: an earlier draw shows no row of it.
    const CommandRun before = runWith({"draw", "2015050"});
    EXPECT_NE(before.out.find("六等奖      12873260  5"), std::string::npos) << before.out;
    EXPECT_EQ(before.out.find("福运奖"), std::string::npos) << before.out;
    const CommandRun firstYear = runWith({"draw", "03001"});
    EXPECT_NE(firstYear.out.find("奖金表：未知"), std::string::npos) << firstYear.out;
    EXPECT_EQ(runWith({"draw", "2026999"}).code, kExitBadInput);
    const CommandRun help = runWith({"--help"});
    for (const char* command : {"check 号码", "draw 期号", "import 文件", "stats", "export"})
        EXPECT_NE(help.out.find(command), std::string::npos) << command;
    EXPECT_EQ(runWith({"draw"}).code, kExitUsage);
}

// The draw just after the bundled history, which the imports below bring.
const test::LaterDraw kNewer = test::drawAfterBundled(1);

// A zhcw answer saved with a byte-order mark and a JSONP wrapper, holding
// kNewer.
std::string newerZhcwAnswer() {
    return "\xEF\xBB\xBF"
           R"j(cb({"resCode":"000000","pages":"1","data":[{"issue":")j" +
           std::to_string(kNewer.period) + R"j(","openTime":")j" + kNewer.date +
           R"j(","frontWinningNum":"01 05 09 14 20 33","backWinningNum":"07",)j"
           R"j("saleMoney":"350000000","prizePoolMoney":"700000000","winnerDetails":[)j"
           R"j({"awardEtc":"1","baseBetWinner":{"awardNum":"4","awardMoney":"9000000"}},)j"
           R"j({"awardEtc":"6","baseBetWinner":{"awardNum":"9000000","awardMoney":"5"}}]}]});)j";
}

TEST_F(PrizesCli, ImportMergesSavedAnswersAndRefusesWhatItCannotRead) {
    const std::string zhcw = newerZhcwAnswer();
    struct Case {
        const char* what;
        std::vector<std::string> files;
        int code;
        const char* out; // a part of the output
    };
    const std::string html = write("error.html", "<html><body>502 Bad Gateway</body></html>");
    const std::string cut =
        write("cut.json", test::readFile(kReal / u8"cwl-page-2026-01-20.json").substr(0, 3000));
    const Case cases[] = {
        {"an error page", {html}, kExitFile, ""},
        {"a cut-off answer", {cut}, kExitFile, ""},
        {"the text history and a cwl page",
         {real("ssq_asc-2026-03-01.txt"), real("cwl-page-2026-01-20.json")},
         kExitOk,
         "福彩中心JSON，100 期"},
        {"a newer draw in a zhcw answer", {write("zhcw.js", zhcw)}, kExitOk, "新增 1 期"},
        {"a good file beside a bad one", {write("zhcw2.js", zhcw), html}, kExitFile, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string before = fs::exists(dir / u8"draws.sqlite")
                                       ? test::readFile(dir / u8"draws.sqlite")
                                       : std::string();
        std::vector<std::string> args{"--store", store(), "import"};
        args.insert(args.end(), c.files.begin(), c.files.end());
        const CommandRun r = runWith(args);
        EXPECT_EQ(r.code, c.code) << r.out << r.err;
        EXPECT_NE(r.out.find(c.out), std::string::npos) << r.out;
        if (c.code != kExitOk) {
            EXPECT_NE(r.err.find("开奖数据库未改动"), std::string::npos) << r.err;
            EXPECT_EQ(fs::exists(dir / u8"draws.sqlite") ? test::readFile(dir / u8"draws.sqlite")
                                                         : std::string(),
                      before);
        }
    }
    const CommandRun shown = runWith({"--store", store(), "draw", std::to_string(kNewer.period)});
    EXPECT_EQ(shown.code, kExitOk) << shown.err;
    EXPECT_NE(shown.out.find("9000000"), std::string::npos) << shown.out;

    // The program's own CSV export reads back into a new store; something
    // that is not a store is never written.
    ASSERT_EQ(runWith({"--store", store(), "export", "--csv", arg("out.csv")}).code, kExitOk);
    const CommandRun csv = runWith({"--store", arg("new.sqlite"), "import", arg("out.csv")});
    EXPECT_EQ(csv.code, kExitOk) << csv.err;
    EXPECT_NE(csv.out.find("新建开奖数据库"), std::string::npos);
    const std::string notes = write("notes.txt", "my notes\n");
    EXPECT_EQ(runWith({"--store", notes, "import", arg("out.csv")}).code, kExitFile);
    EXPECT_EQ(test::readFile(dir / u8"notes.txt"), "my notes\n");
    EXPECT_EQ(runWith({"import", arg("out.csv")}).code, kExitUsage);
}

// Export, import into a new store and export again give the same file, over
// the real history with its prize tables and a store that knows more than the
// bundled history: a later draw with a promotion's notes, and a first-year
// draw's table, which the bundled history lacks. The file alone tells all of
// it, and an import of it loses none of it.
TEST_F(PrizesCli, ExportImportExportGivesTheSameFile) {
    draw::Draw newer;
    newer.period = kNewer.period;
    newer.date = kNewer.date;
    newer.reds = {1, 5, 9, 14, 20, 33};
    newer.blues = {7};
    newer.sales = 350000000;
    newer.pool = 700000000;
    newer.prizes = test::kPromotion;
    draw::Draw first = test::realHistory().front();
    first.prizes = test::tableOf(
        {{1, 5000000}, {12, 120000}, {150, 3000}, {7000, 200}, {90000, 10}, {800000, 5}});
    {
        store::DrawStore stored(dir / u8"draws.sqlite");
        ASSERT_TRUE(store::seedBundledHistory(stored, draw::GameId::Ssq));
        ASSERT_TRUE(stored.merge({first, newer}, "test"));
    }
    const std::string exported = arg("exported.csv");
    ASSERT_EQ(runWith({"--store", store(), "export", "--csv", exported}).code, kExitOk);

    const CommandRun shown = runWith({"--data", exported, "draw", std::to_string(kNewer.period)});
    EXPECT_EQ(shown.code, kExitOk) << shown.err;
    for (const char* part : {"销售额：350,000,000 元；奖池：700,000,000 元",
                             "一等奖             5  5250000（含加奖250000）", "15（含派奖5）"})
        EXPECT_NE(shown.out.find(part), std::string::npos) << part << "\n" << shown.out;
    EXPECT_NE(runWith({"--data", exported, "draw", "2003001"}).out.find("一等奖             1"),
              std::string::npos);

    const std::string other = arg("other.sqlite");
    const CommandRun imported = runWith({"--store", other, "import", exported});
    EXPECT_EQ(imported.code, kExitOk) << imported.err;
    EXPECT_NE(imported.out.find("新增 1 期，补全销售额或奖池 0 期，补全奖金表 2 期"),
              std::string::npos)
        << imported.out;
    const std::string again = arg("again.csv");
    ASSERT_EQ(runWith({"--store", other, "export", "--csv", again}).code, kExitOk);
    EXPECT_EQ(test::readFile(dir / u8"again.csv"), test::readFile(dir / u8"exported.csv"));
    const std::string read = arg("read.csv");
    ASSERT_EQ(runWith({"--data", exported, "export", "--csv", read}).code, kExitOk);
    EXPECT_EQ(test::readFile(dir / u8"read.csv"), test::readFile(dir / u8"exported.csv"));
}

// Another program writing the store when the import comes: the store opens,
// but its file cannot take the draws, so the import fails instead of telling
// of draws that were never saved.
TEST_F(PrizesCli, ImportThatCannotBeSavedFails) {
    ASSERT_EQ(runWith({"--store", store(), "import", real("cwl-page-2026-01-20.json")}).code,
              kExitOk);
    sqlite3* writer = nullptr;
    ASSERT_EQ(sqlite3_open(store().c_str(), &writer), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(writer, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    const CommandRun locked =
        runWith({"--store", store(), "import", write("zhcw.js", newerZhcwAnswer())});
    sqlite3_exec(writer, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(writer);
    EXPECT_EQ(locked.code, kExitFile) << locked.out << locked.err;
    EXPECT_NE(locked.err.find("未能存入"), std::string::npos) << locked.err;
    EXPECT_EQ(locked.out.find("新增"), std::string::npos) << locked.out;
    EXPECT_EQ(runWith({"--store", store(), "draw", std::to_string(kNewer.period)}).code,
              kExitBadInput)
        << "nothing was saved";
}

TEST_F(PrizesCli, CheckMineTellsTheStoredTickets) {
    ASSERT_EQ(runWith({"--store", store(), "import", real("cwl-page-2026-01-20.json")}).code,
              kExitOk);
    const CommandRun none = runWith({"--store", store(), "check", "--mine"});
    EXPECT_EQ(none.code, kExitOk);
    EXPECT_NE(none.out.find("还没有号码"), std::string::npos) << none.out;
    {
        store::DrawStore stored(dir / u8"draws.sqlite");
        store::MyTickets mine(stored, draw::GameId::Ssq);
        ASSERT_TRUE(mine.add("02 08 25 01 03 04 + 16"));
        ASSERT_TRUE(mine.add("01 02 03 04 05 06 07 + 02"));
    }
    const CommandRun mine = runWith({"--store", store(), "check", "--mine", "--period", "2026063"});
    EXPECT_EQ(mine.code, kExitOk) << mine.err;
    EXPECT_NE(mine.out.find("我的号码：2 注"), std::string::npos) << mine.out;
    EXPECT_NE(
        mine.out.find("第 1 注 01 02 03 04 08 25 + 16（单式 1 注，2 元）：福运奖 1 注，奖金 5 元"),
        std::string::npos)
        << mine.out;
    EXPECT_EQ(runWith({"--store", store(), "check", "--mine", "01 02 03 04 05 06 + 07"}).code,
              kExitUsage);
    EXPECT_EQ(runWith({"--store", arg("none.sqlite"), "check", "--mine"}).code, kExitFile);
}

} // namespace
} // namespace ssq::numbers_cli
