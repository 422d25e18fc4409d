#pragma once
// The file operations an update is made of, one source file per system
// (replace_files_posix.cpp, replace_files_win.cpp). POSIX systems replace a
// running program's file by a rename over it, and keep the old file under a
// second name (a hard link) until the installation is committed. Windows
// refuses to write or replace a running program's file but lets it be
// renamed: there the old file is moved aside first and the new one takes its
// free name. A moved-aside file that cannot be removed at the end (still
// running) is removed at the program's next start
// (update::removeUpdateLeftovers).

#include "platform/file_path.h"
#include "updater/update_result.h"

#include <cstdio>

namespace ssq::updater {

// Copies source to staged, the place beside target where the new file waits:
// complete and on disk, with source's mode and, when target is a program that
// can be run, its run bits. StepFailure::Install with the file concerned.
StepResult stageCopy(const platform::FilePath& source, const platform::FilePath& target,
                     const platform::FilePath& staged);

enum class Aside {
    NoTarget, // nothing to keep
    Kept,     // the target stays in place and is also reachable as the backup
    Moved,    // the target now lies at the backup; its place is free
    Failed,
};
// Keeps the existing file at target under the name backup (replacing an old backup).
Aside keepAside(const platform::FilePath& target, const platform::FilePath& backup);

// Moves from to target's place in one step, replacing whatever file is there.
bool putInPlace(const platform::FilePath& from, const platform::FilePath& target);

// The downloaded package's file: created or truncated for binary writing, and
// flushed to disk before it is read back.
std::FILE* openForWriting(const platform::FilePath& file);
bool flushToDisk(std::FILE* file);

} // namespace ssq::updater
