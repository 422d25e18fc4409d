/*
 * Carries out the update's file steps with POSIX calls. stageCopy copies a source into its staged
 * name, with a mode taken from the source and from the existing target. keepAside hard-links the
 * current target to its backup name, so the old content survives the later rename over it. The
 * package file is written with stdio and pushed to disk with fsync.
 */
#include "updater/replace_files.h"

#include "platform/file_io.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace ssq::updater {
namespace {

bool copyTo(const platform::FilePath& source, const platform::FilePath& staged, mode_t mode) {
    // O_NOFOLLOW makes a source that is a symbolic link fail to open instead of being followed.
    platform::FileDescriptor in(::open(source.native().c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
    if (!in.isOpen())
        return false;
    platform::FileDescriptor out = platform::createFile(staged, mode);
    if (!out.isOpen())
        return false;
    char buffer[64 * 1024];
    while (true) {
        const ssize_t n = ::read(in.get(), buffer, sizeof buffer);
        if (n < 0) {
            // A read cut short by a signal is retried; any other error fails the copy.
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

StepResult stageCopy(const platform::FilePath& source, const platform::FilePath& target,
                     const platform::FilePath& staged) {
    struct stat from {};
    if (::stat(source.native().c_str(), &from) != 0)
        return failStep(StepFailure::Install, source.utf8());
    // Only the permission bits are kept. Example: source 0644 over an existing target 0755 gives
    // 0644 | 0111 = 0755.
    mode_t mode = from.st_mode & 0777;
    struct stat existing {};
    // lstat does not follow a link at target, and a folder there refuses the copy.
    if (::lstat(target.native().c_str(), &existing) == 0) {
        if (S_ISDIR(existing.st_mode))
            return failStep(StepFailure::Install, target.utf8());
        // A program file that could be run stays runnable, whatever mode
        // the archive recorded (archives made on Windows record none).
        if (S_ISREG(existing.st_mode))
            mode |= existing.st_mode & 0111;
    }
    if (!copyTo(source, staged, mode))
        return failStep(StepFailure::Install, target.utf8());
    return {};
}

Aside keepAside(const platform::FilePath& target, const platform::FilePath& backup) {
    struct stat existing {};
    if (::lstat(target.native().c_str(), &existing) != 0)
        return Aside::NoTarget;
    std::error_code ignored;
    // link fails when backup already exists, so any old backup is removed first; its error is
    // ignored because link reports failure anyway.
    fs::remove(backup, ignored);
    return ::link(target.native().c_str(), backup.native().c_str()) == 0 ? Aside::Kept
                                                                         : Aside::Failed;
}

bool putInPlace(const platform::FilePath& from, const platform::FilePath& target) {
    // rename replaces target in one step when both paths are on the same file system.
    return ::rename(from.native().c_str(), target.native().c_str()) == 0;
}

std::FILE* openForWriting(const platform::FilePath& file) {
    return std::fopen(file.native().c_str(), "wb");
}

bool flushToDisk(std::FILE* file) {
    // fflush hands stdio's buffer to the kernel, and fsync then writes it to disk.
    return std::fflush(file) == 0 && ::fsync(fileno(file)) == 0;
}

} // namespace ssq::updater
