#pragma once
// How much a piece of work raises the peak resident memory, measured in a
// child process so that earlier allocations of the caller do not hide it:
// the child resets its high-water mark (/proc/self/clear_refs), runs the work
// and reports VmHWM minus the resident size it started from.
// Windows can neither fork nor reset the high-water mark: there it is the rise
// of this process's own peak working set, which reads low (never high) when
// earlier work peaked higher.

#include <cstdint>
#include <fstream>
#include <functional>
#include <string>

#ifdef _WIN32
#include <windows.h>
// psapi.h needs windows.h first.
#include <psapi.h>

namespace ssq::test {

inline std::int64_t peakMemoryRise(const std::function<void()>& work) {
    PROCESS_MEMORY_COUNTERS before{}, after{};
    if (!GetProcessMemoryInfo(GetCurrentProcess(), &before, sizeof before))
        return -1;
    work();
    if (!GetProcessMemoryInfo(GetCurrentProcess(), &after, sizeof after))
        return -1;
    return static_cast<std::int64_t>(after.PeakWorkingSetSize - before.PeakWorkingSetSize);
}

} // namespace ssq::test

#else
#include <sys/wait.h>
#include <unistd.h>

namespace ssq::test {

// A "VmRSS:" or "VmHWM:" line of /proc/self/status, in bytes (0 when missing).
inline std::int64_t statusBytes(const std::string& field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with(field))
            return std::stoll(line.substr(field.size())) * 1024;
    return 0;
}

// The rise of the peak resident memory while `work` runs, in bytes; -1 when it
// could not be measured (no fork, or the child failed).
inline std::int64_t peakMemoryRise(const std::function<void()>& work) {
    int channel[2];
    if (pipe(channel) != 0)
        return -1;
    const pid_t child = fork();
    if (child < 0)
        return -1;
    if (child == 0) {
        close(channel[0]);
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
#endif
