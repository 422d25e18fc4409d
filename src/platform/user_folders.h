#pragma once
// The folder where the program keeps the user's own data: $XDG_DATA_HOME,
// else ~/.local/share, on Linux; the roaming application data folder
// (%APPDATA%) on Windows. Empty when the system names none.

#include "platform/file_path.h"

namespace ssq::platform {

FilePath userDataFolder();

} // namespace ssq::platform
