#pragma once
// How much a piece of work raises the peak resident memory, in bytes; -1 when
// it could not be measured. Each system has its own way
// (peak_memory_<system>.cpp, ARCHITECTURE.md, Systems):
//  - Linux measures in a child process, so that earlier allocations of the
//    caller do not hide it: the child resets its high-water mark
//    (/proc/self/clear_refs), runs the work and reports VmHWM minus the
//    resident size it started from;
//  - Windows can neither fork nor reset the high-water mark: there it is the
//    rise of this process's own peak working set, which reads low (never
//    high) when earlier work peaked higher.

#include <cstdint>
#include <functional>

namespace ssq::test {

std::int64_t peakMemoryRise(const std::function<void()>& work);

} // namespace ssq::test
