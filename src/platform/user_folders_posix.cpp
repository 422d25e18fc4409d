#include "platform/user_folders.h"

#include <cstdlib>
#include <filesystem>

namespace ssq::platform {

std::string userDataFolder() {
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data == '/')
        return data;
    if (const char* home = std::getenv("HOME"); home && *home)
        return (std::filesystem::path(home) / ".local" / "share").string();
    return {};
}

} // namespace ssq::platform
