/*
 * Makes a folder of a new random name below the system temporary folder, writes files into it, and
 * removes it with everything inside when the object is destroyed.
 */
#include "temp_folder.h"

#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string>

namespace fs = std::filesystem;

namespace ssq::test {

TempFolder::TempFolder(std::string_view tag) {
    std::random_device seed;
    std::mt19937_64 random(seed());
    const platform::FilePath base = fs::temp_directory_path();
    // create_directory returns false when the name already exists, so up to 100 random names are
    // tried before an exception is thrown.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const platform::FilePath candidate =
            base / platform::FilePath(u8"号录 测试-")
                       .withSuffix(std::string(tag) + "-" + std::to_string(random() % 1000000000));
        std::error_code ec;
        if (fs::create_directory(candidate, ec) && !ec) {
            m_path = candidate;
            return;
        }
    }
    throw std::runtime_error("no temporary folder could be made below " + base.utf8());
}

TempFolder::~TempFolder() {
    // Errors go into the code, so the destructor does not throw.
    std::error_code ignored;
    fs::remove_all(m_path, ignored);
}

platform::FilePath TempFolder::write(const platform::FilePath& name, std::string_view bytes) const {
    const platform::FilePath file = m_path / name;
    // Any folders within `name` are made first; trunc replaces an earlier file of that name.
    fs::create_directories(file.parent());
    std::ofstream(file.native(), std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return file;
}

} // namespace ssq::test
