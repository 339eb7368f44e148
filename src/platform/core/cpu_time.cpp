#include "platform/core/cpu_time.h"

#include <ctime>

namespace tf {

double processCpuSeconds() {
    timespec t{};
    // The kernel's exact run time of every thread, not getrusage's tick-rounded one: a frame
    // lasts a few milliseconds.
    if (clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t) != 0) return 0;
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

}  // namespace tf
