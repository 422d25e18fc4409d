// `ssq-numbers import` as a process on real store files: every file is read
// within bounds and checked together against the store before one
// transaction writes all or nothing; a saved file only fills what the store
// lacks and tells each value it gives otherwise; the store is seeded and
// repaired as the window's is; and what the program says is true, in Chinese,
// with control characters escaped.
#include "bundled_facts.h"
#include "file_fixture.h"
#include "numbers_cli.h"
#include "small_disk.h"
#include "store/draw_store.h"
#include "store/my_tickets.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

namespace ssq::numbers_cli {
namespace {

namespace fs = std::filesystem;

std::string g_smallDisk;

const fs::path kTextHistory = fs::path(SSQ_SOURCE_DIR) / "data" / "ssq_asc.txt";

struct Ran {
    int code;
    std::string out;
    std::string err;
    double seconds;
};

// The real program, given at most 20 seconds (a run that blocks fails, not hangs).
Ran program(const std::vector<std::string>& args, const fs::path& folder) {
    std::string command = "timeout 20 " + std::string(SSQ_NUMBERS_PROGRAM);
    for (const std::string& a : args)
        command += " '" + a + "'";
    const fs::path out = folder / "stdout.txt";
    const fs::path err = folder / "stderr.txt";
    command += " >'" + out.string() + "' 2>'" + err.string() + "' </dev/null";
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
    std::string store() const { return (dir / "draws.sqlite").string(); }
    Ran import(const std::vector<fs::path>& files, const std::string& at = {}) {
        std::vector<std::string> args{"--store", at.empty() ? store() : at, "import"};
        for (const fs::path& f : files)
            args.push_back(f.string());
        return program(args, dir);
    }
    Ran show(const std::string& period) {
        return program({"--store", store(), "draw", period}, dir);
    }
};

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
        const std::string before = test::readFile(store());
        const Ran r = import({c.file});
        EXPECT_EQ(r.code, kExitFile) << r.out << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("开奖数据库未改动"), std::string::npos) << r.err;
        EXPECT_LT(r.seconds, 5.0);
        EXPECT_EQ(test::readFile(store()), before);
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
    std::ifstream history(kTextHistory);
    for (std::string line; std::getline(history, line);)
        if (line.starts_with("2010083 "))
            line2010083 = line;
    const fs::path odd = write("odd.txt", line2010083);
    const Ran oddRun = import({odd});
    EXPECT_EQ(oddRun.code, kExitOk) << oddRun.err;
    EXPECT_NE(oddRun.out.find("不可能的奖金未采用 4 项"), std::string::npos) << oddRun.out;
    std::string said = oddRun.out + oddRun.err;
    for (std::size_t at; (at = said.find(odd.string())) != std::string::npos;)
        said.erase(at, odd.string().size());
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
        const auto stored = store::DrawStore::openToRead(small, problem);
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->count(), test::bundledCount() + 1);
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

    fs::remove(store());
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
        store::DrawStore stored(store());
        draw::Draw d = test::realHistory().back();
        d.prizes.level(1).note = "含加奖\x1b[31m100\r\n第 1 期：一等奖 1 注";
        ASSERT_TRUE(stored.merge({d}, "cwl"));
        ASSERT_TRUE(store::MyTickets(stored).add("01 02 03\x1b[2J 04 05 06 + 07"));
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

} // namespace
} // namespace ssq::numbers_cli

int main(int argc, char** argv) {
    ssq::numbers_cli::g_smallDisk = ssq::test::mountSmallDisk();
    ::testing::InitGoogleTest(&argc, argv);
    const int failed = RUN_ALL_TESTS();
    ssq::test::unmountSmallDisk(ssq::numbers_cli::g_smallDisk);
    return failed;
}
