/*
 * Measures the work in a forked child that sends one 64-bit rise back over a pipe; the parent
 * returns it only when all its bytes arrived and the child exited with 0, else -1.
 */
#include "peak_memory.h"

#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <string>

namespace ssq::test {
namespace {

// A "VmRSS:" or "VmHWM:" line of /proc/self/status, in bytes (0 when missing).
std::int64_t statusBytes(const std::string& field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with(field))
            return std::stoll(line.substr(field.size())) * 1024;
    return 0;
}

} // namespace

std::int64_t peakMemoryRise(const std::function<void()>& work) {
    int channel[2];
    if (pipe(channel) != 0)
        return -1;
    const pid_t child = fork();
    if (child < 0)
        return -1;
    if (child == 0) {
        close(channel[0]);
        // Writing 5 to clear_refs resets the child's VmHWM to its present resident size, so the
        // later VmHWM reading covers only the work.
        std::ofstream("/proc/self/clear_refs") << "5";
        const std::int64_t before = statusBytes("VmRSS:");
        work();
        const std::int64_t rise = statusBytes("VmHWM:") - before;
        const bool sent = write(channel[1], &rise, sizeof rise) == sizeof rise;
        _exit(sent ? 0 : 1);
    }
    close(channel[1]);
    std::int64_t rise = -1;
    if (read(channel[0], &rise, sizeof rise) != sizeof rise)
        rise = -1;
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? rise : -1;
}

} // namespace ssq::test
