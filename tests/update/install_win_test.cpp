// Windows: installing over files other programs hold open. A running
// program's file can be renamed but not replaced, so the installation moves
// the old file aside first; a file held without leave to rename stops it, and
// every file already moved aside comes back.

#include "file_fixture.h"
#include "temp_folder.h"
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

// The program's folder and the unpacked package, each with two files, in a
// folder of the test's own: a run cut short leaves nothing a later run meets
// (a read-only file the cleaning cannot take, say).
class InstallOnWindows : public ::testing::Test {
protected:
    void SetUp() override {
        writeFile(program / u8"澜舟号录.exe", "old program");
        writeFile(program / u8"notes.txt", "old notes");
        writeFile(unpacked / u8"澜舟号录.exe", "new program");
        writeFile(unpacked / u8"notes.txt", "new notes");
    }

    test::TempFolder temp{"install"};
    const platform::FilePath program = temp / u8"程序";
    const platform::FilePath unpacked = temp / u8"e_update";
};

// Opens file the way a program holds it: reading, others may read; with
// rename, also as a running program's file, which may be renamed.
HANDLE hold(const fs::path& file, bool rename) {
    const DWORD share = FILE_SHARE_READ | (rename ? FILE_SHARE_DELETE : 0);
    return CreateFileW(file.c_str(), GENERIC_READ, share, nullptr, OPEN_EXISTING,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}

TEST_F(InstallOnWindows, AFileInUseIsMovedAsideAndReplaced) {
    HANDLE running = hold(program / u8"澜舟号录.exe", true);
    ASSERT_NE(running, INVALID_HANDLE_VALUE);
    const StepResult result = installFiles(unpacked, program);
    EXPECT_TRUE(result) << result.detail;
    EXPECT_EQ(readFile(program / u8"澜舟号录.exe"), "new program");
    EXPECT_EQ(readFile(program / u8"notes.txt"), "new notes");
    CloseHandle(running);
    // Whatever could not be removed while it was held goes at the next start.
    update::removeUpdateLeftovers(program);
    EXPECT_EQ(snapshot(program), (std::map<std::string, std::string>{
                                     {"澜舟号录.exe", "new program"}, {"notes.txt", "new notes"}}));
}

TEST_F(InstallOnWindows, AFileThatCannotBeMovedKeepsEveryFile) {
    // The file the installation comes to last, so that the other one has
    // been moved aside by then.
    platform::FilePath last;
    for (const auto& entry : fs::directory_iterator(unpacked))
        last = entry.path().filename();
    HANDLE held = hold(program / last, false);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    const StepResult result = installFiles(unpacked, program);
    CloseHandle(held);
    EXPECT_EQ(result.failure, StepFailure::Install);
    EXPECT_EQ(snapshot(program), (std::map<std::string, std::string>{
                                     {"澜舟号录.exe", "old program"}, {"notes.txt", "old notes"}}));
}

// A read-only program file is replaced and its old copy does not stay behind;
// what an update cut short left (a staged new file, a read-only old one) goes
// at the next start, and the program's own files stay. Both used to stay for
// good: Windows removes no read-only file, and staged files were never looked for.
TEST_F(InstallOnWindows, ReadOnlyAndStagedLeftoversGo) {
    const std::wstring file = (program / u8"澜舟号录.exe").native();
    ASSERT_TRUE(SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_READONLY));
    const StepResult result = installFiles(unpacked, program);
    EXPECT_TRUE(result) << result.detail;
    EXPECT_EQ(snapshot(program), (std::map<std::string, std::string>{
                                     {"澜舟号录.exe", "new program"}, {"notes.txt", "new notes"}}));

    writeFile(program / u8".澜舟号录.exe.update-old", "old program");
    writeFile(program / u8".notes.txt.update-new", "staged notes");
    ASSERT_TRUE(SetFileAttributesW((program / u8".澜舟号录.exe.update-old").native().c_str(),
                                   FILE_ATTRIBUTE_READONLY));
    update::removeUpdateLeftovers(program);
    EXPECT_EQ(snapshot(program), (std::map<std::string, std::string>{
                                     {"澜舟号录.exe", "new program"}, {"notes.txt", "new notes"}}));
}

} // namespace
} // namespace ssq::updater
