/*
 * POSIX versions of the descriptor and file calls. Every open uses O_CLOEXEC, and reads and writes
 * retry after EINTR. A file's kind is judged by fstat on the descriptor already opened, so the
 * kind that is checked is the file that is read.
 */
#include "platform/file_io.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace ssq::platform {

bool FileDescriptor::close() {
    if (m_fd < 0)
        return true;
    // The descriptor is forgotten even when close fails, so the destructor never closes it a
    // second time.
    const bool ok = ::close(m_fd) == 0;
    m_fd = -1;
    return ok;
}

std::optional<std::string> readRegularFile(const FilePath& file) {
    FileDescriptor fd(
        ::open(file.native().c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
    struct stat st {};
    if (!fd.isOpen() || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    std::string bytes;
    // The size only reserves room. Reading goes on to the end, so a file that grew is still read
    // whole.
    bytes.reserve(static_cast<std::size_t>(st.st_size));
    char buffer[64 * 1024];
    while (true) {
        const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return std::nullopt;
        if (n == 0)
            return bytes;
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
}

FileRead readFileWithin(const FilePath& file, std::size_t maxBytes) {
    using Outcome = FileRead::Outcome;
    FileRead read;
    // Non-blocking: opening a FIFO for reading would otherwise wait for a writer.
    FileDescriptor fd(::open(file.native().c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    struct stat st {};
    if (!fd.isOpen()) {
        // ENOTDIR means a part of the path is not a folder, so nothing can be at the name either.
        read.outcome = errno == ENOENT || errno == ENOTDIR ? Outcome::Missing : Outcome::Unreadable;
        return read;
    }
    if (::fstat(fd.get(), &st) != 0)
        return read;
    if (!S_ISREG(st.st_mode)) {
        read.outcome = Outcome::NotAFile;
        return read;
    }
    return readOpenedWithin(static_cast<std::uintmax_t>(st.st_size), maxBytes,
                            [&fd](char* to, std::size_t room) -> long long {
                                ssize_t n = 0;
                                // Retries after EINTR. Any other error returns a negative count,
                                // which readOpenedWithin reports as Unreadable.
                                while ((n = ::read(fd.get(), to, room)) < 0 && errno == EINTR) {
                                }
                                return n;
                            });
}

bool writeAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        // After a partial write, the data pointer moves past what was written, and the rest goes
        // out on the next pass.
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

FileDescriptor createFile(const FilePath& file, mode_t mode, bool exclusive) {
    // O_NOFOLLOW refuses a link at the place. Without exclusive, O_TRUNC empties an existing file.
    // The umask narrows mode, and finishFile sets it exactly.
    const int flags = O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC | (exclusive ? O_EXCL : O_TRUNC);
    return FileDescriptor(::open(file.native().c_str(), flags, mode));
}

bool removeFile(const FilePath& file) {
    // A file that is already gone counts as removed.
    return ::unlink(file.native().c_str()) == 0 || errno == ENOENT;
}

bool finishFile(FileDescriptor& fd, mode_t mode) {
    if (::fchmod(fd.get(), mode) != 0 || ::fsync(fd.get()) != 0) {
        // The descriptor is closed on this path too. Its close result is not needed, because false
        // is returned anyway.
        fd.close();
        return false;
    }
    return fd.close();
}

} // namespace ssq::platform
