/*
 * Reads and writes whole files in binary mode; snapshot walks a folder tree into a map keyed by
 * each entry's UTF-8 path relative to root, reading regular files through readFile.
 */
#include "file_fixture.h"

#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace ssq::test {

std::string readFile(const platform::FilePath& p) {
    std::ifstream in(p.native(), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void writeFile(const platform::FilePath& p, const std::string& content, fs::perms perms) {
    fs::create_directories(p.parent());
    // The stream is a temporary, so the file is flushed and closed before its permissions are set.
    std::ofstream(p.native(), std::ios::binary) << content;
    fs::permissions(p, perms);
}

std::map<std::string, std::string> snapshot(const platform::FilePath& root) {
    std::map<std::string, std::string> files;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator();
         ++it) {
        const std::string rel = platform::FilePath(it->path().lexically_relative(root)).utf8();
        // The link test comes first because is_regular_file follows links, so a link is recorded
        // by its target and never by that file's content.
        if (it->is_symlink())
            files[rel] = "-> " + platform::FilePath(fs::read_symlink(it->path())).utf8();
        else if (it->is_regular_file())
            files[rel] = readFile(it->path());
        else
            files[rel + "/"] = "";
    }
    return files;
}

} // namespace ssq::test
