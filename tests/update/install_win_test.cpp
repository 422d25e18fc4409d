// Windows: installing over files other programs hold open. A running
// program's file can be renamed but not replaced, so the installation moves
// the old file aside first; a file held without leave to rename stops it, and
// every file already moved aside comes back.

#include "file_fixture.h"
#include "update/ui/updater_start.h"
#include "updater/install.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <map>
#include <string>

namespace fs = std::filesystem;
using ssq::test::readFile;
using ssq::test::snapshot;
using ssq::test::writeFile;

namespace ssq::updater {
namespace {

struct Folders {
    fs::path program;
    fs::path unpacked;
};

Folders twoFiles(const char* name) {
    const fs::path root = fs::temp_directory_path() / (std::string("ssq-install-") + name);
    fs::remove_all(root);
    const Folders f{root / u8"程序", root / "e_update"};
    writeFile(f.program / u8"澜舟号录.exe", "old program");
    writeFile(f.program / "notes.txt", "old notes");
    writeFile(f.unpacked / u8"澜舟号录.exe", "new program");
    writeFile(f.unpacked / "notes.txt", "new notes");
    return f;
}

// Opens file the way a program holds it: reading, others may read; with
// rename, also as a running program's file, which may be renamed.
HANDLE hold(const fs::path& file, bool rename) {
    const DWORD share = FILE_SHARE_READ | (rename ? FILE_SHARE_DELETE : 0);
    return CreateFileW(file.c_str(), GENERIC_READ, share, nullptr, OPEN_EXISTING,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}

TEST(InstallOnWindows, AFileInUseIsMovedAsideAndReplaced) {
    const Folders f = twoFiles("in-use");
    HANDLE running = hold(f.program / u8"澜舟号录.exe", true);
    ASSERT_NE(running, INVALID_HANDLE_VALUE);
    const StepResult result = installFiles(f.unpacked, f.program);
    EXPECT_TRUE(result) << result.detail;
    EXPECT_EQ(readFile(f.program / u8"澜舟号录.exe"), "new program");
    EXPECT_EQ(readFile(f.program / "notes.txt"), "new notes");
    CloseHandle(running);
    // Whatever could not be removed while it was held goes at the next start.
    update::removeUpdateLeftovers(f.program);
    EXPECT_EQ(snapshot(f.program),
              (std::map<std::string, std::string>{{"澜舟号录.exe", "new program"},
                                                  {"notes.txt", "new notes"}}));
}

TEST(InstallOnWindows, AFileThatCannotBeMovedKeepsEveryFile) {
    const Folders f = twoFiles("held");
    // The file the installation comes to last, so that the other one has
    // been moved aside by then.
    fs::path last;
    for (const auto& entry : fs::directory_iterator(f.unpacked))
        last = entry.path().filename();
    HANDLE held = hold(f.program / last, false);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    const StepResult result = installFiles(f.unpacked, f.program);
    CloseHandle(held);
    EXPECT_EQ(result.failure, StepFailure::Install);
    EXPECT_EQ(snapshot(f.program),
              (std::map<std::string, std::string>{{"澜舟号录.exe", "old program"},
                                                  {"notes.txt", "old notes"}}));
}

// A read-only program file is replaced and its old copy does not stay behind;
// what an update cut short left (a staged new file, a read-only old one) goes
// at the next start, and the program's own files stay. Both used to stay for
// good: Windows removes no read-only file, and staged files were never looked for.
TEST(InstallOnWindows, ReadOnlyAndStagedLeftoversGo) {
    const Folders f = twoFiles("read-only");
    const std::wstring program = (f.program / u8"澜舟号录.exe").native();
    ASSERT_TRUE(SetFileAttributesW(program.c_str(), FILE_ATTRIBUTE_READONLY));
    const StepResult result = installFiles(f.unpacked, f.program);
    EXPECT_TRUE(result) << result.detail;
    EXPECT_EQ(snapshot(f.program),
              (std::map<std::string, std::string>{{"澜舟号录.exe", "new program"},
                                                  {"notes.txt", "new notes"}}));

    writeFile(f.program / u8".澜舟号录.exe.update-old", "old program");
    writeFile(f.program / u8".notes.txt.update-new", "staged notes");
    ASSERT_TRUE(SetFileAttributesW((f.program / u8".澜舟号录.exe.update-old").native().c_str(),
                                   FILE_ATTRIBUTE_READONLY));
    update::removeUpdateLeftovers(f.program);
    EXPECT_EQ(snapshot(f.program),
              (std::map<std::string, std::string>{{"澜舟号录.exe", "new program"},
                                                  {"notes.txt", "new notes"}}));
}

} // namespace
} // namespace ssq::updater
