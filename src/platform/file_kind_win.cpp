#include "platform/file_kind.h"

#include <windows.h>

namespace ssq::platform {

EntryKind entryKindAt(const FilePath& name) {
    const DWORD attributes = GetFileAttributesW(name.native().c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = GetLastError();
        return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND
                   ? EntryKind::Missing
                   : EntryKind::Unreadable;
    }
    // Symbolic links, junctions and mount points are all reparse points.
    const DWORD notAFile =
        FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE;
    return (attributes & notAFile) != 0 ? EntryKind::NotAFile : EntryKind::File;
}

bool heldByAnotherProgram(const FilePath& name) {
    // Opened as SQLite opens it, sharing everything: only a program that
    // refused to share the file makes this fail with a sharing violation.
    HANDLE file = CreateFileW(name.native().c_str(), GENERIC_READ | GENERIC_WRITE,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
        CloseHandle(file);
        return false;
    }
    const DWORD error = GetLastError();
    return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION;
}

bool writableOrMissing(const FilePath&) {
    return true;
}

bool meansDiskFull(int systemError) {
    return systemError == ERROR_DISK_FULL || systemError == ERROR_HANDLE_DISK_FULL;
}

} // namespace ssq::platform
