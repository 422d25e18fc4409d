#include "updater/system.h"

#include "update/updater_command_line.h"

#include <windows.h>

#include <cwchar>

namespace fs = std::filesystem;

namespace ssq::updater {
namespace {

// Long enough for the program to close its window and end; short enough that
// a program that hangs on its way out does not stop the updater for good (the
// file moves then fail, and the unchanged program is started again).
constexpr DWORD kProgramEndWaitMs = 15000;

} // namespace

platform::FilePath ownFolder(const char*) {
    std::wstring file(MAX_PATH, L'\0');
    while (true) {
        const DWORD n = GetModuleFileNameW(nullptr, file.data(), static_cast<DWORD>(file.size()));
        if (n == 0)
            return fs::current_path();
        if (n < file.size()) {
            file.resize(n);
            return fs::path(file).parent_path();
        }
        file.resize(file.size() * 2);
    }
}

bool startDetached(const platform::FilePath& program, const platform::FilePath& dir) {
    // The program's path alone, quoted, as its command line; no shell.
    std::wstring commandLine = L"\"" + program.native().native() + L"\"";
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWNORMAL;
    PROCESS_INFORMATION process = {};
    if (!CreateProcessW(program.native().c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0,
                        nullptr, dir.native().c_str(), &startup, &process))
        return false;
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return true;
}

void awaitProgramEnd() {
    static bool waited = false;
    if (waited)
        return;
    waited = true;
    wchar_t value[32] = {};
    const DWORD n = GetEnvironmentVariableW(update::kProgramIdVariable, value, 32);
    // The program started again must not inherit the id of the one before.
    SetEnvironmentVariableW(update::kProgramIdVariable, nullptr);
    if (n == 0 || n >= 32)
        return;
    const DWORD id = static_cast<DWORD>(std::wcstoul(value, nullptr, 10));
    if (id == 0)
        return;
    HANDLE program = OpenProcess(SYNCHRONIZE, FALSE, id);
    if (!program)
        return; // already gone
    WaitForSingleObject(program, kProgramEndWaitMs);
    CloseHandle(program);
}

} // namespace ssq::updater
