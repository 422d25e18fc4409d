#pragma once
// What lies at the place of a file the program keeps (its draw store), looked
// at without following a link, and whether another program holds it.

#include "platform/file_path.h"

namespace ssq::platform {

enum class EntryKind {
    Missing,    // nothing there
    File,       // a plain file
    NotAFile,   // a link of any kind, a folder, a device: never opened as the file
    Unreadable, // cannot be looked at (no permission on the folder, ...)
};

EntryKind entryKindAt(const FilePath& name);

// True when another program has the file open in a way that keeps us from
// writing it (Windows' sharing violation). POSIX systems have no such hold;
// there SQLite's own locks tell a busy file.
bool heldByAnotherProgram(const FilePath& name);

// False when a file is at `name` and this program may no longer write it
// (made read-only or immutable since it was opened); true when it may, or
// when there is none. SQLite maps a store's shared-memory index (`-shm`) into
// memory, and touching that mapping once its file cannot be written stops
// the program (SIGBUS on Linux); Windows keeps a mapped file writable.
bool writableOrMissing(const FilePath& name);

// True when `systemError` (errno, or Windows' GetLastError, as
// sqlite3_system_errno gives it) says the disk or the user's quota is full.
bool meansDiskFull(int systemError);

} // namespace ssq::platform
