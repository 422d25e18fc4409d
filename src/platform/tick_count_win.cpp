/*
 * GetTickCount's milliseconds since start-up; it wraps after about 49.7 days.
 */
#include "platform/tick_count.h"

#include <windows.h>

namespace ssq::platform {

std::uint32_t tickCountMs() {
    return static_cast<std::uint32_t>(GetTickCount());
}

} // namespace ssq::platform
