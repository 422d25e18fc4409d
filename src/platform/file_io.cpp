#include "platform/file_io.h"

#include <system_error>

namespace ssq::platform {

std::filesystem::path hiddenBeside(const std::filesystem::path& file, std::string_view suffix) {
    std::filesystem::path name(".");
    name += file.filename();
    name += suffix;
    return file.parent_path() / name;
}

bool writeFileWhole(const std::filesystem::path& file, std::span<const char> bytes, mode_t mode) {
    const std::filesystem::path part = hiddenBeside(file, ".part");
    FileDescriptor fd = createFile(part, mode);
    if (!fd.isOpen())
        return false;
    std::error_code ec;
    bool ok = writeAll(fd.get(), bytes.data(), bytes.size()) && finishFile(fd, mode);
    if (ok) {
        std::filesystem::rename(part, file, ec);
        ok = !ec;
    }
    if (!ok)
        std::filesystem::remove(part, ec);
    return ok;
}

} // namespace ssq::platform
