#pragma once
// What lies at the place of a file the program keeps (its draw store), looked
// at without following a link, and whether another program holds it. File
// names are UTF-8 text (platform/utf8_path.h).

#include <string>

namespace ssq::platform {

enum class EntryKind {
    Missing,    // nothing there
    File,       // a plain file
    NotAFile,   // a link of any kind, a folder, a device: never opened as the file
    Unreadable, // cannot be looked at (no permission on the folder, ...)
};

EntryKind entryKindAt(const std::string& name);

// True when another program has the file open in a way that keeps us from
// writing it (Windows' sharing violation). POSIX systems have no such hold;
// there SQLite's own locks tell a busy file.
bool heldByAnotherProgram(const std::string& name);

} // namespace ssq::platform
