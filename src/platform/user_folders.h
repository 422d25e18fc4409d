#pragma once
// The folder where the program keeps the user's own data (UTF-8 text, see
// platform/utf8_path.h): $XDG_DATA_HOME, else ~/.local/share, on POSIX
// systems; the roaming application data folder (%APPDATA%) on Windows.
// Empty when the system names none.

#include <string>

namespace ssq::platform {

std::string userDataFolder();

} // namespace ssq::platform
