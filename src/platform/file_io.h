#pragma once
// The few file operations the program and its updater need beyond
// std::filesystem: a descriptor closed on every way out, complete writes, and
// a whole file that appears at its place only once it is complete.

#include "platform/file_path.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace ssq::platform {

// Owns a file descriptor; a negative one stands for none.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    ~FileDescriptor() { close(); }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int get() const { return m_fd; }
    bool isOpen() const { return m_fd >= 0; }
    // Closes now; false when the close reported an error (data may be lost).
    bool close();

private:
    int m_fd = -1;
};

// Writes all bytes, going on after interrupted and partial writes.
bool writeAll(int fd, const char* data, std::size_t size);

// The whole content of a regular file, read through one descriptor opened
// once (never through a link at its place); nothing when it is no regular
// file or cannot be read. What the caller then checks and uses is this copy:
// the file may change afterwards, the copy does not.
std::optional<std::string> readRegularFile(const FilePath& file);

// What readFileWithin found at a place.
struct FileRead {
    enum class Outcome { Read, Missing, NotAFile, TooLarge, Unreadable };
    Outcome outcome = Outcome::Unreadable;
    std::string bytes; // Read: the whole content
};

// The content of a regular file of at most `maxBytes` (links followed),
// looked at and read through one descriptor opened without waiting: a FIFO,
// a device or a folder is found to be what it is at the opening itself, even
// when a link at the place is switched between looks, and is never read or
// waited on. A file that grows past `maxBytes` while read is TooLarge.
FileRead readFileWithin(const FilePath& file, std::size_t maxBytes);

// The reading behind readFileWithin, the same on every system: a regular file
// of `size` bytes at its opening, read by `readSome` (the bytes read into the
// buffer, 0 at the end, negative on an error) to at most `maxBytes`.
FileRead readOpenedWithin(std::uintmax_t size, std::size_t maxBytes,
                          const std::function<long long(char*, std::size_t)>& readSome);

// Opens a file for writing only, never through a link at its place.
// O_EXCL when exclusive: an existing file is then an error.
FileDescriptor createFile(const FilePath& file, mode_t mode, bool exclusive = false);

// Sets the mode exactly (the umask may have narrowed the one given at
// creation), flushes to disk and closes.
bool finishFile(FileDescriptor& fd, mode_t mode);

// Removes a file, also a read-only one (Windows refuses to remove a file whose
// read-only attribute is set; the attribute is cleared first). True when no
// file is there afterwards.
bool removeFile(const FilePath& file);

// ".<file's name><suffix>" in file's folder: where a file is prepared or kept
// beside its place without showing in a plain listing.
FilePath hiddenBeside(const FilePath& file, std::string_view suffix);

// Writes bytes to ".<name>.part" beside file with the given mode and renames
// it into place only when complete, so a failed write (full disk) never leaves
// a truncated file at the place. On failure nothing is left behind.
bool writeFileWhole(const FilePath& file, std::span<const char> bytes, mode_t mode);

} // namespace ssq::platform
