/*
 * Code shared by all systems: the hidden name beside a file, the capped read loop behind
 * readFileWithin, and a whole-file write that renames a finished temporary into place.
 */
#include "platform/file_io.h"

#include <algorithm>
#include <system_error>

namespace ssq::platform {

FilePath hiddenBeside(const FilePath& file, std::string_view suffix) {
    std::filesystem::path name(u8".");
    // Example: /data/draws.sqlite with ".part" gives /data/.draws.sqlite.part.
    name += file.native().filename();
    return FilePath(file.native().parent_path() / name).withSuffix(suffix);
}

FileRead readOpenedWithin(std::uintmax_t size, std::size_t maxBytes,
                          const std::function<long long(char*, std::size_t)>& readSome) {
    using Outcome = FileRead::Outcome;
    FileRead read;
    if (size > maxBytes) {
        read.outcome = Outcome::TooLarge;
        return read;
    }
    // Its size and one byte more, so that a file that grew meanwhile is seen
    // to; read on to the cap and one byte more.
    read.bytes.resize(static_cast<std::size_t>(size) + 1);
    std::size_t got = 0;
    while (got <= maxBytes) {
        // When the buffer is full it doubles, but never past maxBytes + 1. Example: size 10 and
        // maxBytes 100 give 11, 22, 44, 88, then 101.
        if (got == read.bytes.size())
            read.bytes.resize(std::min(read.bytes.size() * 2, maxBytes + 1));
        const long long n = readSome(read.bytes.data() + got, read.bytes.size() - got);
        if (n < 0) {
            // On a read error, the outcome stays Unreadable (its default) and no bytes are kept.
            read.bytes.clear();
            return read;
        }
        if (n == 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    // got passes maxBytes only by filling the one extra byte. In that case no bytes are kept.
    read.outcome = got > maxBytes ? Outcome::TooLarge : Outcome::Read;
    read.bytes.resize(read.outcome == Outcome::Read ? got : 0);
    return read;
}

bool writeFileWhole(const FilePath& file, std::span<const char> bytes, mode_t mode) {
    const FilePath part = hiddenBeside(file, ".part");
    FileDescriptor fd = createFile(part, mode);
    if (!fd.isOpen())
        return false;
    std::error_code ec;
    // The mode is set, the data flushed and the file closed before the rename, so the name only
    // ever shows complete content.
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
