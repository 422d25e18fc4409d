// The publisher's signing tool as a process: what it signs is what the updater
// accepts, for the version and file name given and no other.

#include "file_fixture.h"
#include "temp_folder.h"
#include "update/package_signature.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace ssq::update {
namespace {

using test::readFile;
using test::writeFile;

struct ToolRun {
    int code = -1;
    std::string out;
};

// Runs the tool with these arguments (no shell), its standard output captured.
ToolRun tool(const std::vector<std::string>& args) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0)
        return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(pipeFds[1], 1);
        ::close(pipeFds[0]);
        std::vector<char*> argv{const_cast<char*>(SSQ_SIGN_PROGRAM)};
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(SSQ_SIGN_PROGRAM, argv.data());
        ::_exit(127);
    }
    ::close(pipeFds[1]);
    ToolRun r;
    char buffer[512];
    for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;)
        r.out.append(buffer, static_cast<std::size_t>(n));
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

TEST(SignTool, SignsThePackageAsVersionAndFileName) {
    const test::TempFolder dir("sign-tool");
    const std::string secret = (dir / u8"publisher.key").utf8();
    const std::string publicFile = (dir / u8"publisher.pub").utf8();
    const std::string package = (dir / u8"升级包 3.3.zip").utf8();
    writeFile(dir / u8"升级包 3.3.zip", "PK\x05\x06 a package");
    ASSERT_EQ(tool({"keygen", secret, publicFile}).code, 0);

    const ToolRun signed_ = tool({"sign", secret, package, "3.3", "ssq-update-3.3.zip"});
    ASSERT_EQ(signed_.code, 0);
    const std::string signature = signed_.out.substr(0, signed_.out.find('\n'));
    const std::string publicKey = readFile(dir / u8"publisher.pub");
    EXPECT_TRUE(verifyPackage(publicKey, {"3.3", "ssq-update-3.3.zip"},
                              readFile(dir / u8"升级包 3.3.zip"), signature));
    EXPECT_EQ(tool({"verify", publicFile, package, "3.3", "ssq-update-3.3.zip", signature}).code,
              0);
    // Another version or file name is another message: the signature is bad.
    EXPECT_EQ(tool({"verify", publicFile, package, "9.9", "ssq-update-3.3.zip", signature}).code,
              1);
    EXPECT_EQ(tool({"verify", publicFile, package, "3.3", "ssq-update-9.9.zip", signature}).code,
              1);
    // Wrong use: the old form without version and file name, a version that is no number.
    EXPECT_EQ(tool({"sign", secret, package}).code, 2);
    EXPECT_EQ(tool({"sign", secret, package, "next", "ssq-update-3.3.zip"}).code, 2);
}

} // namespace
} // namespace ssq::update
