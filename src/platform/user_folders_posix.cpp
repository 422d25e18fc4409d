#include "platform/user_folders.h"

#include <cstdlib>

namespace ssq::platform {

// The environment holds the names as the file system does: bytes.
FilePath userDataFolder() {
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data == '/')
        return std::filesystem::path(data);
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share";
    return {};
}

} // namespace ssq::platform
