/*
 * Milliseconds on the monotonic clock, cut to 32 bits, so the count wraps after about 49.7 days.
 */
#include "platform/tick_count.h"

#include <ctime>

namespace ssq::platform {

std::uint32_t tickCountMs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    const auto ms = static_cast<std::uint64_t>(ts.tv_sec) * 1000u +
                    static_cast<std::uint64_t>(ts.tv_nsec) / 1000000u;
    return static_cast<std::uint32_t>(ms);
}

} // namespace ssq::platform
