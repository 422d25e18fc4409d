#pragma once
// Whole-file helpers for the tests.

#include "platform/file_path.h"

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace ssq::test {

std::string readFile(const platform::FilePath& p);
#ifdef SSQ_SOURCE_DIR
// A file of the source tree by its path there, "tests/data/real/dlt/…".
inline std::string readSourceFile(std::string_view relative) {
    return readFile(platform::FilePath::fromUtf8(SSQ_SOURCE_DIR) /
                    platform::FilePath::fromUtf8(relative));
}
#endif
void writeFile(const platform::FilePath& p, const std::string& content,
               std::filesystem::perms perms = std::filesystem::perms(0644));
// Every file below root with its content (links as "-> target", folders as
// "name/"), by its UTF-8 name relative to root.
std::map<std::string, std::string> snapshot(const platform::FilePath& root);

} // namespace ssq::test
