/*
 * Turns recorded durations into nearest-rank percentiles and benchmark counters. Times are kept in
 * seconds and scaled to milliseconds only when reported.
 */
#include "bench/support/FrameTimes.h"

#include "bench/support/SteadyFrames.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace bench {

double FrameTimes::Total() const {
    return std::accumulate(seconds_.begin(), seconds_.end(), 0.0);
}

double Percentile(std::vector<double> values, double fraction) {
    if (values.empty())
        return 0.0;
    const auto rank = static_cast<std::size_t>(std::ceil(fraction * static_cast<double>(values.size())));
    // The rank counts from 1: five values at 0.5 give ceil(2.5) = 3, so index 2. The clamp keeps
    // fraction 0 at the first value.
    const std::size_t at = std::clamp<std::size_t>(rank, 1, values.size()) - 1;
    // This reorders the values, which is why they are taken by copy.
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(at), values.end());
    return values[at];
}

void FrameTimes::Report(benchmark::State& state, const std::string& prefix) const {
    const double p99 = Percentile(0.99);
    state.counters[prefix + "median_ms"] = Percentile(0.5) * 1e3;
    state.counters[prefix + "p99_ms"] = p99 * 1e3;
    state.counters[prefix + "max_ms"] = Percentile(1.0) * 1e3;
    state.counters[prefix + "frames"] = static_cast<double>(Count());
    // A p99 of 0.020 s gives 120, over the frame's budget.
    state.counters[prefix + "p99_of_60fps_%"] = p99 / FrameDelta * 100.0;
}

} // namespace bench
