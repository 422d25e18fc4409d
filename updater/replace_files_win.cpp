#include "updater/replace_files.h"

#include <windows.h>

#include <io.h>

namespace fs = std::filesystem;

namespace ssq::updater {
namespace {

// A file another program has just opened (a virus scanner looking at the new
// file, the old program on its way out) refuses to move for a moment: each
// move is tried again for this long before the step counts as failed.
constexpr DWORD kMoveRetryMs = 5000;
constexpr DWORD kMoveRetryStepMs = 100;

bool moveFile(const fs::path& from, const fs::path& to) {
    for (DWORD waited = 0;; waited += kMoveRetryStepMs) {
        if (MoveFileExW(from.c_str(), to.c_str(),
                        MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            return true;
        const DWORD error = GetLastError();
        if ((error != ERROR_SHARING_VIOLATION && error != ERROR_ACCESS_DENIED &&
             error != ERROR_LOCK_VIOLATION) ||
            waited >= kMoveRetryMs)
            return false;
        Sleep(kMoveRetryStepMs);
    }
}

} // namespace

StepResult stageCopy(const platform::FilePath& source, const platform::FilePath& target,
                     const platform::FilePath& staged) {
    std::error_code ec;
    if (fs::is_directory(fs::symlink_status(target, ec)))
        return failStep(StepFailure::Install, target.utf8());
    // Windows keeps no run bit: a program is a program by its name.
    if (!CopyFileW(source.native().c_str(), staged.native().c_str(), FALSE))
        return failStep(StepFailure::Install, target.utf8());
    // On disk before the old file is moved aside.
    HANDLE file = CreateFileW(staged.native().c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    const bool flushed = file != INVALID_HANDLE_VALUE && FlushFileBuffers(file);
    if (file != INVALID_HANDLE_VALUE)
        CloseHandle(file);
    if (!flushed) {
        DeleteFileW(staged.native().c_str());
        return failStep(StepFailure::Install, target.utf8());
    }
    return {};
}

Aside keepAside(const platform::FilePath& target, const platform::FilePath& backup) {
    std::error_code ec;
    if (fs::symlink_status(target, ec).type() == fs::file_type::not_found)
        return Aside::NoTarget;
    // A running program's file cannot be replaced, but it can be renamed.
    return moveFile(target, backup) ? Aside::Moved : Aside::Failed;
}

bool putInPlace(const platform::FilePath& from, const platform::FilePath& target) {
    return moveFile(from, target);
}

std::FILE* openForWriting(const platform::FilePath& file) {
    return _wfopen(file.native().c_str(), L"wb");
}

bool flushToDisk(std::FILE* file) {
    return std::fflush(file) == 0 && _commit(_fileno(file)) == 0;
}

} // namespace ssq::updater
