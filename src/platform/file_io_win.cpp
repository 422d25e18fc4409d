#include "platform/file_io.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

namespace ssq::platform {
namespace {

// A link of any kind (symbolic link, junction, mount point) is a reparse
// point; it and a folder are never opened as a file.
bool linkOrFolderAt(const FilePath& file) {
    const DWORD attributes = GetFileAttributesW(file.native().c_str());
    return attributes != INVALID_FILE_ATTRIBUTES &&
           (attributes & (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY)) != 0;
}

} // namespace

bool FileDescriptor::close() {
    if (m_fd < 0)
        return true;
    const bool ok = ::_close(m_fd) == 0;
    m_fd = -1;
    return ok;
}

std::optional<std::string> readRegularFile(const FilePath& file) {
    if (linkOrFolderAt(file))
        return std::nullopt;
    FileDescriptor fd(::_wopen(file.native().c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT));
    struct _stat64 st {};
    if (!fd.isOpen() || ::_fstat64(fd.get(), &st) != 0 || (st.st_mode & _S_IFMT) != _S_IFREG)
        return std::nullopt;
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(st.st_size));
    char buffer[64 * 1024];
    while (true) {
        const int n = ::_read(fd.get(), buffer, sizeof buffer);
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
    // Windows has no FIFOs among files; a device name ("CON") opens as a
    // character device and is refused by its kind.
    FileDescriptor fd(::_wopen(file.native().c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT));
    struct _stat64 st {};
    if (!fd.isOpen()) {
        read.outcome = errno == ENOENT ? Outcome::Missing : Outcome::Unreadable;
        return read;
    }
    if (::_fstat64(fd.get(), &st) != 0)
        return read;
    if ((st.st_mode & _S_IFMT) != _S_IFREG) {
        read.outcome = Outcome::NotAFile;
        return read;
    }
    return readOpenedWithin(static_cast<std::uintmax_t>(st.st_size), maxBytes,
                            [&fd](char* to, std::size_t room) -> long long {
                                return ::_read(
                                    fd.get(), to,
                                    static_cast<unsigned>(std::min<std::size_t>(room, 1u << 30)));
                            });
}

bool writeAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const unsigned chunk = static_cast<unsigned>(std::min<std::size_t>(size, 1u << 30));
        const int n = ::_write(fd, data, chunk);
        if (n <= 0)
            return false;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

FileDescriptor createFile(const FilePath& file, mode_t /*mode*/, bool exclusive) {
    if (linkOrFolderAt(file))
        return FileDescriptor(-1);
    const int flags =
        _O_WRONLY | _O_CREAT | _O_BINARY | _O_NOINHERIT | (exclusive ? _O_EXCL : _O_TRUNC);
    return FileDescriptor(::_wopen(file.native().c_str(), flags, _S_IREAD | _S_IWRITE));
}

bool removeFile(const FilePath& file) {
    const wchar_t* name = file.native().c_str();
    const DWORD attributes = GetFileAttributesW(name);
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return GetLastError() == ERROR_FILE_NOT_FOUND || GetLastError() == ERROR_PATH_NOT_FOUND;
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        return false;
    if ((attributes & FILE_ATTRIBUTE_READONLY) != 0)
        SetFileAttributesW(name, attributes & ~DWORD{FILE_ATTRIBUTE_READONLY});
    return DeleteFileW(name) != 0;
}

// Windows files have no mode bits to set: whether a file runs is its name's
// ending. Flushing to disk is what remains.
bool finishFile(FileDescriptor& fd, mode_t /*mode*/) {
    if (::_commit(fd.get()) != 0) {
        fd.close();
        return false;
    }
    return fd.close();
}

} // namespace ssq::platform
