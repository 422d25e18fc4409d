#pragma once
// Starting the updater, one source file per system (updater_start_linux.cpp,
// updater_start_win.cpp).

#include "platform/file_path.h"

#include <string>
#include <vector>

namespace ssq::update {

// Starts the updater file with these arguments (UTF-8), each reaching it as
// one argument exactly as given: no shell lies between. Waits at most 1000 ms
// for it to be running (on Windows: ready for input). False when it would not
// start (no run bit, not a program).
bool startUpdater(const platform::FilePath& exe, const std::vector<std::string>& arguments);

// Removes what an update left in the program's folder: an old file it moved
// aside and could not remove then (".<name>.update-old" beside a file that
// was still running, as the updater's own file is; read-only ones too), and a
// new file it staged but never put in place (".<name>.update-new", from an
// update cut short). Windows only; on POSIX systems the updater removes every
// old file itself, and this does nothing.
void removeUpdateLeftovers(const platform::FilePath& runDirectory);

} // namespace ssq::update
