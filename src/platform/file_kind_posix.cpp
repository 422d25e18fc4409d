/*
 * POSIX answers for file_kind.h. lstat judges the entry itself rather than a link's target, and
 * access tests write permission. No other program can hold a file here.
 */
#include "platform/file_kind.h"

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace ssq::platform {

EntryKind entryKindAt(const FilePath& name) {
    struct stat st {};
    if (lstat(name.native().c_str(), &st) != 0)
        return errno == ENOENT ? EntryKind::Missing : EntryKind::Unreadable;
    return S_ISREG(st.st_mode) ? EntryKind::File : EntryKind::NotAFile;
}

bool heldByAnotherProgram(const FilePath&) {
    return false;
}

bool writableOrMissing(const FilePath& name) {
    // ENOENT means nothing is there, which counts as writable.
    return access(name.native().c_str(), W_OK) == 0 || errno == ENOENT;
}

bool meansDiskFull(int systemError) {
    // ENOSPC means the disk is full, and EDQUOT means the user's quota is.
    return systemError == ENOSPC || systemError == EDQUOT;
}

} // namespace ssq::platform
