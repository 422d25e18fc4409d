/*
 * Locates the updater's folder and launches a program detached through posix_spawn, with an empty
 * wait for the program's end.
 */
#include "updater/system.h"

#include <spawn.h>
#include <sys/types.h>

extern char** environ;

namespace fs = std::filesystem;

namespace ssq::updater {

fs::path ownFolder(const char* argv0) {
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (!ec)
        return self.parent_path();
    // Fallback when /proc/self/exe cannot be read: argv0, or "." when null, made absolute.
    return fs::absolute(argv0 ? argv0 : ".", ec).parent_path();
}

bool startDetached(const fs::path& program, const fs::path& dir) {
    posix_spawn_file_actions_t actions;
    if (posix_spawn_file_actions_init(&actions) != 0)
        return false;
    pid_t pid = 0;
    std::string file = program.string();
    // The null entry ends argv as posix_spawn requires; file backs its only string.
    char* argv[] = {file.data(), nullptr};
    // Short-circuit: without the chdir action nothing is spawned, and the actions are destroyed
    // either way.
    const bool started = posix_spawn_file_actions_addchdir_np(&actions, dir.c_str()) == 0 &&
                         posix_spawn(&pid, file.c_str(), &actions, nullptr, argv, environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    return started;
}

void awaitProgramEnd() {}

} // namespace ssq::updater
