/*
 * Reads this process's peak working set before and after the work; the difference is the rise, or
 * -1 when either reading fails.
 */
#include "peak_memory.h"

#include <windows.h>
// psapi.h needs windows.h first.
#include <psapi.h>

namespace ssq::test {

std::int64_t peakMemoryRise(const std::function<void()>& work) {
    PROCESS_MEMORY_COUNTERS before{}, after{};
    if (!GetProcessMemoryInfo(GetCurrentProcess(), &before, sizeof before))
        return -1;
    work();
    if (!GetProcessMemoryInfo(GetCurrentProcess(), &after, sizeof after))
        return -1;
    return static_cast<std::int64_t>(after.PeakWorkingSetSize - before.PeakWorkingSetSize);
}

} // namespace ssq::test
