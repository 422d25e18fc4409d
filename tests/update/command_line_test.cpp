// The hand-off contract: the arguments the program starts the updater with,
// and what the updater's own check reads back from them.

#include "text/codec.h"
#include "text/gbk_text.h"
#include "update/program_version.h"
#include "update/updater_command_line.h"
#include "updater/updater_core.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#ifdef _WIN32
#include "platform/windows_text.h"

#include <windows.h>

#include <shellapi.h>
#endif

namespace ssq::update {
namespace {

using text::gbk;

const std::string kUpdaterExe = "C:\\程序 目录\\升级文件\\update.exe";

#ifdef _WIN32
// The arguments Windows itself reads from a command line, after the program.
std::vector<std::string> windowsArguments(const std::string& line) {
    int count = 0;
    LPWSTR* argv = CommandLineToArgvW(platform::wideOfUtf8(line).c_str(), &count);
    std::vector<std::string> arguments;
    for (int i = 1; argv && i < count; ++i)
        arguments.push_back(platform::utf8OfWide(argv[i]));
    LocalFree(argv);
    return arguments;
}
#endif

struct ArgumentCase {
    const char* name;
    UpdaterValues values; // code page 936, as read from the manifest
    std::vector<std::string> arguments;
};

class UpdaterArgumentList : public testing::TestWithParam<ArgumentCase> {};

std::string caseName(const testing::TestParamInfo<ArgumentCase>& param) {
    std::string name = param.param.name;
    for (char& ch : name)
        if (ch == ' ')
            ch = '_';
    return name;
}

// One argument per value whatever it holds, and the updater reads each value
// from its own place: nothing shifts, and the program is always restarted.
TEST_P(UpdaterArgumentList, OneArgumentPerValue) {
    const ArgumentCase& c = GetParam();
    const std::vector<std::string> arguments = updaterArguments(c.values);
    EXPECT_EQ(arguments, c.arguments);

    const auto call = updater::readArguments(arguments);
    ASSERT_TRUE(call);
    EXPECT_EQ(call->downloadUrl, text::gbkToUtf8(c.values.downloadUrl));
    EXPECT_EQ(call->title, text::gbkToUtf8(c.values.title));
    EXPECT_EQ(call->programFile, "澜舟号录.exe");
    EXPECT_EQ(call->signature, c.values.signature);
    EXPECT_EQ(call->fileName, text::gbkToUtf8(c.values.fileName));
    EXPECT_EQ(call->version, text::gbkToUtf8(c.values.version));
    // The updater reads the version as the update check read 版本号.
    EXPECT_EQ(versionNumber(call->version), text::number(c.values.version));
#ifdef _WIN32
    // On Windows the arguments travel as one command line.
    EXPECT_EQ(windowsArguments(windowsCommandLine(kUpdaterExe, arguments)), arguments);
#endif
}

INSTANTIATE_TEST_SUITE_P(
    Values, UpdaterArgumentList,
    testing::Values(
        ArgumentCase{"plain",
                     {"A", "B", "C", "D", "S==", "3.3"},
                     {"验证参数", "A", "B", "运行", "澜舟号录.exe", "C", "D", "S==", "3.3"}},
        ArgumentCase{"spaces",
                     {"http://h/a b.zip", gbk("A B C"), "C D", gbk("修正 两处 问题"), "S S",
                      gbk("３.３ 版")},
                     {"验证参数", "http://h/a b.zip", "A B C", "运行", "澜舟号录.exe", "C D",
                      "修正 两处 问题", "S S", "３.３ 版"}},
        ArgumentCase{"empty values",
                     {"", "", "", "", "", ""},
                     {"验证参数", "", "", "运行", "澜舟号录.exe", "", "", "", ""}},
        ArgumentCase{"missing file name and notes",
                     {"A", "B", "", "", "S", "3.3"},
                     {"验证参数", "A", "B", "运行", "澜舟号录.exe", "", "", "S", "3.3"}},
        ArgumentCase{"leading dashes",
                     {"-platform", "--title", "-", "-- x", "--sig", "-3.3"},
                     {"验证参数", "-platform", "--title", "运行", "澜舟号录.exe", "-", "-- x",
                      "--sig", "-3.3"}},
        ArgumentCase{
            "quotes and tabs",
            {"\"A\"", "B\tC", "'C'", "\"\"", "\"", "\t"},
            {"验证参数", "\"A\"", "B\tC", "运行", "澜舟号录.exe", "'C'", "\"\"", "\"", "\t"}}),
    caseName);

TEST(UpdaterPlace, OneRootForWritingAndStarting) {
    // u8: paths read as UTF-8 on Windows too.
    EXPECT_EQ(updaterFolder(u8"/home/李 明/my tools"), u8"/home/李 明/my tools/升级文件");
    EXPECT_EQ(updaterFile(u8"/home/李 明/my tools"), u8"/home/李 明/my tools/升级文件/update.exe");
}

// A Windows command line quotes only what must be, and escapes a double quote
// and the backslashes just before one (and before the closing quote).
TEST(UpdaterArguments, WindowsCommandLine) {
    const struct {
        std::string argument;
        std::string written;
    } cases[] = {
        {"验证参数", "验证参数"},
        {"", "\"\""},
        {"A B C", "\"A B C\""},
        {"B\tC", "\"B\tC\""},
        {"a\"b", "\"a\\\"b\""},
        {"\\\\server\\a b", "\"\\\\server\\a b\""},
        {"a\\b", "a\\b"},
        {"a\\\"b", "\"a\\\\\\\"b\""},
        {"C:\\my dir\\", "\"C:\\my dir\\\\\""},
        {"-platform", "-platform"},
    };
    std::vector<std::string> all;
    std::string line = "\"" + kUpdaterExe + "\"";
    for (const auto& c : cases) {
        EXPECT_EQ(windowsCommandLine(kUpdaterExe, {c.argument}),
                  "\"" + kUpdaterExe + "\" " + c.written)
            << c.argument;
        all.push_back(c.argument);
        line += " " + c.written;
    }
    EXPECT_EQ(windowsCommandLine(kUpdaterExe, all), line);
#ifdef _WIN32
    EXPECT_EQ(windowsArguments(line), all);
#endif
}

TEST(UpdaterArguments, Refusals) {
    const std::vector<std::string> good{"验证参数", "u", "t", "运行", "p.exe", "f"};
    EXPECT_TRUE(updater::readArguments(good));
    EXPECT_FALSE(updater::readArguments({}));
    EXPECT_FALSE(updater::readArguments({good.begin(), good.end() - 1}));
    auto wrongMarker = good;
    wrongMarker[0] = "验证";
    EXPECT_FALSE(updater::readArguments(wrongMarker));
    // A call without the eighth and ninth arguments (an older program)
    // carries no signature and no version: it is read, and the package is
    // then refused.
    EXPECT_EQ(updater::readArguments(good)->signature, "");
    EXPECT_EQ(updater::readArguments(good)->version, "");
}

TEST(UpdaterArguments, OnlyAPlainFileNameIsStarted) {
    const auto folders = updater::foldersFor(u8"/opt/ssq/升级文件/");
    EXPECT_EQ(folders.programDir, u8"/opt/ssq");
    EXPECT_EQ(folders.unpackDir, u8"/opt/ssq/升级文件/e_update");
    EXPECT_EQ(updater::programToStart(folders, "澜舟号录.exe"), u8"/opt/ssq/澜舟号录.exe");
    for (const char* wrong : {"", ".", "..", "../x", "/bin/sh", "sub/x"})
        EXPECT_TRUE(updater::programToStart(folders, wrong).empty()) << wrong;
#ifdef _WIN32
    // Windows' own separators and drive or stream names are refused too.
    for (const char* wrong : {"..\\x", "sub\\x", "C:x.exe", "C:\\x.exe", "澜舟号录.exe:s"})
        EXPECT_TRUE(updater::programToStart(folders, wrong).empty()) << wrong;
#endif
}

} // namespace
} // namespace ssq::update
