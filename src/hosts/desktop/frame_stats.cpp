/*
 * Collects three timings per frame and condenses them into one line of medians, 95th percentiles
 * and a CPU mean.
 */
#include "hosts/desktop/frame_stats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>

namespace tf {

// The samples come in by value, so sorting leaves the stored frame order untouched.
double FrameStats::quantile(std::vector<double> samples, double q) {
    if (samples.empty()) return 0;
    std::sort(samples.begin(), samples.end());
    // Ten samples at q 0.95 give rank 10, index 9, the largest; at q 0.5, rank 5, index 4.
    const double rank = std::ceil(std::clamp(q, 0.0, 1.0) * double(samples.size()));
    // A q of 0 gives rank 0, raised to 1 so that the subtraction cannot wrap.
    const size_t i = size_t(std::max(rank, 1.0)) - 1;
    return samples[std::min(i, samples.size() - 1)];
}

std::string FrameStats::report() const {
    const double mean =
        cpu_.empty() ? 0 : std::accumulate(cpu_.begin(), cpu_.end(), 0.0) / double(cpu_.size());
    char line[300];
    std::snprintf(line, sizeof line,
                  "frames %zu: cpu ms median %.2f p95 %.2f mean %.2f (process, all threads); "
                  "work ms median %.2f p95 %.2f; frame ms median %.2f p95 %.2f",
                  cpu_.size(), quantile(cpu_, 0.5) * 1e3, quantile(cpu_, 0.95) * 1e3, mean * 1e3,
                  quantile(work_, 0.5) * 1e3, quantile(work_, 0.95) * 1e3,
                  quantile(frame_, 0.5) * 1e3, quantile(frame_, 0.95) * 1e3);
    return line;
}

}  // namespace tf
