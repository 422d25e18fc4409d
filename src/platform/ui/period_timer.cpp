/*
 * Zero or negative stops; positive restarts with that interval.
 */
#include "platform/ui/period_timer.h"

namespace ssq::platform {

void PeriodTimer::setPeriod(int ms) {
    if (ms <= 0) {
        stop();
        return;
    }
    start(ms);
}

} // namespace ssq::platform
