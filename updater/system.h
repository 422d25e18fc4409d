#pragma once
// What the updater asks of the operating system, one source file per system
// (system_linux.cpp, system_win.cpp): its own folder, starting the program,
// and waiting for the program that started it to end. Its arguments come
// from platform/console.h.

#include "platform/file_path.h"
#include <string>
#include <vector>

namespace ssq::updater {

// The folder that holds the updater's own file.
platform::FilePath ownFolder(const char* argv0);

// Starts program from dir without waiting for it; false when it could not be
// started. Needs no application object, so it serves after a fatal error too.
bool startDetached(const platform::FilePath& program, const platform::FilePath& dir);

// Returns once the program that started the updater has ended, or after a few
// seconds at most. Windows keeps a running program's files from being replaced
// and its single-instance marker alive, so the updater waits before it
// installs and before it starts the program again. On POSIX systems a running
// program's files can be replaced and nothing waits.
void awaitProgramEnd();

} // namespace ssq::updater
