/*
 * Finds the updater's own folder and starts a program without waiting for it, using /proc and
 * posix_spawn; waiting for the program to end does nothing here.
 */
#include "updater/system.h"

#include <spawn.h>
#include <sys/types.h>

extern char** environ;

namespace fs = std::filesystem;

namespace ssq::updater {

platform::FilePath ownFolder(const char* argv0) {
    std::error_code ec;
    // /proc/self/exe names the running file itself, so it wins; otherwise argv0 (or "." when null)
    // is made absolute against the current folder.
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (!ec)
        return self.parent_path();
    // argv[0] holds the file system's own bytes.
    return fs::absolute(fs::path(argv0 ? argv0 : "."), ec).parent_path();
}

bool startDetached(const platform::FilePath& program, const platform::FilePath& dir) {
    posix_spawn_file_actions_t actions;
    if (posix_spawn_file_actions_init(&actions) != 0)
        return false;
    pid_t pid = 0;
    std::string file = program.native();
    // argv points into file, so file must outlive the spawn.
    char* argv[] = {file.data(), nullptr};
    // The child changes into dir first; no process starts if that action fails, and pid is
    // dropped.
    const bool started =
        posix_spawn_file_actions_addchdir_np(&actions, dir.native().c_str()) == 0 &&
        posix_spawn(&pid, file.c_str(), &actions, nullptr, argv, environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    return started;
}

void awaitProgramEnd() {}

} // namespace ssq::updater
