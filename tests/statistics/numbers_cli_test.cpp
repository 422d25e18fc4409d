// The command-line companion: commands, their output and exit codes, with the
// bundled history and with files of our own.
#include "cli_run.h"
#include "numbers_cli.h"
#include "store/draw_store.h"

#include "file_fixture.h"

#include "sources/draw_csv.h"
#include "store/bundled_history.h"
#include "text/csv.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace ssq::numbers_cli {
namespace {

namespace fs = std::filesystem;

using test::CommandRun;
using test::runWith;

class Folder : public testing::Test {
protected:
    fs::path dir =
        fs::temp_directory_path() /
        ("ssq_numbers_commands_" + std::to_string(testing::UnitTest::GetInstance()->random_seed()) +
         testing::UnitTest::GetInstance()->current_test_info()->name());
    void SetUp() override { fs::create_directories(dir); }
    void TearDown() override { fs::remove_all(dir); }

    std::string write(const std::string& name, const std::string& text) {
        std::ofstream(dir / name, std::ios::binary) << text;
        return (dir / name).string();
    }
};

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
        {"missing data file",
         {"--data", (dir / "none.csv").string(), "stats"},
         "",
         kExitFile,
         "",
         "无法读取"},
        {"export into a missing folder",
         {"--data", data, "export", "--csv", (dir / "no" / "x.csv").string()},
         "",
         kExitFile,
         "",
         "无法写入"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CommandRun r = runWith(c.args, c.input);
        EXPECT_EQ(r.code, c.code) << r.out << r.err;
        EXPECT_NE(r.out.find(c.out), std::string::npos) << r.out;
        EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
    }
}

// The local draw store as the history: its draws, oldest first; a store
// file that is not there is an error, not an empty history.
TEST_F(Folder, ReadsTheLocalDrawStore) {
    const std::string path = (dir / "draws.sqlite").string();
    {
        store::DrawStore stored(path);
        draw::Draw first;
        first.period = 2026001;
        first.date = "2026-01-01";
        first.reds = {1, 2, 3, 4, 5, 6};
        first.blue = 7;
        draw::Draw second;
        second.period = 2026002;
        second.date = "2026-01-04";
        second.reds = {10, 11, 12, 13, 14, 15};
        second.blue = 16;
        ASSERT_TRUE(stored.merge({second, first}, "test").ok());
    }
    const CommandRun latest = runWith({"--store", path, "check", "10 11 12 13 14 15 + 16"});
    EXPECT_EQ(latest.code, kExitOk) << latest.err;
    EXPECT_NE(latest.out.find("2026002"), std::string::npos) << latest.out;
    EXPECT_NE(latest.out.find("一等奖"), std::string::npos) << latest.out;

    const CommandRun missing = runWith({"--store", (dir / "none.sqlite").string(), "stats"});
    EXPECT_EQ(missing.code, kExitFile);
    EXPECT_FALSE(fs::exists(dir / "none.sqlite"));
    const CommandRun both = runWith({"--store", path, "--data", path, "stats"});
    EXPECT_EQ(both.code, kExitUsage);
}

TEST_F(Folder, ExportWritesTheBundledHistoryThatReadsBack) {
    const std::string path = (dir / "out.csv").string();
    const CommandRun r = runWith({"export", "--csv", path});
    ASSERT_EQ(r.code, kExitOk) << r.err;
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_TRUE(text.str().starts_with(text::kUtf8Bom));
    const sources::HistoryFile back = sources::readHistoryCsv(text.str());
    EXPECT_TRUE(back.errors.empty());
    EXPECT_EQ(back.draws.size(), store::bundledHistory()->size());

    // The export is a history file the tool reads again.
    const CommandRun again = runWith({"--data", path, "stats", "--last", "30"});
    EXPECT_EQ(again.code, kExitOk);
    EXPECT_NE(again.out.find("最近 30 期"), std::string::npos);
    EXPECT_NE(again.out.find("每期开奖相互独立"), std::string::npos);
}

// The real program's exit code and what it wrote to standard error.
std::pair<int, std::string> runProgram(const std::string& args, const fs::path& errFile) {
    const std::string command =
        std::string(SSQ_NUMBERS_PROGRAM) + " " + args + " >/dev/null 2>'" + errFile.string() + "'";
    const int status = std::system(command.c_str());
    std::ifstream in(errFile, std::ios::binary);
    std::stringstream err;
    err << in.rdbuf();
    fs::remove(errFile);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, err.str()};
}

// The entries of two folder snapshots that differ, by name.
std::string changes(const std::map<std::string, std::string>& before,
                    const std::map<std::string, std::string>& after) {
    std::string out;
    for (const auto& [name, content] : before)
        if (!after.contains(name) || after.at(name) != content)
            out += name + (after.contains(name) ? " changed; " : " gone; ");
    for (const auto& [name, content] : after)
        if (!before.contains(name))
            out += name + " appeared; ";
    return out;
}

// A read command never changes what it is pointed at: whatever --store names
// (a text file, a folder, an empty file, a link to a good store, a good store
// another program holds locked) stays exactly as it was, and the command
// exits 3 with the reason. It used to be renamed aside and replaced.
TEST_F(Folder, ReadCommandsChangeNothingTheyArePointedAt) {
    const fs::path good = dir / "good" / "draws.sqlite";
    fs::create_directories(good.parent_path());
    {
        store::DrawStore stored(good.string());
        draw::Draw first;
        first.period = 2026001;
        first.date = "2026-01-01";
        first.reds = {1, 2, 3, 4, 5, 6};
        first.blue = 7;
        ASSERT_TRUE(stored.merge({first}, "test").ok());
    }
    const fs::path targets = dir / "targets";
    fs::create_directories(targets / "folder");
    test::writeFile(targets / "passwd", "root:x:0:0:root:/root:/bin/bash\n");
    test::writeFile(targets / "empty.sqlite", "");
    fs::create_symlink(good, targets / "link.sqlite");

    struct Case {
        const char* name;
        fs::path store;
        const char* reason;
    };
    const Case cases[] = {
        {"text file", targets / "passwd", "不是开奖数据库"},
        {"folder", targets / "folder", "不是普通文件"},
        {"zero-length file", targets / "empty.sqlite", "不是开奖数据库"},
        {"link to a good store", targets / "link.sqlite", "不是普通文件"},
        {"missing file", targets / "none.sqlite", "文件不存在"},
    };
    const auto before = test::snapshot(dir);
    for (const Case& c : cases) {
        const std::string commands[] = {"stats", "check 1 2 3 4 5 6 + 7",
                                        "export --csv '" + (dir / "out.csv").string() + "'"};
        for (const std::string& command : commands) {
            const auto [code, err] =
                runProgram("--store '" + c.store.string() + "' " + command, dir / "err.txt");
            EXPECT_EQ(code, kExitFile) << c.name << ", " << command;
            EXPECT_NE(err.find(c.reason), std::string::npos) << c.name << ": " << err;
        }
        EXPECT_EQ(changes(before, test::snapshot(dir)), "") << c.name;
    }

    // A good store another program holds locked: refused after a short wait,
    // untouched. (Its folder is compared by names, sizes and times: reading
    // the file here would drop this process's lock.)
    const auto entries = [&good] {
        std::string out;
        for (const auto& e : fs::directory_iterator(good.parent_path()))
            out += e.path().filename().string() + " " + std::to_string(e.file_size()) + " " +
                   std::to_string(e.last_write_time().time_since_epoch().count()) + "\n";
        return out;
    };
    sqlite3* locker = nullptr;
    ASSERT_EQ(sqlite3_open(good.c_str(), &locker), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(locker, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    const std::string locked = entries();
    const auto [code, err] = runProgram("--store '" + good.string() + "' stats", dir / "err.txt");
    EXPECT_EQ(code, kExitFile);
    EXPECT_NE(err.find("正被其他程序使用"), std::string::npos) << err;
    EXPECT_EQ(entries(), locked);
    sqlite3_exec(locker, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(locker);
    const auto [after, afterErr] =
        runProgram("--store '" + good.string() + "' stats", dir / "err.txt");
    EXPECT_EQ(after, kExitOk) << afterErr;
}

// The peak resident size of the real program run with `args` and `input` on
// its standard input, in bytes, and its exit code.
std::pair<std::int64_t, int> peakOfProgram(const std::vector<std::string>& args,
                                           const fs::path& input) {
    const pid_t child = fork();
    if (child == 0) {
        const int in = open(input.c_str(), O_RDONLY);
        const int null = open("/dev/null", O_WRONLY);
        if (in < 0 || null < 0 || dup2(in, 0) < 0 || dup2(null, 1) < 0 || dup2(null, 2) < 0)
            _exit(127);
        std::vector<char*> argv{const_cast<char*>(SSQ_NUMBERS_PROGRAM)};
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    return {static_cast<std::int64_t>(usage.ru_maxrss) * 1024,
            WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

// A hostile ticket line costs memory in proportion to its length: 20 MB of
// "1 " or 5 MB of "+" used to take the program to 906 MB and 435 MB.
TEST_F(Folder, HostileTicketLinesCostNoMoreThanTheirSize) {
    const fs::path plain = write("plain.txt", "01 02 03 04 05 06 + 07\n");
    struct Case {
        const char* name;
        std::string line;
    };
    std::string ones;
    for (int i = 0; i < (10 << 20); ++i)
        ones += "1 ";
    const Case cases[] = {{"20 MB of \"1 \"", ones}, {"5 MB of \"+\"", std::string(5u << 20, '+')}};
    for (const Case& c : cases) {
        const fs::path file = write("hostile.txt", c.line + "\n");
        // A forked child starts as a copy of this process, which now holds the
        // hostile lines too: the anchor is taken in the same state, so only
        // what the program itself adds is compared.
        const auto [anchor, plainCode] = peakOfProgram({"check", "-"}, plain);
        ASSERT_EQ(plainCode, kExitOk);
        const auto [peak, code] = peakOfProgram({"check", "-"}, file);
        EXPECT_EQ(code, kExitBadInput) << c.name;
        const std::int64_t rise = peak - anchor;
        EXPECT_LT(rise, 10 * static_cast<std::int64_t>(c.line.size()))
            << c.name << " raised the peak by " << (rise >> 20) << " MB";
    }
}

TEST(Program, ExitCodeReachesTheShell) {
    const std::string program = SSQ_NUMBERS_PROGRAM;
    EXPECT_EQ(WEXITSTATUS(std::system((program + " stats --last 5 >/dev/null").c_str())), kExitOk);
    EXPECT_EQ(WEXITSTATUS(std::system((program + " check '1 2 3' >/dev/null 2>&1").c_str())),
              kExitBadInput);
    EXPECT_EQ(WEXITSTATUS(std::system((program + " nonsense >/dev/null 2>&1").c_str())),
              kExitUsage);
}

} // namespace
} // namespace ssq::numbers_cli
