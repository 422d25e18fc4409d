/*
 * Asks the shell for the roaming application data folder; the path stays empty when that fails.
 */
#include "platform/user_folders.h"

#include <shlobj.h>
#include <windows.h>

namespace ssq::platform {

FilePath userDataFolder() {
    PWSTR folder = nullptr;
    FilePath name;
    if (SHGetKnownFolderPath(FOLDERID_RoamingAppData, KF_FLAG_DEFAULT, nullptr, &folder) == S_OK)
        name = std::filesystem::path(folder);
    // Freed whether or not the call succeeded.
    CoTaskMemFree(folder);
    return name;
}

} // namespace ssq::platform
