// The real ssq-numbers program as a process (Linux: run through the shell and
// fork): exit codes, what read commands leave behind, memory on hostile input.
#include "cli_folder.h"
#include "cli_run.h"
#include "numbers_cli.h"
#include "store/draw_store.h"

#include "file_fixture.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace ssq::numbers_cli {
namespace {

namespace fs = std::filesystem;

// The real program's exit code and what it wrote to standard error.
std::pair<int, std::string> runProgram(const std::string& args, const platform::FilePath& errFile) {
    const std::string command =
        std::string(SSQ_NUMBERS_PROGRAM) + " " + args + " >/dev/null 2>'" + errFile.utf8() + "'";
    const int status = std::system(command.c_str());
    std::ifstream in(errFile.native(), std::ios::binary);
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
    const platform::FilePath good = dir / u8"good" / u8"draws.sqlite";
    storeTwoDraws(good);
    const platform::FilePath targets = dir / u8"targets";
    fs::create_directories(targets / u8"folder");
    test::writeFile(targets / u8"passwd", "root:x:0:0:root:/root:/bin/bash\n");
    test::writeFile(targets / u8"empty.sqlite", "");
    fs::create_symlink(good, targets / u8"link.sqlite");

    struct Case {
        const char* name;
        platform::FilePath store;
        const char* reason;
    };
    const Case cases[] = {
        {"text file", targets / u8"passwd", "不是开奖数据库"},
        {"folder", targets / u8"folder", "不是普通文件"},
        {"zero-length file", targets / u8"empty.sqlite", "不是开奖数据库"},
        {"link to a good store", targets / u8"link.sqlite", "不是普通文件"},
        {"missing file", targets / u8"none.sqlite", "文件不存在"},
    };
    const auto before = test::snapshot(dir);
    for (const Case& c : cases) {
        const std::string commands[] = {"stats", "check 1 2 3 4 5 6 + 7",
                                        "export --csv '" + arg("out.csv") + "'"};
        for (const std::string& command : commands) {
            const auto [code, err] =
                runProgram("--store '" + c.store.utf8() + "' " + command, dir / u8"err.txt");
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
        for (const auto& e : fs::directory_iterator(good.parent()))
            out += platform::FilePath(e.path().filename()).utf8() + " " +
                   std::to_string(e.file_size()) + " " +
                   std::to_string(e.last_write_time().time_since_epoch().count()) + "\n";
        return out;
    };
    sqlite3* locker = nullptr;
    ASSERT_EQ(sqlite3_open(good.utf8().c_str(), &locker), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(locker, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    const std::string locked = entries();
    const auto [code, err] = runProgram("--store '" + good.utf8() + "' stats", dir / u8"err.txt");
    EXPECT_EQ(code, kExitFile);
    EXPECT_NE(err.find("正被其他程序使用"), std::string::npos) << err;
    EXPECT_EQ(entries(), locked);
    sqlite3_exec(locker, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(locker);
    const auto [after, afterErr] =
        runProgram("--store '" + good.utf8() + "' stats", dir / u8"err.txt");
    EXPECT_EQ(after, kExitOk) << afterErr;
}

// The peak resident size of the real program run with `args` and `input` on
// its standard input, in bytes, and its exit code.
std::pair<std::int64_t, int> peakOfProgram(const std::vector<std::string>& args,
                                           const platform::FilePath& input) {
    const pid_t child = fork();
    if (child == 0) {
        const int in = open(input.native().c_str(), O_RDONLY);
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
    const platform::FilePath plain = folder.write(u8"plain.txt", "01 02 03 04 05 06 + 07\n");
    struct Case {
        const char* name;
        std::string line;
    };
    std::string ones;
    for (int i = 0; i < (10 << 20); ++i)
        ones += "1 ";
    const Case cases[] = {{"20 MB of \"1 \"", ones}, {"5 MB of \"+\"", std::string(5u << 20, '+')}};
    for (const Case& c : cases) {
        const platform::FilePath file = folder.write(u8"hostile.txt", c.line + "\n");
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
