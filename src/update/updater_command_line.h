#pragma once
// The call the program starts the updater with, and where the updater lives.
// The updater reads its arguments with updater::readArguments; the tests hold
// the two sides together.
//
//   <root>/升级文件/update.exe 验证参数 <下载地址> <文件标题> 运行 澜舟号录.exe <文件名> <升级说明>
//   <签名> <版本号>
//
// The signature covers the package with its version and file name
// (package_signature.h), so the updater checks all three together.
//
// Each value is exactly one argument, whatever it holds: spaces, nothing at
// all, or a leading dash. No shell and no splitting lie between the program
// and the updater, so no value can shift the ones after it.

#include "platform/file_path.h"
#include "update/manifest_reader.h"

#include <string>
#include <string_view>
#include <vector>

namespace ssq::update {

// The updater's first argument: a call without it is refused.
inline constexpr std::string_view UpdaterMarker = "验证参数";

struct UpdaterValues {
    std::string downloadUrl; // 下载地址
    std::string title;       // 文件标题
    std::string fileName;    // 文件名
    std::string notes;       // 升级说明
    std::string signature;   // 签名 (base64, ASCII)
    std::string version;     // 版本号
};

// The values from the manifest (code page 936), read in the order 下载地址,
// 文件标题, 文件名, 升级说明, 签名, 版本号. A missing one is empty.
UpdaterValues updaterValues(const ManifestReader& reader);

// The updater's folder and file below the program's folder (root).
platform::FilePath updaterFolder(const platform::FilePath& root); // root/升级文件
platform::FilePath updaterFile(const platform::FilePath& root);   // root/升级文件/update.exe

// The updater's arguments after its own path, in UTF-8: the marker, the
// values and the fixed words, nine in all.
std::vector<std::string> updaterArguments(const UpdaterValues& values);

// Windows: the environment variable in which the program tells the updater
// its process id, so that the updater can wait for the program to end before
// it replaces the program's files.
inline constexpr wchar_t kProgramIdVariable[] = L"SSQ_UPDATE_PROGRAM_ID";

// The one command line that a Windows program reads back as exactly these
// arguments (CommandLineToArgvW and the C runtime split it the same way): the
// program's path in double quotes, then each argument, in double quotes when
// it is empty or holds a blank or a double quote, with every double quote in
// it and the backslashes just before one escaped. UTF-8 in and out.
std::string windowsCommandLine(std::string_view program, const std::vector<std::string>& arguments);

} // namespace ssq::update
