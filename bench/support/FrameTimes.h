#pragma once
// The time of each frame of a run, kept one by one, so that a benchmark reports the median and the 99th
// percentile of its frames rather than their mean (a frame that streams in new grounds is rare but long).
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

namespace bench {

// The value below which `fraction` of the values lie (nearest rank); 0 without values.
double Percentile(std::vector<double> values, double fraction);

class FrameTimes {
public:
    void Reserve(std::size_t frames) { seconds_.reserve(frames); }
    void Add(std::chrono::steady_clock::duration frame) {
        seconds_.push_back(std::chrono::duration<double>(frame).count());
    }
    std::size_t Count() const { return seconds_.size(); }
    double Total() const;
    double Percentile(double fraction) const { return bench::Percentile(seconds_, fraction); }

    // Counters "<prefix>median_ms", "<prefix>p99_ms", "<prefix>max_ms", "<prefix>frames", and the 99th
    // percentile as a share of a 60 fps frame, "<prefix>p99_of_60fps_%".
    void Report(benchmark::State& state, const std::string& prefix = "") const;

private:
    std::vector<double> seconds_;
};

} // namespace bench
