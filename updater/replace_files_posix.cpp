#include "updater/replace_files.h"

#include "platform/file_io.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace ssq::updater {
namespace {

bool copyTo(const fs::path& source, const fs::path& staged, mode_t mode) {
    platform::FileDescriptor in(::open(source.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
    if (!in.isOpen())
        return false;
    platform::FileDescriptor out = platform::createFile(staged, mode);
    if (!out.isOpen())
        return false;
    char buffer[64 * 1024];
    while (true) {
        const ssize_t n = ::read(in.get(), buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (n == 0)
            break;
        if (!platform::writeAll(out.get(), buffer, static_cast<std::size_t>(n)))
            return false;
    }
    return platform::finishFile(out, mode);
}

} // namespace

StepResult stageCopy(const fs::path& source, const fs::path& target, const fs::path& staged) {
    struct stat from {};
    if (::stat(source.c_str(), &from) != 0)
        return failStep(StepFailure::Install, source.string());
    mode_t mode = from.st_mode & 0777;
    struct stat existing {};
    if (::lstat(target.c_str(), &existing) == 0) {
        if (S_ISDIR(existing.st_mode))
            return failStep(StepFailure::Install, target.string());
        // A program file that could be run stays runnable, whatever mode
        // the archive recorded (archives made on Windows record none).
        if (S_ISREG(existing.st_mode))
            mode |= existing.st_mode & 0111;
    }
    if (!copyTo(source, staged, mode))
        return failStep(StepFailure::Install, target.string());
    return {};
}

Aside keepAside(const fs::path& target, const fs::path& backup) {
    struct stat existing {};
    if (::lstat(target.c_str(), &existing) != 0)
        return Aside::NoTarget;
    std::error_code ignored;
    fs::remove(backup, ignored);
    return ::link(target.c_str(), backup.c_str()) == 0 ? Aside::Kept : Aside::Failed;
}

bool putInPlace(const fs::path& from, const fs::path& target) {
    return ::rename(from.c_str(), target.c_str()) == 0;
}

std::FILE* openForWriting(const fs::path& file) {
    return std::fopen(file.c_str(), "wb");
}

bool flushToDisk(std::FILE* file) {
    return std::fflush(file) == 0 && ::fsync(fileno(file)) == 0;
}

} // namespace ssq::updater
