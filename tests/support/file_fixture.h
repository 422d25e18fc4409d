#pragma once
// Whole-file helpers for the tests.

#include "platform/file_path.h"

#include <filesystem>
#include <map>
#include <string>

namespace ssq::test {

std::string readFile(const platform::FilePath& p);
void writeFile(const platform::FilePath& p, const std::string& content,
               std::filesystem::perms perms = std::filesystem::perms(0644));
// Every file below root with its content (links as "-> target", folders as
// "name/"), by its UTF-8 name relative to root.
std::map<std::string, std::string> snapshot(const platform::FilePath& root);

} // namespace ssq::test
