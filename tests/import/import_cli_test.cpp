// `ssq-numbers import` as a process on real store files: every file is read
// within bounds and checked together against the store before one
// transaction writes all or nothing; a saved file only fills what the store
// lacks and tells each value it gives otherwise; the store is seeded and
// repaired as the window's is; and what the program says is true, in Chinese,
// with control characters escaped.
#include "bundled_facts.h"
#include "draw/number_text.h"
#include "file_fixture.h"
#include "numbers_cli.h"
#include "small_disk.h"
#include "store/draw_store.h"
#include "store/my_tickets.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <thread>

namespace ssq::numbers_cli {
namespace {

namespace fs = std::filesystem;

std::string g_smallDisk;

const platform::FilePath kTextHistory =
    platform::FilePath::fromUtf8(SSQ_SOURCE_DIR) / u8"data" / u8"ssq_asc.txt";

struct Ran {
    int code;
    std::string out;
    std::string err;
    double seconds;
};

// The real program, given at most 20 seconds (a run that blocks fails, not
// hangs); `before` goes in front of it (a clock set back with faketime).
Ran program(const std::vector<std::string>& args, const fs::path& folder,
            const std::string& before = {}) {
    std::string command = "timeout 20 " + before + std::string(SSQ_NUMBERS_PROGRAM);
    for (const std::string& a : args)
        command += " '" + a + "'";
    const fs::path out = folder / "stdout.txt";
    const fs::path err = folder / "stderr.txt";
    command += " >'" + platform::FilePath(out).utf8() + "' 2>'" + platform::FilePath(err).utf8() +
               "' </dev/null";
    const auto start = std::chrono::steady_clock::now();
    const int status = std::system(command.c_str());
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, test::readFile(out), test::readFile(err),
            took.count()};
}

// A text-history line of 31 fields; money fields "-" (not yet published).
std::string textLine(std::int32_t period, const std::string& date, const std::string& numbers) {
    std::string line =
        std::to_string(period) + " " + date + " " + numbers + " " + numbers.substr(0, 17);
    for (int i = 0; i < 16; ++i)
        line += " -";
    return line;
}

class ImportCli : public ::testing::Test {
protected:
    fs::path dir = fs::temp_directory_path() /
                   ("ssq_import_cli_" +
                    std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    void SetUp() override {
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path write(const std::string& name, const std::string& text) {
        std::ofstream(dir / name, std::ios::binary) << text;
        return dir / name;
    }
    platform::FilePath storeFile() const { return dir / u8"draws.sqlite"; }
    std::string store() const { return storeFile().utf8(); }
    Ran import(const std::vector<fs::path>& files, const std::string& at = {}) {
        std::vector<std::string> args{"--store", at.empty() ? store() : at, "import"};
        for (const fs::path& f : files)
            args.push_back(platform::FilePath(f).utf8());
        return program(args, dir);
    }
    Ran show(const std::string& period) {
        return program({"--store", store(), "draw", period}, dir);
    }
    // Runs SQL on the store as another program would.
    void runSql(const std::string& sql, const std::string& at = {}) {
        sqlite3* db = nullptr;
        sqlite3_open((at.empty() ? store() : at).c_str(), &db);
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
        sqlite3_close(db);
    }
};

// The program with its clock `offset` behind or ahead (faketime's "-120d");
// empty when faketime is not installed. The sanitizers' runtime is told to
// let faketime's library load first.
std::string withClock(const std::string& offset) {
    if (std::system("command -v faketime >/dev/null 2>&1") != 0)
        return {};
    const char* asan = std::getenv("ASAN_OPTIONS");
    return "env ASAN_OPTIONS=" + std::string(asan ? asan : "") +
           ":verify_asan_link_order=0 faketime -f " + offset + " ";
}

// Each refused import changes nothing and says why, quickly: it used to read
// /dev/zero to 5.7 GB, wait on a FIFO for ever, store the new draws of a file
// that disagreed with a stored one, and store a draw after a gap.
TEST_F(ImportCli, AllOrNothingWithinBounds) {
    ASSERT_EQ(import({kTextHistory}).code, kExitOk);
    const test::LaterDraw next = test::drawAfterBundled(1);
    const test::LaterDraw third = test::drawAfterBundled(3);
    ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0600), 0);
    {
        std::ofstream big(dir / "big.txt", std::ios::binary);
        big.seekp((17 << 20) - 1);
        big.put('\n');
    }
    // 2026096 with another blue, beside the believable next draw.
    const fs::path disagreeing =
        write("disagree.txt", textLine(2026096, "2026-08-20", "01 04 16 22 26 31 05") + "\n" +
                                  textLine(next.period, next.date, "01 05 09 14 20 33 07"));
    const fs::path gap =
        write("gap.txt", textLine(third.period, third.date, "01 05 09 14 20 33 07"));
    struct Case {
        const char* what;
        fs::path file;
        std::string says;
    };
    const Case cases[] = {
        {"a device", "/dev/zero", "不是普通文件"},
        {"a FIFO", dir / "fifo", "不是普通文件"},
        {"over 16 MB", dir / "big.txt", "文件太大"},
        {"an empty file", write("empty.txt", ""), "文件是空的"},
        {"a stored draw told otherwise, and a new one", disagreeing, "第 2026096 期"},
        {"a gap after the stored history", gap,
         std::to_string(next.period) + " 至 " + std::to_string(third.period - 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string before = test::readFile(storeFile());
        const Ran r = import({c.file});
        EXPECT_EQ(r.code, kExitFile) << r.out << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("开奖数据库未改动"), std::string::npos) << r.err;
        EXPECT_LT(r.seconds, 5.0);
        EXPECT_EQ(test::readFile(storeFile()), before);
    }
    EXPECT_EQ(show(std::to_string(next.period)).code, kExitBadInput)
        << "the new draw was not stored";
    // Two files that continue the history together go in together.
    const test::LaterDraw second = test::drawAfterBundled(2);
    const Ran both =
        import({write("a.txt", textLine(next.period, next.date, "01 05 09 14 20 33 07")),
                write("b.txt", textLine(second.period, second.date, "02 06 10 15 21 32 08"))});
    EXPECT_EQ(both.code, kExitOk) << both.err;
    EXPECT_NE(both.out.find("新增 2 期"), std::string::npos) << both.out;
}

// A saved file fills what the store lacks and never replaces a known amount:
// an old copy of 2024078 with its first prize as published wrong the next day
// used to overwrite the true 5,673,644, which the bundled history could then
// never bring back. The disagreement is told, in Chinese.
TEST_F(ImportCli, ASavedFileNeverRewritesAKnownAmount) {
    const fs::path old = write(
        "old.txt", "2024078 2024-07-09 05 09 14 21 22 26 12 26 14 05 09 22 21 342123330 "
                   "2329005428 17 129312866 171 83713 2219 3000 96857 200 1564356 10 13741742 5 "
                   "0 0");
    const Ran r = import({old});
    EXPECT_EQ(r.code, kExitOk) << r.err;
    EXPECT_NE(r.out.find("与已存奖金不符而未采用 1 项"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("第 2024078 期一等奖每注奖金：文件为 129312866，已存为 5673644"),
              std::string::npos)
        << r.out;
    EXPECT_NE(show("2024078").out.find("5673644"), std::string::npos);
    EXPECT_EQ(show("2024078").out.find("129312866"), std::string::npos);
    // Nothing English reaches the user, however odd the file: the real line
    // of 2010083 gives 0 yuan to levels 3 to 6.
    std::string line2010083;
    std::ifstream history(kTextHistory.native());
    for (std::string line; std::getline(history, line);)
        if (line.starts_with("2010083 "))
            line2010083 = line;
    const fs::path odd = write("odd.txt", line2010083);
    const Ran oddRun = import({odd});
    EXPECT_EQ(oddRun.code, kExitOk) << oddRun.err;
    EXPECT_NE(oddRun.out.find("不可能的奖金未采用 4 项"), std::string::npos) << oddRun.out;
    std::string said = oddRun.out + oddRun.err;
    const std::string oddName = platform::FilePath(odd).utf8();
    for (std::size_t at; (at = said.find(oddName)) != std::string::npos;)
        said.erase(at, oddName.size());
    EXPECT_FALSE(std::regex_search(said, std::regex("[A-Za-z]{3,}"))) << said;
}

// The store is seeded and repaired as the window's is: a new store that a full
// disk left without the bundled history gets it at the next import (it used to
// get only the file's draws); a table another program dropped is made again,
// one it altered makes the store refused with the true reason (it used to fail
// every write with "not an error"); a newer program's store and a full disk are
// named for what they are.
TEST_F(ImportCli, StoreIsSeededRepairedAndNamedTruly) {
    const test::LaterDraw next = test::drawAfterBundled(1);
    const fs::path one = write("one.txt", textLine(next.period, next.date, "01 05 09 14 20 33 07"));
    if (!g_smallDisk.empty()) {
        const std::string folder = g_smallDisk + "/cli";
        fs::create_directories(folder);
        const std::string small = folder + "/draws.sqlite";
        {
            const std::string filler = g_smallDisk + "/filler";
            test::fillDisk(filler, 32 << 10);
            const Ran r = import({one}, small);
            EXPECT_EQ(r.code, kExitFile);
            EXPECT_NE(r.err.find("磁盘已满"), std::string::npos) << r.err;
            fs::remove(filler);
        }
        const Ran again = import({one}, small);
        EXPECT_EQ(again.code, kExitOk) << again.err;
        store::DrawStore::Problem problem{};
        const auto stored =
            store::DrawStore::openToRead(platform::FilePath::fromUtf8(small), problem);
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->count(draw::GameId::Ssq), test::bundledCount() + 1);
        fs::remove_all(folder);
    }
    ASSERT_EQ(import({kTextHistory}).code, kExitOk);
    const auto alter = [&](const char* sql) {
        sqlite3* db = nullptr;
        sqlite3_open(store().c_str(), &db);
        EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
        sqlite3_close(db);
    };
    alter("DROP TABLE prize_log; DROP TABLE my_tickets");
    const Ran repaired = import({one});
    EXPECT_EQ(repaired.code, kExitOk) << repaired.err;
    EXPECT_NE(repaired.out.find("新增 1 期"), std::string::npos) << repaired.out;
    EXPECT_EQ(program({"--store", store(), "check", "--mine"}, dir).code, kExitOk);

    alter("DROP TABLE prize_tables; CREATE TABLE prize_tables (period INTEGER, other TEXT)");
    const Ran altered = import({kTextHistory});
    EXPECT_EQ(altered.code, kExitFile);
    EXPECT_NE(altered.err.find("已损坏"), std::string::npos) << altered.err;

    fs::remove(storeFile());
    ASSERT_EQ(import({kTextHistory}).code, kExitOk);
    alter("PRAGMA user_version = 9");
    const Ran newer = import({one});
    EXPECT_EQ(newer.code, kExitFile);
    EXPECT_NE(newer.err.find("更新版本"), std::string::npos) << newer.err;
    EXPECT_EQ(newer.err.find("磁盘已满"), std::string::npos) << newer.err;
}

// A prize note or a saved ticket with control characters reaches the
// terminal escaped: an escape sequence, a carriage return and a line break
// used to go out raw (a red screen, a forged line).
TEST_F(ImportCli, ControlCharactersReachTheTerminalEscaped) {
    ASSERT_EQ(import({kTextHistory}).code, kExitOk);
    {
        store::DrawStore stored(storeFile());
        draw::Draw d = test::realHistory().back();
        d.prizes.level(1).note = "含加奖\x1b[31m100\r\n第 1 期：一等奖 1 注";
        ASSERT_TRUE(stored.merge({d}, "cwl"));
        ASSERT_TRUE(
            store::MyTickets(stored, draw::GameId::Ssq).add("01 02 03\x1b[2J 04 05 06 + 07"));
    }
    const Ran drawn = show(std::to_string(test::bundledLastPeriod()));
    EXPECT_EQ(drawn.code, kExitOk) << drawn.err;
    EXPECT_NE(drawn.out.find("含加奖\\x1B[31m100\\x0D\\x0A第 1 期"), std::string::npos)
        << drawn.out;
    const Ran mine = program({"--store", store(), "check", "--mine"}, dir);
    EXPECT_NE(mine.err.find("\\x1B[2J"), std::string::npos) << mine.err;
    for (const std::string& said : {drawn.out, drawn.err, mine.out, mine.err})
        EXPECT_EQ(said.find_first_of("\x1b\r"), std::string::npos) << said;
}

// A clock four months behind for one start (a reset CMOS clock) takes
// nothing away: the draws after its "today", from a source with their prize
// table, are there again once the clock is right. They used to be moved to
// draws_set_aside for good. A failing import says what the opening changed
// (a draw that fails a check no clock changes is still moved aside) instead
// of "开奖数据库未改动".
TEST_F(ImportCli, ClockBehindForOneStartTakesNothingAway) {
    const std::string behind = withClock("-120d");
    if (behind.empty())
        GTEST_SKIP() << "needs faketime";
    ASSERT_EQ(import({kTextHistory}).code, kExitOk);
    const test::LaterDraw third = test::drawAfterBundled(3);
    {
        store::DrawStore stored(storeFile());
        std::vector<draw::Draw> later;
        for (int k = 1; k <= 3; ++k) {
            draw::Draw d = test::realHistory().back();
            d.period = test::drawAfterBundled(k).period;
            d.date = test::drawAfterBundled(k).date;
            later.push_back(d);
        }
        later.back().prizes.level(1) = {2, 8000000, ""};
        ASSERT_TRUE(stored.merge(later, "zhcw"));
    }
    // Any import opens the store for writing; one old draw it already holds.
    std::string firstLine;
    {
        std::ifstream history(kTextHistory.native());
        std::getline(history, firstLine);
    }
    const fs::path old = write("old.txt", firstLine);
    const Ran early =
        program({"--store", store(), "import", platform::FilePath(old).utf8()}, dir, behind);
    EXPECT_EQ(early.code, kExitOk) << early.out << early.err;
    const Ran later = show(std::to_string(third.period));
    EXPECT_EQ(later.code, kExitOk) << later.err;
    EXPECT_NE(later.out.find("一等奖             2  8000000"), std::string::npos) << later.out;

    runSql("INSERT INTO draws VALUES (2003160,'2003-12-30',1,2,3,4,5,6,7,NULL,NULL,'zhcw','x')");
    const Ran refused = import(
        {write("gap.txt", textLine(test::drawAfterBundled(5).period, test::drawAfterBundled(5).date,
                                   "01 05 09 14 20 33 07"))});
    EXPECT_EQ(refused.code, kExitFile);
    EXPECT_NE(refused.err.find("移出了 1 期"), std::string::npos) << refused.err;
    EXPECT_EQ(refused.err.find("开奖数据库未改动"), std::string::npos) << refused.err;
}

// Dates go forward from the stored history and across every file of one
// import: a draw dated on the day of the stored latest, or a later period
// dated before an earlier one in another file, refuses the import. Both used
// to be stored, and the true draws were then refused for good.
TEST_F(ImportCli, DatesGoForwardAcrossStoreAndFiles) {
    ASSERT_EQ(import({kTextHistory}).code, kExitOk);
    const test::LaterDraw next = test::drawAfterBundled(1);
    const test::LaterDraw second = test::drawAfterBundled(2);
    const std::string latestDate = test::realHistory().back().date;
    struct Case {
        const char* what;
        std::vector<fs::path> files;
    };
    const Case cases[] = {
        {"dated on the day of the stored latest",
         {write("same-day.txt", textLine(next.period, latestDate, "01 05 09 14 20 33 07"))}},
        {"the later period dated before the earlier, in two files",
         {write("first.txt", textLine(next.period, next.date, "01 05 09 14 20 33 07")),
          write("second.txt", textLine(second.period, latestDate, "02 06 10 15 21 32 08"))}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Ran r = import(c.files);
        EXPECT_EQ(r.code, kExitFile) << r.out;
        EXPECT_NE(r.err.find("日期不合开奖的先后"), std::string::npos) << r.err;
        EXPECT_EQ(show(std::to_string(next.period)).code, kExitBadInput);
    }
}

// A store copied to read-only media (a backup disc, a share) is read by every
// read command: its journal wants a shared-memory file it cannot make there.
// Every command used to fail with "无法读写".
TEST_F(ImportCli, StoreOnReadOnlyMediaIsRead) {
    if (g_smallDisk.empty())
        GTEST_SKIP() << "needs a private mount namespace (root)";
    ASSERT_EQ(import({kTextHistory}).code, kExitOk);
    const fs::path media = dir / "media";
    fs::create_directories(media);
    fs::copy_file(store(), media / "draws.sqlite");
    ASSERT_TRUE(test::setReadOnlyMount(media, true));
    const std::string copy = platform::FilePath(media / "draws.sqlite").utf8();
    const Ran drawn =
        program({"--store", copy, "draw", std::to_string(test::bundledLastPeriod())}, dir);
    const Ran stats = program({"--store", copy, "stats", "--last", "10"}, dir);
    test::setReadOnlyMount(media, false);
    EXPECT_EQ(drawn.code, kExitOk) << drawn.err;
    EXPECT_NE(drawn.out.find(test::realHistory().back().date), std::string::npos) << drawn.out;
    EXPECT_EQ(stats.code, kExitOk) << stats.err;
}

// The file checked is the file read: a link switched between a saved file
// and a FIFO while imports run never makes one wait for a writer. An import
// used to find a file at the name, then open the FIFO and block for ever.
TEST_F(ImportCli, LinkSwitchedToAFifoNeverBlocks) {
    ASSERT_EQ(import({kTextHistory}).code, kExitOk);
    const test::LaterDraw next = test::drawAfterBundled(1);
    const fs::path file =
        write("next.txt", textLine(next.period, next.date, "01 05 09 14 20 33 07"));
    ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0600), 0);
    const fs::path link = dir / "saved.txt";
    // The link is there before the first import: the flipper only ever
    // replaces it (rename), so a name that is missing is a fault, not a race
    // with a thread that has not run yet on a loaded machine.
    fs::create_symlink(file, link);
    std::atomic<bool> done{false};
    std::thread flipper([&] {
        for (bool toFifo = false; !done; toFifo = !toFifo) {
            std::error_code ec;
            fs::create_symlink(toFifo ? dir / "fifo" : file, dir / "flip.tmp", ec);
            fs::rename(dir / "flip.tmp", link, ec);
        }
    });
    // Each import looks at the link many times: one switch between a look and
    // the opening is enough to block.
    const std::vector<fs::path> links(200, link);
    int read = 0;
    for (int i = 0; i < 8; ++i) {
        const Ran r = import(links);
        EXPECT_LT(r.seconds, 10.0);
        EXPECT_TRUE(r.code == kExitOk ||
                    (r.code == kExitFile && r.err.find("不是普通文件") != std::string::npos))
            << r.code << r.err;
        read += r.code == kExitOk;
    }
    done = true;
    flipper.join();
    EXPECT_EQ(show(std::to_string(next.period)).code, read > 0 ? kExitOk : kExitBadInput);
}

// A store another program edited by hand is never written through: a
// trigger that ignores inserts (which made "新增 1 期" true only on screen),
// one that deletes after each insert (which trimmed the history), a view in a
// table's place (which stopped every write with "SQLite 错误 1") make the
// import refuse it untouched; a schema-1 store with another program's
// set-aside table is set aside, kept and named (it was set aside with only
// "已补存 3493 期" said, the user's tickets gone from the store in silence).
TEST_F(ImportCli, HandEditedStoreIsNeverWrittenThrough) {
    const test::LaterDraw next = test::drawAfterBundled(1);
    struct Case {
        const char* what;
        const char* sql;
        bool setAside; // else refused, untouched
    };
    const Case cases[] = {
        {"a trigger that ignores inserts",
         "CREATE TRIGGER quiet BEFORE INSERT ON draws BEGIN SELECT RAISE(IGNORE); END", false},
        {"a trigger that deletes after inserts",
         "CREATE TRIGGER trim AFTER INSERT ON draws BEGIN DELETE FROM draws WHERE period < "
         "2010001; END",
         false},
        {"a view in a table's place",
         "ALTER TABLE prize_log RENAME TO old_log; CREATE VIEW prize_log AS SELECT * FROM old_log",
         false},
        {"a schema-1 store with another program's set-aside table",
         "DROP TABLE draws_set_aside; DROP TABLE prize_tables_set_aside;"
         " CREATE TABLE draws_set_aside (x TEXT); PRAGMA user_version = 1",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir);
        fs::create_directories(dir);
        const fs::path one =
            write("one.txt", textLine(next.period, next.date, "01 05 09 14 20 33 07"));
        ASSERT_EQ(import({kTextHistory}).code, kExitOk);
        {
            store::DrawStore stored(storeFile());
            ASSERT_TRUE(store::MyTickets(stored, draw::GameId::Ssq).add("01 02 03 04 05 06 + 07"));
        }
        runSql(c.sql);
        const std::string before = test::readFile(storeFile());
        const Ran r = import({one});
        int kept = 0;
        for (const auto& entry : fs::directory_iterator(dir))
            kept += std::regex_search(platform::FilePath(entry.path().filename()).utf8(),
                                      std::regex("\\.damaged-[0-9TZ]+$"));
        if (!c.setAside) {
            EXPECT_EQ(r.code, kExitFile) << r.out;
            EXPECT_NE(r.err.find("开奖数据库未改动"), std::string::npos) << r.err;
            EXPECT_EQ(test::readFile(storeFile()), before);
            EXPECT_EQ(kept, 0);
            continue;
        }
        EXPECT_EQ(r.code, kExitOk) << r.err;
        EXPECT_NE(r.out.find("已另存为"), std::string::npos) << r.out;
        EXPECT_NE(r.out.find("我的号码"), std::string::npos) << r.out;
        EXPECT_NE(r.out.find("新增 1 期"), std::string::npos) << r.out;
        EXPECT_EQ(show(std::to_string(next.period)).code, kExitOk);
        EXPECT_EQ(kept, 1);
    }
}

// Words: a stored amount of the largest 64-bit integer is unknown, never
// paid (two first prizes printed "奖金 -2 元"); "--last" with more draws than
// any history holds is all of them (it said "需要正整数"); a new store on a
// full disk says the disk is full (it said "没有权限或读写出错"); import
// errors are Chinese throughout ("line 1: 91 fields, not 17, 29 or 31",
// "dated 2026-08-26, a Wednesday").
TEST_F(ImportCli, WordsAreTrueAndChinese) {
    ASSERT_EQ(import({kTextHistory}).code, kExitOk);
    const draw::Draw& latest = test::realHistory().back();
    runSql("UPDATE prize_tables SET amount1 = 9223372036854775807 WHERE period = " +
           std::to_string(latest.period));
    std::string ticket;
    for (const int red : latest.reds)
        ticket += draw::twoDigits(red) + " ";
    ticket += "+ " + draw::twoDigits(latest.blues[0]);
    const Ran paid = program({"--store", store(), "check", ticket, ticket}, dir);
    EXPECT_EQ(paid.code, kExitOk) << paid.err;
    EXPECT_EQ(paid.out.find("-2 元"), std::string::npos) << paid.out;
    EXPECT_EQ(paid.out.find("9223372036854775807"), std::string::npos) << paid.out;

    const Ran all = program({"--store", store(), "stats", "--last", "99999999999999999999"}, dir);
    EXPECT_EQ(all.code, kExitOk) << all.err;
    EXPECT_NE(all.out.find("最近 " + std::to_string(test::bundledCount()) + " 期"),
              std::string::npos)
        << all.out;

    if (!g_smallDisk.empty()) {
        const std::string filler = g_smallDisk + "/filler";
        test::fillDisk(filler, 0);
        const Ran full = import({kTextHistory}, g_smallDisk + "/new/draws.sqlite");
        fs::remove(filler);
        fs::remove_all(g_smallDisk + "/new");
        EXPECT_EQ(full.code, kExitFile);
        EXPECT_NE(full.err.find("磁盘已满"), std::string::npos) << full.err;
    }

    std::string wide = "2026097";
    for (int i = 1; i < 91; ++i)
        wide += " 1";
    const test::LaterDraw next = test::drawAfterBundled(1);
    for (const fs::path& bad :
         {write("wide.txt", wide),
          write("wednesday.txt", textLine(next.period, "2026-08-26", "01 05 09 14 20 33 07"))}) {
        const Ran r = import({bad});
        EXPECT_EQ(r.code, kExitFile);
        std::string said = r.err;
        const std::string badName = platform::FilePath(bad).utf8();
        for (std::size_t at; (at = said.find(badName)) != std::string::npos;)
            said.erase(at, badName.size());
        EXPECT_FALSE(std::regex_search(said, std::regex("[A-Za-z]{3,}"))) << said;
    }
}

} // namespace
} // namespace ssq::numbers_cli

int main(int argc, char** argv) {
    ssq::numbers_cli::g_smallDisk = ssq::test::mountSmallDisk();
    ::testing::InitGoogleTest(&argc, argv);
    const int failed = RUN_ALL_TESTS();
    ssq::test::unmountSmallDisk(ssq::numbers_cli::g_smallDisk);
    return failed;
}
