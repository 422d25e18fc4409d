#include "platform/user_folders.h"

#include "platform/windows_text.h"

#include <shlobj.h>
#include <windows.h>

namespace ssq::platform {

std::string userDataFolder() {
    PWSTR folder = nullptr;
    std::string name;
    if (SHGetKnownFolderPath(FOLDERID_RoamingAppData, KF_FLAG_DEFAULT, nullptr, &folder) == S_OK)
        name = utf8OfWide(folder);
    CoTaskMemFree(folder);
    return name;
}

} // namespace ssq::platform
