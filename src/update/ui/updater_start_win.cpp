#include "update/ui/updater_start.h"

#include "platform/file_io.h"
#include "platform/windows_text.h"
#include "update/updater_command_line.h"

#include <windows.h>

#include <string>

namespace fs = std::filesystem;

namespace ssq::update {
namespace {

constexpr DWORD kWaitForStartMs = 1000;
// What an installation names a file it keeps beside its place
// (platform::hiddenBeside in updater/install.cpp).
bool isLeftover(const fs::path& file) {
    const std::wstring name = file.filename().native();
    for (const std::wstring_view suffix : {L".update-old", L".update-new"})
        if (name.size() > suffix.size() + 1 && name.front() == L'.' && name.ends_with(suffix))
            return true;
    return false;
}

} // namespace

bool startUpdater(const platform::FilePath& exe, const std::vector<std::string>& arguments) {
    // CreateProcessW with no shell: the one command line Windows splits back
    // into exactly these arguments.
    std::wstring commandLine = platform::wideOfUtf8(windowsCommandLine(exe.utf8(), arguments));
    // The updater waits for this process to end before it moves its files.
    const std::wstring id = std::to_wstring(GetCurrentProcessId());
    SetEnvironmentVariableW(kProgramIdVariable, id.c_str());
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWNORMAL;
    PROCESS_INFORMATION process = {};
    const bool started = CreateProcessW(exe.native().c_str(), commandLine.data(), nullptr, nullptr,
                                        FALSE, 0, nullptr, nullptr, &startup, &process);
    SetEnvironmentVariableW(kProgramIdVariable, nullptr);
    if (!started)
        return false;
    WaitForInputIdle(process.hProcess, kWaitForStartMs);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return true;
}

void removeUpdateLeftovers(const platform::FilePath& runDirectory) {
    std::error_code ec;
    for (fs::recursive_directory_iterator it(runDirectory, ec), end; !ec && it != end;
         it.increment(ec)) {
        if (it.depth() > 2) {
            it.disable_recursion_pending();
            continue;
        }
        std::error_code ignored;
        if (it->is_regular_file(ignored) && isLeftover(it->path()))
            platform::removeFile(it->path());
    }
}

} // namespace ssq::update
